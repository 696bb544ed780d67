// What any endpoint does with hostile or odd input: oversized bodies, broken
// encodings, unknown paths, and text that must come back exactly as sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SharedBackendTest.h"

namespace backend_test {
namespace {

class LimitsApiTest : public SharedBackendTest<LimitsApiTest> {
 public:
  // Small enough that a name of 20000 characters goes over it, while the other forms sent in these
  // tests stay well under.
  static constexpr const char* kConfig = R"({"max_body_bytes": 8192})";
};

TEST_F(LimitsApiTest, AnOversizedBodyGets413AndTheServerCarriesOn) {
  const TestAccount a = RegisterAccount(client_, "Big");
  const Reply big =
      client_.PostForm("/api/updateProfileInfo", {{"name", std::string(20000, 'x')}}, a.token);
  EXPECT_EQ(big.status, 413);
  EXPECT_FALSE(big.Message().empty());
  // A second client, so the check does not depend on the state in which the refused request left
  // client_.
  TestHttpClient fresh(Server().Port());
  EXPECT_EQ(fresh.Get("/api/profileInfo", a.token).status, 200);
}

TEST_F(LimitsApiTest, UnknownPathsAndMethodsAndBrokenFormsAreClearErrors) {
  const TestAccount a = RegisterAccount(client_, "Odd");
  // An unknown path gives 404, a known path with the wrong method 405, and a form that lacks its
  // field or cannot be decoded 400 (%zz is not a hex pair). The requests carry a valid token, so a
  // 401 cannot hide the status under test.
  const struct {
    const char* method;
    const char* path;
    const char* body;
    int status;
  } kCases[] = {
      {"GET", "/api/nothingHere", "", 404},    {"GET", "/api/registerAccount", "", 405},
      {"DELETE", "/api/profileInfo", "", 405}, {"POST", "/api/addFriend", "friend_id=%zz", 400},
      {"POST", "/api/addFriend", "", 400},
  };
  for (const auto& c : kCases) {
    const Reply r =
        client_.Send(c.method, c.path, c.body, "application/x-www-form-urlencoded", a.token);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    EXPECT_FALSE(r.Message().empty()) << c.path;
  }
}

TEST_F(LimitsApiTest, MalformedHttpIsRefusedAndTheServerStaysUp) {
  // Written as raw bytes because they break the protocol itself. The last case announces 99999999
  // bytes and sends none, so its 413 has to come from the declared length, before any body
  // arrives.
  const struct {
    const char* bytes;
    const char* statusLine;
  } kCases[] = {
      {"GARBAGE\r\n\r\n", "HTTP/1.1 400"},
      {"POST /api/addFriend HTTP/1.1\r\nContent-Length: x\r\n\r\n", "HTTP/1.1 400"},
      {"POST /api/addFriend HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", "HTTP/1.1 413"},
  };
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with"; the
  // reason phrase after the status code is left open.
  for (const auto& c : kCases)
    EXPECT_EQ(client_.RawExchange(c.bytes).rfind(c.statusLine, 0), 0u) << c.bytes;
  EXPECT_EQ(client_.Get("/api/leaderboard/top/1").status, 200);
}

TEST_F(LimitsApiTest, AnUploadAskingToContinueIsToldToGoOn) {
  // The head promises 100 bytes and none follow. A client that sends Expect: 100-continue holds
  // its body back until it is told to go on, so the interim answer has to come from the head
  // alone.
  const std::string head =
      "POST / HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
      "Content-Length: 100\r\nExpect: 100-continue\r\n\r\n";
  EXPECT_EQ(client_.RawExchange(head, 500).rfind("HTTP/1.1 100 Continue", 0), 0u);
}

TEST_F(LimitsApiTest, SqlMetaCharactersAndArabicComeBackVerbatim) {
  // The Arabic is UTF-8 in hex escapes. Such an escape swallows any hex digit that follows it, so
  // keep a quote, space or other non-hex character after the last one. The texts mix single and
  // double quotes, comment dashes and the LIKE wildcards % and _.
  const std::string name = "\xD8\xB9\xD9\x84\xD9\x8A'); DROP TABLE accounts;--";
  const std::string email = "o'\xD8\xB9\xD9\x84\xD9\x8A\"--@example.com";
  const std::string token =
      "tok'\"; DELETE FROM tokens; -- \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 %_";
  const std::string room = "\xD8\xBA\xD8\xB1\xD9\x81\xD8\xA9' OR '1'='1";
  const std::string label = "\xD8\xA7\xD9\x84\xD8\xB1\xD9\x8A\xD8\xA7\xD8\xB6\"; --";
  const TestAccount a = RegisterAccount(client_, name, email);
  ASSERT_NE(a.id, 0);

  auto p = client_.Get("/api/profileInfo", a.token).Json();
  EXPECT_EQ(p["name"], name);
  EXPECT_EQ(p["email"], email);
  // The profile is read, changed in one field and sent back. The 2099 date sent with it also opens
  // the VIP rooms: without such an update createVipLeague below would answer 403.
  p["fcm_token"] = token;
  ASSERT_EQ(
      client_.PostForm("/api/updateProfileInfo", ProfileFields(p, "1-1-2099"), a.token).status,
      200);
  p = client_.Get("/api/profileInfo", a.token).Json();
  EXPECT_EQ(p["fcm_token"], token);
  EXPECT_EQ(client_.Get("/api/leaderboard/users/" + std::to_string(a.id)).Json()["name"], name);
  // Here the e-mail is a search key and not just echoed text, so it must also match the stored
  // one.
  EXPECT_EQ(
      client_.PostForm("/api/authenticateAccount", {{"email", email}, {"password", a.password}})
          .status,
      200);

  ASSERT_EQ(client_
                .PostForm("/api/createVipLeague",
                          {{"room_code", room},
                           {"table_cover", "0"},
                           {"card_cover", "0"},
                           {"tax", "600"},
                           {"prize_amount", "1000"}},
                          a.token)
                .status,
            201);
  bool listed = false;
  // Searched rather than indexed, so that other open rooms and their order do not matter.
  const auto rooms = client_.Get("/api/getVipLeague", a.token).Json();
  for (const auto& r : rooms["data"])
    listed = listed || (r["room_code"] == room && r["player_profiles_json"][0]["name"] == name);
  EXPECT_TRUE(listed);

  ASSERT_EQ(
      client_.PostForm("/api/setMark", {{"x", "1"}, {"y", "2"}, {"label", label}}, a.token).status,
      201);
  EXPECT_EQ(client_.Get("/api/getMarks", a.token).Json()["data"][0]["label"], label);
  // The tables the text tried to drop are all still there.
  EXPECT_EQ(client_.Get("/api/profileInfo", a.token).status, 200);
}

// A connect over loopback completes once the kernel has queued the connection, even if the server
// has not accepted it. That is how a crowd can build up in front of a server with no descriptors
// left. The caller closes the returned descriptor.
int ConnectTo(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return fd;
}

TEST(OutOfDescriptorsTest, TheServerWaitsWithoutSpinningAndRecovers) {
  // Fewer spare descriptors than clients, so the server runs out and connections are left waiting
  // to be accepted.
  constexpr int kSpare = 4;
  constexpr int kClients = 24;
  constexpr long kIdleTicks = 20;  // of the ~100 a spinning core burns in a second
  BackendProcess server(R"({"io_threads": 1, "worker_threads": 1})");
  TestHttpClient client(server.Port());
  // Registered while descriptors are still plentiful; the token is used again after the recovery.
  const TestAccount a = RegisterAccount(client, "Crowded");
  ASSERT_EQ(client.Get("/api/profileInfo", a.token).status, 200);
  rlimit original{};
  ASSERT_EQ(prlimit(server.Pid(), RLIMIT_NOFILE, nullptr, &original), 0);
  // With 20 files open the soft limit becomes 24. The hard limit stays as it was, because an
  // unprivileged process could not raise it again and the restore below would fail.
  const rlimit tight{static_cast<rlim_t>(server.OpenFiles() + kSpare), original.rlim_max};
  ASSERT_EQ(prlimit(server.Pid(), RLIMIT_NOFILE, &tight, nullptr), 0);

  std::vector<int> crowd;
  for (int i = 0; i < kClients; ++i) crowd.push_back(ConnectTo(server.Port()));
  // Lets the burst of accepted connections pass, so that the measured second covers only the
  // waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long before = server.CpuTicks();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(server.CpuTicks() - before, kIdleTicks);

  for (int fd : crowd) close(fd);
  // The limit is lifted on the same running process, so the last request shows recovery without a
  // restart.
  ASSERT_EQ(prlimit(server.Pid(), RLIMIT_NOFILE, &original, nullptr), 0);
  TestHttpClient later(server.Port());
  EXPECT_EQ(later.Get("/api/profileInfo", a.token).status, 200);
}

}  // namespace
}  // namespace backend_test
