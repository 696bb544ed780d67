// League formation, the series of league matches, leaving, and the counts.
#include <algorithm>

#include "SharedBackendTest.h"

namespace backend_test {
namespace {

class LeaguesApiTest : public SharedBackendTest<LeaguesApiTest> {
 public:
  static constexpr const char* kConfig = "{}";

 protected:
  // Nobody a test seated keeps waiting into the next test.
  void TearDown() override {
    // Both kinds are tried for everyone, since leaving a league one is not in is answered with 200
    // and changes nothing.
    for (const auto& p : seated_)
      for (const char* type : {"FAST", "NORMAL"})
        client_.PostForm("/api/leaveLeague", {{"type", type}}, p.token);
  }

  std::vector<TestAccount> Players(int count) {
    std::vector<TestAccount> players;
    for (int i = 0; i < count; ++i)
      players.push_back(RegisterAccount(client_, "P" + std::to_string(i)));
    // All players are noted here, whether or not they join a league later, so TearDown need not
    // know what a test did with them.
    seated_.insert(seated_.end(), players.begin(), players.end());
    return players;
  }
  Reply Join(const TestAccount& a, const char* type) {
    return client_.PostForm("/api/joinLeague", {{"type", type}}, a.token);
  }
  // An empty string covers every refusal, including the 404 for a player without a league, so
  // tests that care about the reason must send the request themselves.
  std::string RoomOf(const TestAccount& a) {
    const Reply r = client_.Get("/api/room-code", a.token);
    return r.status == 200 ? r.Json()["data"]["room_code"].get<std::string>() : "";
  }
  int Count(const TestAccount& a) {
    return client_.Get("/api/player-count", a.token).Json()["data"]["count"].get<int>();
  }
  Reply Finish(const TestAccount& a, const std::string& winners, const std::string& room) {
    return client_.PostForm("/api/finishLeague", {{"winners_ids", winners}, {"room_code", room}},
                            a.token);
  }
  // Builds the list of winners as JSON text: the ids 3 and 8 become [3,8].
  static std::string Ids(const TestAccount& a, const TestAccount& b) {
    return "[" + std::to_string(a.id) + "," + std::to_string(b.id) + "]";
  }
  // Seats four fresh players in one room of `type`; returns them and the code.
  std::pair<std::vector<TestAccount>, std::string> FullTable(const char* type) {
    auto players = Players(4);
    std::vector<std::string> codes;
    // One join at a time, so players[0] takes the first seat and players[3] the one that starts
    // the match. All four share a room only if nobody is already waiting for this kind.
    for (const auto& p : players) codes.push_back(Join(p, type).Json()["data"]["room_code"]);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), codes[0]), 4);
    return {players, codes[0]};
  }

 private:
  std::vector<TestAccount> seated_;
};

TEST_F(LeaguesApiTest, PlayersOfOneKindFillARoomFourAtATime) {
  const auto players = Players(6);
  std::vector<nlohmann::json> seats;
  // Five joins for rooms of four: the first four share a room, and the fifth has to open another.
  for (int i = 0; i < 5; ++i) {
    const Reply r = Join(players[i], "FAST");
    ASSERT_EQ(r.status, 200) << r.body;
    seats.push_back(r.Json()["data"]);
  }
  for (int i = 1; i < 4; ++i) EXPECT_EQ(seats[i]["room_code"], seats[0]["room_code"]);
  // The flag turns true with the fourth seat; the first three answers were given before the table
  // was full.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(seats[i]["league_started"], false);
  EXPECT_EQ(seats[3]["league_started"], true);
  EXPECT_NE(seats[4]["room_code"], seats[0]["room_code"]);
  EXPECT_EQ(Count(players[0]), 4);
  EXPECT_EQ(Count(players[4]), 1);

  const Reply normal = Join(players[5], "NORMAL");
  ASSERT_EQ(normal.status, 200);
  // players[4] still waits alone in a FAST room, so a different code here shows that the kinds are
  // not mixed.
  EXPECT_NE(normal.Json()["data"]["room_code"], seats[4]["room_code"]);

  // Asking again keeps the seat; asking for the other kind meanwhile is refused.
  EXPECT_EQ(Join(players[4], "FAST").Json()["data"]["room_code"], seats[4]["room_code"]);
  const Reply other = Join(players[4], "NORMAL");
  EXPECT_EQ(other.status, 409);
  EXPECT_EQ(other.Message(), "You are already in a FAST league; leave it first");
  // An unknown kind is refused for its value, even from a player who already has a seat.
  EXPECT_EQ(Join(players[4], "SLOW").status, 422);
}

TEST_F(LeaguesApiTest, AFinishedMatchLeadsTheTableToTheNextRoomUntilTheSeriesEnds) {
  const auto [players, first] = FullTable("FAST");
  // Every device reports the same match; the first report counts.
  for (const auto& p : players) {
    const Reply r = Finish(p, Ids(players[0], players[2]), first);
    // The later reports name a room the table has already left, and must still get 200. If each of
    // them counted, the series of two would be over after the second, and RoomOf below would
    // return an empty string.
    EXPECT_EQ(r.status, 200) << r.body;
  }
  const std::string second = RoomOf(players[0]);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
  for (const auto& p : players) EXPECT_EQ(RoomOf(p), second);
  // The next room starts at once, since the same four players move into it together.
  EXPECT_EQ(client_.Get("/api/room-code", players[1].token).Json()["data"]["league_started"], true);

  // FAST series are two matches long: after the second there is no next room.
  ASSERT_EQ(Finish(players[1], Ids(players[1], players[3]), second).status, 200);
  const Reply none = client_.Get("/api/room-code", players[0].token);
  EXPECT_EQ(none.status, 404);
  EXPECT_EQ(none.Message(), "You are not in a league");
}

TEST_F(LeaguesApiTest, NormalSeriesLastThreeMatches) {
  auto [players, room] = FullTable("NORMAL");
  // One player reports and another asks for the next room, so the move must reach the whole table.
  // The same pair wins each time, which shows that two wins do not shorten the series.
  for (int match = 1; match <= 3; ++match) {
    ASSERT_FALSE(room.empty()) << "match " << match;
    ASSERT_EQ(Finish(players[0], Ids(players[0], players[2]), room).status, 200);
    room = RoomOf(players[3]);
  }
  // The room asked for after the third match is empty, while the check inside the loop catches a
  // series that ends too soon.
  EXPECT_TRUE(room.empty());
}

TEST_F(LeaguesApiTest, FinishingIsRefusedWhenItCannotBeRight) {
  const auto [players, room] = FullTable("FAST");
  // This player never joins a league, and the next one sits alone in a NORMAL room whose match has
  // not started.
  const TestAccount outsider = Players(1)[0];
  const TestAccount waiting = Players(1)[0];
  const std::string waitingRoom = Join(waiting, "NORMAL").Json()["data"]["room_code"];
  struct Case {
    TestAccount who;
    std::string winners;
    std::string room;
    int status;
  };
  // An unknown room gives 404, a reporter who is not seated there 403, and a match that has not
  // started 409. Unusable winners give 422: an id from outside the table, text that is no JSON
  // list, the same id twice, or all four players.
  const Case kCases[] = {
      {players[0], Ids(players[0], players[1]), "no-such-room", 404},
      {outsider, Ids(players[0], players[1]), room, 403},
      {players[0], Ids(players[0], outsider), room, 422},
      {players[0], "17,42", room, 422},
      {players[0], "[1,1]", room, 422},
      // Every listed id is recorded as a winner: a whole table cannot have won.
      {players[0],
       "[" + std::to_string(players[0].id) + "," + std::to_string(players[1].id) + "," +
           std::to_string(players[2].id) + "," + std::to_string(players[3].id) + "]",
       room, 422},
      {waiting, "[]", waitingRoom, 409},
  };
  for (const auto& c : kCases) {
    const Reply r = Finish(c.who, c.winners, c.room);
    EXPECT_EQ(r.status, c.status) << c.winners << " " << c.room << ": " << r.body;
  }
  EXPECT_EQ(RoomOf(players[0]), room);  // nothing advanced
}

TEST_F(LeaguesApiTest, ASeriesGoesOnWithoutAPlayerWhoWithdrewAndTakesInNoNewcomer) {
  const auto [players, room] = FullTable("FAST");
  ASSERT_EQ(client_.PostForm("/api/leaveLeague", {{"type", "FAST"}}, players[3].token).status, 200);
  ASSERT_EQ(Finish(players[0], Ids(players[0], players[2]), room).status, 200);
  const Reply next = client_.Get("/api/room-code", players[1].token);
  ASSERT_EQ(next.status, 200);
  const std::string second = next.Json()["data"]["room_code"];
  EXPECT_NE(second, room);
  EXPECT_TRUE(next.Json()["data"]["league_started"].get<bool>());
  // The withdrawn player's seat stays empty in the next room, which starts with three.
  EXPECT_EQ(Count(players[1]), 3);
  EXPECT_EQ(RoomOf(players[3]), "");
  const TestAccount newcomer = Players(1)[0];
  // The second room has a free seat but has already started, so a newcomer must be sent elsewhere.
  EXPECT_NE(Join(newcomer, "FAST").Json()["data"]["room_code"], second);
  // The three who remain can still finish the match.
  EXPECT_EQ(Finish(players[1], Ids(players[1], players[2]), second).status, 200);
}

TEST_F(LeaguesApiTest, LeavingFreesTheSeat) {
  const auto players = Players(2);
  const std::string room = Join(players[0], "NORMAL").Json()["data"]["room_code"];
  ASSERT_EQ(Join(players[1], "NORMAL").Json()["data"]["room_code"], room);
  ASSERT_EQ(Count(players[0]), 2);
  ASSERT_EQ(client_.PostForm("/api/leaveLeague", {{"type", "NORMAL"}}, players[1].token).status,
            200);
  EXPECT_EQ(Count(players[0]), 1);
  // A player without a league gets a count of zero, not an error.
  EXPECT_EQ(Count(players[1]), 0);
  EXPECT_EQ(RoomOf(players[1]), "");
  // Leaving again, or a kind one is not in, is harmless.
  EXPECT_EQ(client_.PostForm("/api/leaveLeague", {{"type", "NORMAL"}}, players[1].token).status,
            200);
  EXPECT_EQ(client_.PostForm("/api/leaveLeague", {{"type", "FAST"}}, players[0].token).status, 200);
  // players[0] asked to leave a FAST league while seated in a NORMAL one, and that must not cost
  // the seat.
  EXPECT_EQ(RoomOf(players[0]), room);
  // Leaving out the type gives 400, whereas joining with an unknown type gives 422.
  EXPECT_EQ(client_.PostForm("/api/leaveLeague", {}, players[0].token).status, 400);
}

}  // namespace
}  // namespace backend_test
