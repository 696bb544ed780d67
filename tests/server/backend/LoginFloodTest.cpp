// Logins as a hostile client sends them: floods that must not hold up the
// other requests, and guessing that is slowed per e-mail and per address.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "SharedBackendTest.h"

namespace backend_test {
namespace {

// Each flooding client has its own loopback address, so that the per-address
// limit lets it go on hashing for the whole test.
std::string FloodAddress(int i) {
  return "127.0.1." + std::to_string(i + 1);
}

TEST(LoginFloodTest, WritesAreAnsweredPromptlyWhileLoginsFlood) {
  constexpr int kFlooders = 48;
  constexpr int kWrites = 5;
  constexpr auto kPrompt = std::chrono::milliseconds(100);
  // The real hash cost, and few workers, as on a small machine.
  BackendProcess server(R"({"password_ops": 2, "password_mem_kib": 65536, "worker_threads": 2})");
  TestHttpClient client(server.Port());
  const TestAccount me = RegisterAccount(client, "Writer");
  ASSERT_NE(me.id, 0);

  std::atomic<bool> stop{false};
  std::atomic<int> answered{0};
  std::vector<std::thread> flood;
  for (int i = 0; i < kFlooders; ++i)
    flood.emplace_back([&, i] {
      TestHttpClient attacker(server.Port(), FloodAddress(i));
      for (int n = 0; !stop; ++n) {
        const std::string email = "flood" + std::to_string(i) + "-" + std::to_string(n) + "@x.co";
        const int status =
            attacker.PostForm("/api/authenticateAccount", {{"email", email}, {"password", "guess"}})
                .status;
        if (status != 0) ++answered;
        // Refused at once: pausing keeps the test's own clients from taking the processor.
        if (status == 429) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  std::vector<std::chrono::milliseconds> took;
  for (int i = 0; i < kWrites; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const Reply r =
        client.PostForm("/api/setMark", {{"x", "1"}, {"y", "2"}, {"label", "w"}}, me.token);
    took.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start));
    EXPECT_EQ(r.status, 201);
  }
  stop = true;
  for (auto& t : flood) t.join();
  EXPECT_GT(answered.load(), 0);
  // The median, so that one slow disk sync on a busy machine does not decide;
  // behind the flood every write waits seconds.
  std::sort(took.begin(), took.end());
  EXPECT_LT(took[kWrites / 2], kPrompt) << "slowest " << took.back().count() << " ms";
}

class LoginLimitTest : public SharedBackendTest<LoginLimitTest> {
 public:
  // The default limits: 10 failures per e-mail, 50 per address.
  static constexpr const char* kConfig = "{}";
};

TEST_F(LoginLimitTest, FailedLoginsAreLimitedPerEmailAndPerAddress) {
  const TestAccount victim = RegisterAccount(client_, "Victim");
  const TestAccount other = RegisterAccount(client_, "Other");
  auto login = [&](TestHttpClient& from, const std::string& email, const std::string& password) {
    return from.PostForm("/api/authenticateAccount", {{"email", email}, {"password", password}});
  };

  // One e-mail, guessed at from one place.
  TestHttpClient guesser(Server().Port(), "127.0.2.1");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(login(guesser, victim.email, "wrong").status, 401);
  const Reply limited = login(guesser, victim.email, victim.password);
  EXPECT_EQ(limited.status, 429);
  EXPECT_FALSE(limited.Message().empty());
  EXPECT_GT(std::stoi(limited.Header("Retry-After")), 0);
  // Even from elsewhere, and with letters in another case: it is the account that is guessed at.
  TestHttpClient elsewhere(Server().Port(), "127.0.2.2");
  std::string upper = victim.email;
  upper[0] = static_cast<char>(std::toupper(upper[0]));
  EXPECT_EQ(login(elsewhere, upper, victim.password).status, 429);
  // Another account is not touched.
  EXPECT_EQ(login(guesser, other.email, other.password).status, 200);

  // Many e-mails, guessed at from one place.
  TestHttpClient sprayer(Server().Port(), "127.0.2.3");
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(login(sprayer, "nobody" + std::to_string(i) + "@x.co", "wrong").status, 401);
  EXPECT_EQ(login(sprayer, other.email, other.password).status, 429);
  EXPECT_EQ(login(elsewhere, other.email, other.password).status, 200);
}

}  // namespace
}  // namespace backend_test
