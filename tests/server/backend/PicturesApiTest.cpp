// Picture uploads in both forms, their validation and how they are served.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SharedBackendTest.h"
#include "TestPictures.h"

namespace backend_test {
namespace {

// Must equal max_picture_bytes in kConfig below, because the cases that are one byte too long are
// built from it.
constexpr int kMaxPictureBytes = 4096;

class PicturesApiTest : public SharedBackendTest<PicturesApiTest> {
 public:
  // This 4096 counts bytes. The limit of 4096 pixels per side that the tests also meet is not set
  // here.
  static constexpr const char* kConfig =
      R"({"max_picture_bytes": 4096, "pictures_per_account": 2})";

 protected:
  // The client's UploadFile: one file section named "image".
  Reply Upload(const std::string& bytes, const std::string& token,
               const std::string& fileName = "userImage") {
    // The section's declared type is not a picture type, so the server has to judge the bytes
    // themselves.
    return client_.PostMultipart("/", {{"image", bytes, fileName, "multipart/form-data"}}, token);
  }
  // The path part of an absolute URL this server handed out.
  std::string PathOf(const std::string& url) {
    // The base has no slash at its end, so what is left begins with one, as in /pictures/..., and
    // can be passed straight to Get.
    const std::string base = Server().BaseUrl();
    EXPECT_EQ(url.rfind(base, 0), 0u) << url;
    return url.substr(base.size());
  }
};

TEST_F(PicturesApiTest, UploadsJoinTheAccountAndAreServedAtAbsoluteUrls) {
  const TestAccount a = RegisterAccount(client_, "Painter");
  // The two pictures differ in dimensions and length, so a mix-up between them shows when the
  // served bodies are compared.
  const std::string first = PngPicture(30, 20, 300);
  const std::string second = PngPicture(10, 10, 200);
  const Reply up = Upload(first, a.token);
  ASSERT_EQ(up.status, 201) << up.body;
  // The second form: the picture travels as a base64 data URL in a plain field without a file
  // name.
  const Reply up2 = client_.PostMultipart(
      "/api/addUserImage", {{"image", "data:image/png;base64," + Base64(second), "", ""}}, a.token);
  ASSERT_EQ(up2.status, 201) << up2.body;

  const auto p = client_.Get("/api/profileInfo", a.token).Json();
  ASSERT_EQ(p["images_urls"].size(), 2u);
  EXPECT_EQ(p["images_urls"][0], up.Json()["url"]);
  EXPECT_EQ(p["images_urls"][1], up2.Json()["url"]);
  // The latest upload becomes the profile photo, while images_urls keeps the order of upload.
  EXPECT_EQ(p["profile_photo_url"], p["images_urls"][1]);

  // Fetched without a token: the URL alone is enough to see a picture.
  const Reply served = client_.Get(PathOf(p["images_urls"][0]));
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.contentType, "image/png");
  // Keeps browsers from guessing another type from the content of an uploaded file.
  EXPECT_EQ(served.Header("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(served.body, first);
  EXPECT_EQ(client_.Get(PathOf(p["images_urls"][1])).body, second);

  // A small valid picture, so the quota of 2 is the one reason left to refuse it.
  const Reply full = Upload(PngPicture(5, 5), a.token);
  EXPECT_EQ(full.status, 409);
  EXPECT_EQ(full.Message(), "You already have 2 pictures");
}

TEST_F(PicturesApiTest, AnUploadNeedsAValidToken) {
  for (const std::string token : {"", "expired-or-forged"}) {
    const Reply up = Upload(PngPicture(8, 8), token);
    EXPECT_EQ(up.status, 401) << token;
    EXPECT_FALSE(up.Message().empty());
  }
}

TEST_F(PicturesApiTest, UploadsAreCheckedForTypeSizeAndDimensions) {
  const TestAccount a = RegisterAccount(client_, "Checker");
  std::string badCrc = PngPicture(10, 10);
  // A PNG starts with 8 signature bytes, then the length (4), the type (4) and the 13 data bytes
  // of IHDR. 8 + 4 + 4 + 13 = 29, so the checksum takes bytes 29 to 32.
  badCrc[29] ^= 1;  // inside the IHDR checksum
  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
  // Only the last case is stored, so the quota of 2 does not turn an expected status into 409;
  // further accepted cases would count towards it. The oversized dimensions are merely stated in
  // the header, which keeps those files within the byte limit and leads to 422 rather than 413.
  const Case kCases[] = {
      {"another format", "GIF89a not allowed", 415},
      {"empty", "", 400},
      {"too many bytes", PngPicture(10, 10, kMaxPictureBytes + 1), 413},
      {"PNG magic over junk", "\x89PNG\r\n\x1a\n" + std::string(60, 'p'), 415},
      {"PNG header with a broken checksum", badCrc, 415},
      {"JPEG magic over junk", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'j'), 415},
      {"PNG wider than allowed", PngPicture(100000, 100000), 422},
      {"PNG taller than allowed", PngPicture(10, 4097), 422},
      {"JPEG wider than allowed", JpegPicture(4097, 10), 422},
      {"PNG at the limit", PngPicture(4096, 4096), 201},
  };
  for (const auto& c : kCases) {
    const Reply r = Upload(c.bytes, a.token);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
  }
  // The real type decides how a picture is served, whatever the sender called it.
  const TestAccount b = RegisterAccount(client_, "Namer");
  const Reply jpeg = Upload(JpegPicture(40, 30), b.token, "picture.png");
  ASSERT_EQ(jpeg.status, 201) << jpeg.body;
  EXPECT_EQ(client_.Get(PathOf(jpeg.Json()["url"])).contentType, "image/jpeg");

  // The remaining refusals are about the form: a section with the wrong name, a body that is not
  // multipart, text that is not base64, and base64 that decodes to one byte too many.
  EXPECT_EQ(client_.PostMultipart("/", {{"photo", PngPicture(2, 2), "x", ""}}, b.token).status,
            400);
  EXPECT_EQ(
      client_.Send("POST", "/", "image=abc", "application/x-www-form-urlencoded", b.token).status,
      400);
  EXPECT_EQ(client_
                .PostMultipart("/api/addUserImage",
                               {{"image", "data:image/png;base64,!!!", "", ""}}, b.token)
                .status,
            400);
  EXPECT_EQ(client_
                .PostMultipart(
                    "/api/addUserImage",
                    {{"image",
                      "data:image/png;base64," + Base64(PngPicture(10, 10, kMaxPictureBytes + 1)),
                      "", ""}},
                    b.token)
                .status,
            413);
}

TEST_F(PicturesApiTest, TheClientsFileNameNeverChoosesAPath) {
  const TestAccount a = RegisterAccount(client_, "Sneaky");
  const Reply up = Upload(PngPicture(4, 4), a.token, "../../backend.db");
  ASSERT_EQ(up.status, 201);
  const std::string path = PathOf(up.Json()["url"]);
  EXPECT_EQ(path.find(".."), std::string::npos);
  EXPECT_EQ(path.rfind("/pictures/", 0), 0u);
  // One probe writes the slash as %2F, which a check made before the path is decoded would miss.
  for (const char* probe : {"/pictures/..%2Fbackend.db", "/pictures/../backend.db",
                            "/pictures/backend.db", "/pictures/config.json"})
    EXPECT_EQ(client_.Get(probe).status, 404) << probe;
}

TEST(PublicUrlTest, PictureUrlsStartWithThePublicUrl) {
  // The option ends in a slash and has a path of its own; the expected URL keeps the path and has
  // a single slash before "pictures".
  BackendProcess server("{}", {"--public-url", "https://cdn.example/majlis/"});
  TestHttpClient client(server.Port());
  const TestAccount a = RegisterAccount(client, "Far");
  const Reply up =
      client.PostMultipart("/", {{"image", PngPicture(4, 4), "userImage", ""}}, a.token);
  ASSERT_EQ(up.status, 201) << up.body;
  const std::string url = up.Json()["url"];
  EXPECT_EQ(url.rfind("https://cdn.example/majlis/pictures/", 0), 0u) << url;
  EXPECT_EQ(client.Get("/api/profileInfo", a.token).Json()["profile_photo_url"], url);
}

// The default limits, with pictures of realistic size.
class LargePicturesTest : public SharedBackendTest<LargePicturesTest> {
 public:
  static constexpr const char* kConfig = "{}";
  static constexpr size_t kMiB = 1024 * 1024;
};

TEST_F(LargePicturesTest, PicturesUpToTheLimitPassInEveryForm) {
  const TestAccount a = RegisterAccount(client_, "Photographer");
  // 1.5 MiB is 1572864 bytes, which base64 turns into 2097152 characters, and the data URL prefix
  // adds 22. That text is longer than the picture of 2 MiB + 1 byte refused below, yet it must
  // pass: the limit applies to the decoded picture.
  const std::string picture = PngPicture(1200, 900, kMiB + kMiB / 2);
  const Reply file =
      client_.PostMultipart("/", {{"image", picture, "userImage", "multipart/form-data"}}, a.token);
  EXPECT_EQ(file.status, 201) << file.body;
  const Reply text = client_.PostMultipart(
      "/api/addUserImage", {{"image", "data:image/png;base64," + Base64(picture), "", ""}},
      a.token);
  EXPECT_EQ(text.status, 201) << text.body;
  const Reply over = client_.PostMultipart(
      "/", {{"image", PngPicture(10, 10, 2 * kMiB + 1), "userImage", ""}}, a.token);
  EXPECT_EQ(over.status, 413);
}

TEST_F(LargePicturesTest, AChunkedBodyMeetsTheSameLimitAsADeclaredOne) {
  const TestAccount a = RegisterAccount(client_, "Chunky");
  // 100 KiB in chunks to an endpoint whose limit is 64 KiB.
  std::string request = "POST /api/setMark HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                        a.token +
                        "\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n";
  const std::string chunk(4096, 'a');
  // Chunk sizes are in hex, so 1000 stands for 4096 bytes and 25 chunks make 102400. No length is
  // declared, so the server has to count what arrives.
  for (int i = 0; i < 25; ++i) request += "1000\r\n" + chunk + "\r\n";
  request += "0\r\n\r\n";
  EXPECT_EQ(client_.RawExchange(request).rfind("HTTP/1.1 413", 0), 0u);
}

// Connections that ask for a picture and never read the answer.
TEST_F(LargePicturesTest, ReadersThatNeverReadDoNotHoldPicturesInMemory) {
  constexpr int kReaders = 100;
  const TestAccount a = RegisterAccount(client_, "Gallery");
  const Reply up = client_.PostMultipart(
      "/", {{"image", PngPicture(800, 600, kMiB * 7 / 8), "userImage", ""}}, a.token);
  ASSERT_EQ(up.status, 201) << up.body;
  const std::string url = up.Json()["url"];
  const std::string request =
      "GET " + url.substr(Server().BaseUrl().size()) + " HTTP/1.1\r\nHost: x\r\n\r\n";
  // Taken after the upload, so that memory used for receiving the picture is not counted as
  // growth.
  const long before = Server().ResidentKiB();
  std::vector<int> sockets;
  for (int i = 0; i < kReaders; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    // Set before connecting, because the receive buffer shapes the window offered to the server. A
    // small one lets the kernel take little of each answer, leaving the rest for the server to
    // deal with.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(Server().Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    sockets.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // Measured while the sockets are still open; once they close, the server may drop whatever it
  // held for them.
  const long grown = Server().ResidentKiB() - before;
  for (int fd : sockets) close(fd);
  // Held whole, the answers would take 87 MiB.
  EXPECT_LT(grown, 30 * 1024) << "KiB";
  EXPECT_EQ(client_.Get("/api/profileInfo", a.token).status, 200);
}

}  // namespace
}  // namespace backend_test
