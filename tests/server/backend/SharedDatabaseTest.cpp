// Two backend servers on one PostgreSQL database behave as one server:
// tokens, cached leaderboards and league seats are shared. Runs only where
// the servers keep their data in PostgreSQL (with_postgres.sh).
#include <map>
#include <mutex>
#include <thread>

#include "SharedBackendTest.h"

namespace backend_test {
namespace {

class SharedDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!BackendProcess::OnPostgres()) GTEST_SKIP() << "needs PostgreSQL (with_postgres.sh)";
    first_ = std::make_unique<BackendProcess>(kConfig);
    second_ = std::make_unique<BackendProcess>(SameDatabaseAs{*first_}, kConfig);
  }

  // Few threads each, so that two servers stay well inside the cluster's connections.
  static constexpr const char* kConfig = R"({"io_threads": 2, "worker_threads": 4})";
  std::unique_ptr<BackendProcess> first_;
  std::unique_ptr<BackendProcess> second_;
};

TEST_F(SharedDatabaseTest, ATokenFromOneServerWorksOnTheOther) {
  TestHttpClient a(first_->Port());
  TestHttpClient b(second_->Port());
  const TestAccount me = RegisterAccount(a, "Roaming");
  ASSERT_NE(me.id, 0);
  EXPECT_EQ(b.Get("/api/profileInfo", me.token).Json()["id"], me.id);
  const std::string token =
      b.PostForm("/api/authenticateAccount", {{"email", me.email}, {"password", me.password}})
          .Json()["access_token"];
  EXPECT_EQ(a.Get("/api/profileInfo", token).status, 200);
  EXPECT_EQ(b.PostForm("/api/logout", {}, token).status, 200);
  EXPECT_EQ(a.Get("/api/profileInfo", token).status, 401);
}

// The second server hears of every commit through LISTEN/NOTIFY, a moment
// after it is made; its next leaderboard read is fresh.
TEST_F(SharedDatabaseTest, ALeaderboardCachedOnOneServerFollowsAWriteOnTheOther) {
  constexpr auto kNotified = std::chrono::seconds(2);
  TestHttpClient a(first_->Port());
  TestHttpClient b(second_->Port());
  const TestAccount climber = RegisterAccount(a, "Climber");
  ASSERT_NE(b.Get("/api/leaderboard/top/1").status, 0);  // cached on the second server
  auto profile = a.Get("/api/profileInfo", climber.token).Json();
  profile["league_points"] = 5000;
  ASSERT_EQ(a.PostForm("/api/updateProfileInfo", ProfileFields(profile), climber.token).status,
            200);
  const auto written = std::chrono::steady_clock::now();
  int leader = 0;
  while (leader != climber.id && std::chrono::steady_clock::now() - written < kNotified)
    leader = b.Get("/api/leaderboard/top/1").Json()[0]["id"].get<int>();
  EXPECT_EQ(leader, climber.id);
}

TEST_F(SharedDatabaseTest, ConcurrentJoinsOverBothServersFillRoomsOfExactlyFour) {
  constexpr int kPlayers = 400;
  constexpr int kThreads = 16;
  std::vector<TestAccount> players(kPlayers);
  auto eachThread = [&](auto work) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        TestHttpClient client((t % 2 ? second_ : first_)->Port());
        for (int i = t; i < kPlayers; i += kThreads) work(client, i);
      });
    for (auto& thread : threads) thread.join();
  };
  eachThread([&](TestHttpClient& client, int i) {
    players[i] = RegisterAccount(client, "Seat" + std::to_string(i));
  });
  std::atomic<int> refused{0};
  eachThread([&](TestHttpClient& client, int i) {
    if (client.PostForm("/api/joinLeague", {{"type", "FAST"}}, players[i].token).status != 200)
      ++refused;
  });
  EXPECT_EQ(refused.load(), 0);

  std::mutex mutex;
  std::map<std::string, int> rooms;
  eachThread([&](TestHttpClient& client, int i) {
    const Reply seat = client.Get("/api/room-code", players[i].token);
    const std::string code = seat.status == 200 ? seat.Json()["data"]["room_code"] : "";
    std::lock_guard lock(mutex);
    ++rooms[code];
  });
  EXPECT_EQ(rooms.count(""), 0u) << "players without a seat";
  EXPECT_EQ(rooms.size(), static_cast<size_t>(kPlayers / 4));
  for (const auto& [code, seated] : rooms) EXPECT_EQ(seated, 4) << code;
}

}  // namespace
}  // namespace backend_test
