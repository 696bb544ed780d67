// Friends, notifications, map markers and the leaderboards.
#include "SharedBackendTest.h"

namespace backend_test {
namespace {

// Passes itself to SharedBackendTest so that the base can start one backend with this class's
// `kConfig`. The server and its data outlive each single test, so the tests register accounts of
// their own and compare by the ids they get back.
class SocialApiTest : public SharedBackendTest<SocialApiTest> {
 public:
  // Public because the base class reads it as `Suite::kConfig`, from outside this class.
  static constexpr const char* kConfig = "{}";

 protected:
  Reply Befriend(const TestAccount& a, int id) {
    return client_.PostForm("/api/addFriend", {{"friend_id", std::to_string(id)}}, a.token);
  }
  // Keeps the order of the server's reply, so comparing the result with a vector checks the order
  // and duplicates as well as the members.
  std::vector<int> FriendIds(const TestAccount& a) {
    std::vector<int> ids;
    const auto reply = client_.Get("/api/getFriends", a.token).Json();
    for (const auto& f : reply["data"]["friends"]) ids.push_back(f["id"]);
    return ids;
  }
  // Reads the current profile, changes two values and posts the whole form back, so the other
  // fields keep what the server reported, apart from `vipExpirayDate`, which goes out empty.
  // Returns void because ASSERT_EQ needs that; a failed assertion leaves this helper but does not
  // by itself end the calling test.
  void SetStanding(const TestAccount& a, int points, int wins) {
    auto p = client_.Get("/api/profileInfo", a.token).Json();
    p["league_points"] = points;
    p["winCount"] = wins;
    ASSERT_EQ(client_.PostForm("/api/updateProfileInfo", ProfileFields(p), a.token).status, 200);
  }
};

// Badr is added before Amal although registered after, so the expected {b, a} tells the order of
// adding apart from the order of registration.
TEST_F(SocialApiTest, FriendsAreListedInTheOrderAddedEachOnce) {
  const TestAccount me = RegisterAccount(client_, "Me");
  const TestAccount a = RegisterAccount(client_, "Amal");
  const TestAccount b = RegisterAccount(client_, "Badr");
  EXPECT_EQ(FriendIds(me), std::vector<int>{});
  ASSERT_EQ(Befriend(me, b.id).status, 200);
  ASSERT_EQ(Befriend(me, a.id).status, 200);
  EXPECT_EQ(Befriend(me, a.id).status, 200);  // already a friend: fine, no duplicate
  EXPECT_EQ(FriendIds(me), (std::vector<int>{b.id, a.id}));
  // The profile must report the same ids in the same order as the friends list.
  EXPECT_EQ(client_.Get("/api/profileInfo", me.token).Json()["friends_ids"],
            (nlohmann::json{b.id, a.id}));
  const auto friends = client_.Get("/api/getFriends", me.token).Json()["data"]["friends"];
  EXPECT_EQ(friends[0]["name"], "Badr");
  // Friends see each other's public data; the e-mail and the push token must stay out of the
  // reply.
  EXPECT_FALSE(friends[0].contains("email"));
  EXPECT_FALSE(friends[0].contains("fcm_token"));

  ASSERT_EQ(
      client_.PostForm("/api/removeFriend", {{"friend_id", std::to_string(b.id)}}, me.token).status,
      200);
  // Removing an id that is not on the list still answers 200 and changes nothing.
  EXPECT_EQ(client_.PostForm("/api/removeFriend", {{"friend_id", "999999"}}, me.token).status, 200);
  EXPECT_EQ(FriendIds(me), std::vector<int>{a.id});
  EXPECT_EQ(FriendIds(a), std::vector<int>{});  // friendship is one-way

  // Three refusals with three codes: oneself is 422, an id with no account is 404, and an id that
  // is not a number is 400.
  EXPECT_EQ(Befriend(me, me.id).status, 422);
  EXPECT_EQ(Befriend(me, 999999).status, 404);
  EXPECT_EQ(client_.PostForm("/api/addFriend", {{"friend_id", "x"}}, me.token).status, 400);
}

// The notification goes to the player who was added and carries the name of the one who added
// them. The empty list before the request shows that registration alone creates none.
TEST_F(SocialApiTest, BeingAddedAsAFriendIsANotification) {
  const TestAccount me = RegisterAccount(client_, "Nour");
  const TestAccount other = RegisterAccount(client_, "Zaid");
  EXPECT_EQ(client_.Get("/api/getNotifications", other.token).Json()["data"].size(), 0u);
  ASSERT_EQ(Befriend(me, other.id).status, 200);
  const auto list = client_.Get("/api/getNotifications", other.token).Json()["data"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["text"], "Nour added you as a friend");
}

// Five rounds of adding and removing must leave one notification, not five, so a player cannot
// flood another by repeating the request.
TEST_F(SocialApiTest, AddingAgainAfterRemovingDoesNotNotifyAgain) {
  const TestAccount spammer = RegisterAccount(client_, "Spam");
  const TestAccount target = RegisterAccount(client_, "Target");
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Befriend(spammer, target.id).status, 200);
    ASSERT_EQ(client_
                  .PostForm("/api/removeFriend", {{"friend_id", std::to_string(target.id)}},
                            spammer.token)
                  .status,
              200);
  }
  EXPECT_EQ(client_.Get("/api/getNotifications", target.token).Json()["data"].size(), 1u);
  // Another player's request is news of its own.
  const TestAccount fan = RegisterAccount(client_, "Fan");
  // The limit holds per sender: a first request from Fan raises the count from 1 to 2.
  ASSERT_EQ(Befriend(fan, target.id).status, 200);
  EXPECT_EQ(client_.Get("/api/getNotifications", target.token).Json()["data"].size(), 2u);
}

TEST_F(SocialApiTest, MarkersAreKeptPerPlayer) {
  const TestAccount a = RegisterAccount(client_, "Mapper");
  const TestAccount b = RegisterAccount(client_, "Other");
  ASSERT_EQ(
      client_.PostForm("/api/setMark", {{"x", "24.5"}, {"y", "-46.75"}, {"label", "Home"}}, a.token)
          .status,
      201);
  // A coordinate that is not a finite number and a missing `y` are both refused with 400; the
  // single marker read back below shows that neither was stored.
  EXPECT_EQ(
      client_.PostForm("/api/setMark", {{"x", "nan"}, {"y", "1"}, {"label", ""}}, a.token).status,
      400);
  EXPECT_EQ(client_.PostForm("/api/setMark", {{"x", "1"}, {"label", ""}}, a.token).status, 400);
  const auto marks = client_.Get("/api/getMarks", a.token).Json()["data"];
  ASSERT_EQ(marks.size(), 1u);
  // 24.5 and -46.75 have exact binary forms, so plain equality holds after the trip through text
  // and JSON.
  EXPECT_EQ(marks[0]["x"], 24.5);
  EXPECT_EQ(marks[0]["y"], -46.75);
  EXPECT_EQ(marks[0]["label"], "Home");
  EXPECT_EQ(client_.Get("/api/getMarks", b.token).Json()["data"].size(), 0u);
}

TEST_F(SocialApiTest, LeaderboardsRankByLeaguePointsThenWins) {
  const TestAccount first = RegisterAccount(client_, "First");
  const TestAccount second = RegisterAccount(client_, "Second");
  const TestAccount third = RegisterAccount(client_, "Third");
  // A board read before the standings change must not be served after it.
  ASSERT_EQ(client_.Get("/api/leaderboard/top/3").status, 200);
  // First has 100001 points and no wins, yet leads; Second and Third tie at 100000 and are split
  // by 5 wins against 1. Top 3 yields just these players only while no other account on the shared
  // server stands higher.
  SetStanding(third, 100000, 1);
  SetStanding(first, 100001, 0);
  SetStanding(second, 100000, 5);

  const auto top = client_.Get("/api/leaderboard/top/3").Json();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0]["id"], first.id);
  EXPECT_EQ(top[1]["id"], second.id);
  EXPECT_EQ(top[2]["id"], third.id);
  EXPECT_FALSE(top[0].contains("email"));
  EXPECT_EQ(client_.Get("/api/leaderboard/top/1").Json().size(), 1u);

  // The last path segment is the number of neighbours on each side: 1 around Second gives First,
  // Second, Third, and 0 below gives the player alone.
  const auto around =
      client_.Get("/api/leaderboard/between/" + std::to_string(second.id) + "/1").Json();
  ASSERT_EQ(around.size(), 3u);
  EXPECT_EQ(around[0]["id"], first.id);
  EXPECT_EQ(around[1]["id"], second.id);
  EXPECT_EQ(around[2]["id"], third.id);
  EXPECT_EQ(client_.Get("/api/leaderboard/between/" + std::to_string(first.id) + "/0").Json(),
            nlohmann::json::array({top[0]}));

  const auto one = client_.Get("/api/leaderboard/users/" + std::to_string(third.id));
  ASSERT_EQ(one.status, 200);
  EXPECT_EQ(one.Json()["name"], "Third");
  EXPECT_FALSE(one.Json().contains("fcm_token"));

  // Counts outside the range (0, 101, a span of 51) and the word "ten" give 422, a malformed user
  // id gives 400, and an unknown id gives 404 on both routes that take one.
  const struct {
    const char* path;
    int status;
  } kErrors[] = {{"/api/leaderboard/top/0", 422},       {"/api/leaderboard/top/101", 422},
                 {"/api/leaderboard/top/ten", 422},     {"/api/leaderboard/users/999999", 404},
                 {"/api/leaderboard/users/abc", 400},   {"/api/leaderboard/between/999999/2", 404},
                 {"/api/leaderboard/between/1/51", 422}};
  for (const auto& e : kErrors) EXPECT_EQ(client_.Get(e.path).status, e.status) << e.path;
}

}  // namespace
}  // namespace backend_test
