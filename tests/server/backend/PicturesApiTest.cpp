// Picture uploads in both forms, their validation and how they are served.
#include <sodium.h>

#include "SharedBackendTest.h"

namespace backend_test {
namespace {

constexpr int kMaxPictureBytes = 4096;

std::string Png(size_t size, char fill = 'p') {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes.resize(size, fill);
  return bytes;
}

std::string Base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.find('\0'));
  return out;
}

class PicturesApiTest : public SharedBackendTest<PicturesApiTest> {
 public:
  static constexpr const char* kConfig =
      R"({"max_picture_bytes": 4096, "pictures_per_account": 2})";

 protected:
  // The client's UploadFile: one file section named "image".
  Reply Upload(const std::string& bytes, const std::string& token = "",
               const std::string& fileName = "userImage") {
    return client_.PostMultipart("/", {{"image", bytes, fileName, "multipart/form-data"}}, token);
  }
  // The path part of an absolute URL this server handed out.
  std::string PathOf(const std::string& url) {
    const std::string base = Server().BaseUrl();
    EXPECT_EQ(url.rfind(base, 0), 0u) << url;
    return url.substr(base.size());
  }
};

TEST_F(PicturesApiTest, UploadsJoinTheAccountAndAreServedAtAbsoluteUrls) {
  const TestAccount a = RegisterAccount(client_, "Painter");
  const std::string first = Png(300, 'a');
  const std::string second = Png(200, 'b');
  const Reply up = Upload(first, a.token);
  ASSERT_EQ(up.status, 201) << up.body;
  const Reply up2 = client_.PostMultipart(
      "/api/addUserImage", {{"image", "data:image/png;base64," + Base64(second), "", ""}}, a.token);
  ASSERT_EQ(up2.status, 201) << up2.body;

  const auto p = client_.Get("/api/profileInfo", a.token).Json();
  ASSERT_EQ(p["images_urls"].size(), 2u);
  EXPECT_EQ(p["images_urls"][0], up.Json()["url"]);
  EXPECT_EQ(p["images_urls"][1], up2.Json()["url"]);
  EXPECT_EQ(p["profile_photo_url"], p["images_urls"][1]);

  const Reply served = client_.Get(PathOf(p["images_urls"][0]));
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.contentType, "image/png");
  EXPECT_EQ(served.body, first);
  EXPECT_EQ(client_.Get(PathOf(p["images_urls"][1])).body, second);

  const Reply full = Upload(Png(100), a.token);
  EXPECT_EQ(full.status, 409);
  EXPECT_EQ(full.Message(), "You already have 2 pictures");
}

TEST_F(PicturesApiTest, AnUploadWithoutATokenIsStoredButBelongsToNobody) {
  const Reply up = Upload(Png(64));
  ASSERT_EQ(up.status, 201) << up.body;
  EXPECT_EQ(client_.Get(PathOf(up.Json()["url"])).status, 200);
  EXPECT_EQ(Upload(Png(64), "expired-or-forged").status, 401);
}

TEST_F(PicturesApiTest, UploadsAreCheckedForTypeAndSize) {
  const TestAccount a = RegisterAccount(client_, "Checker");
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'j');
  struct Case {
    std::string bytes;
    int status;
  };
  const Case kCases[] = {
      {"GIF89a not allowed", 415},
      {"", 400},
      {Png(kMaxPictureBytes + 1), 413},
      {jpeg, 201},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Upload(c.bytes, a.token).status, c.status) << c.bytes.size();

  EXPECT_EQ(client_.PostMultipart("/", {{"photo", Png(10), "x", ""}}, a.token).status, 400);
  EXPECT_EQ(client_.Send("POST", "/", "image=abc", "application/x-www-form-urlencoded", "").status,
            400);
  EXPECT_EQ(client_
                .PostMultipart("/api/addUserImage",
                               {{"image", "data:image/png;base64,!!!", "", ""}}, a.token)
                .status,
            400);
  EXPECT_EQ(
      client_
          .PostMultipart(
              "/api/addUserImage",
              {{"image", "data:image/png;base64," + Base64(Png(kMaxPictureBytes + 1)), "", ""}},
              a.token)
          .status,
      413);
}

TEST_F(PicturesApiTest, TheClientsFileNameNeverChoosesAPath) {
  const TestAccount a = RegisterAccount(client_, "Sneaky");
  const Reply up = Upload(Png(50), a.token, "../../backend.db");
  ASSERT_EQ(up.status, 201);
  const std::string path = PathOf(up.Json()["url"]);
  EXPECT_EQ(path.find(".."), std::string::npos);
  EXPECT_EQ(path.rfind("/pictures/", 0), 0u);
  for (const char* probe : {"/pictures/..%2Fbackend.db", "/pictures/../backend.db",
                            "/pictures/backend.db", "/pictures/config.json"})
    EXPECT_EQ(client_.Get(probe).status, 404) << probe;
}

TEST(PublicUrlTest, PictureUrlsStartWithThePublicUrl) {
  BackendProcess server("{}", {"--public-url", "https://cdn.example/majlis/"});
  TestHttpClient client(server.Port());
  const TestAccount a = RegisterAccount(client, "Far");
  const Reply up = client.PostMultipart("/", {{"image", Png(40), "userImage", ""}}, a.token);
  ASSERT_EQ(up.status, 201) << up.body;
  const std::string url = up.Json()["url"];
  EXPECT_EQ(url.rfind("https://cdn.example/majlis/pictures/", 0), 0u) << url;
  EXPECT_EQ(client.Get("/api/profileInfo", a.token).Json()["profile_photo_url"], url);
}

}  // namespace
}  // namespace backend_test
