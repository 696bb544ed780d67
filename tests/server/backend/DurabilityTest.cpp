// A backend killed with SIGKILL in the middle of a burst of profile updates
// keeps every update it had acknowledged.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "BackendProcess.h"
#include "TestAccounts.h"

namespace backend_test {
namespace {

constexpr int kWriters = 8;
// Only an upper bound, so that a writer ends even if the server never goes away; normally the kill
// ends the loop.
constexpr int kMaxUpdatesPerWriter = 100000;
constexpr auto kBurstBeforeKill = std::chrono::milliseconds(1500);

struct Writer {
  TestAccount account;
  nlohmann::json profile;
  std::atomic<int> lastSent{0};
  std::atomic<int> lastAcked{0};
};

TEST(DurabilityTest, KillDuringABurstLosesNoAcknowledgedWrite) {
  BackendProcess server;
  // The vector gets its full size at once because the atomics make a Writer impossible to move.
  // The threads keep references to its elements, so it must not grow later either.
  std::vector<Writer> writers(kWriters);
  {
    TestHttpClient setup(server.Port());
    for (int i = 0; i < kWriters; ++i) {
      writers[i].account = RegisterAccount(setup, "Writer" + std::to_string(i));
      ASSERT_NE(writers[i].account.id, 0);
      writers[i].profile = setup.Get("/api/profileInfo", writers[i].account.token).Json();
    }
  }
  std::vector<std::thread> threads;
  for (auto& w : writers) {
    threads.emplace_back([&w, port = server.Port()] {
      TestHttpClient client(port);
      for (int value = 1; value <= kMaxUpdatesPerWriter; ++value) {
        // Money serves as a serial number, so the stored value tells which update was the last to
        // survive.
        w.profile["money"] = value;
        // Set before the request, while lastAcked is set after the answer, so the two differ by at
        // most one. If the kill hits update 57, they are 57 and 56, and either may be stored.
        w.lastSent = value;
        const Reply r =
            client.PostForm("/api/updateProfileInfo", ProfileFields(w.profile), w.account.token);
        if (r.status != 200) return;  // the server is gone
        w.lastAcked = value;
      }
    });
  }
  std::this_thread::sleep_for(kBurstBeforeKill);
  server.Kill();
  // Each writer leaves its loop when a request fails. Joining must come before the checks, so that
  // both counters are final.
  for (auto& t : threads) t.join();

  server.Start();
  // The restarted server chooses its port anew, so a new client is needed.
  TestHttpClient client(server.Port());
  int acknowledged = 0;
  for (auto& w : writers) {
    const auto p = client.Get("/api/profileInfo", w.account.token).Json();
    const int money = p["money"];
    acknowledged += w.lastAcked;
    // The last update may have been written without its answer arriving.
    EXPECT_TRUE(money == w.lastAcked || money == w.lastSent)
        << "stored " << money << ", acknowledged " << w.lastAcked << ", sent " << w.lastSent;
  }
  // Without this the test would also pass if no update had been acknowledged before the kill.
  EXPECT_GT(acknowledged, 0);
}

}  // namespace
}  // namespace backend_test
