// The online roads end to end: majlis-sim devices with accounts go through the
// stakes screen, the VIP rooms and a league against a real majlis-roomd and a
// real majlis-backend, and the backend holds the money afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "BackendProcess.h"
#include "RoomdProcess.h"
#include "SimDevice.h"
#include "TestAccounts.h"
#include "TestHttpClient.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using online_test::SimDevice;

// This and the waits below are strings because they go straight into the device's command line.
constexpr const char* kTimescale = "400";
// Each test turns this into one deadline that its waits share, so it bounds the devices together
// and not one by one.
constexpr auto kLimit = std::chrono::seconds(900);  // generous for a small, busy machine
constexpr const char* kLongWait = "40000";          // game seconds: the table fills with people
// The balance of a new account. The expected sums below are worked out from it.
constexpr int kStartMoney = 4000;
// The stake levels of assets/stake_levels.json used here.
constexpr int kBeginnerFee = 600, kBeginnerPrize = 1000;
// The device at this level leaves early, so only its fee matters for the money.
constexpr int kAmateurFee = 2500;
// The VIP creation screen's first fee and its prize.
constexpr int kVipFee = 600, kVipPrize = 1000;
// What a fast league pays at the end of the series. A player who stays gets exactly one of the
// two.
constexpr int kFastWin = 2000, kFastLoss = 400;
// Game seconds the first device in a series' next room waits for the others, who come at once.
constexpr const char* kLeagueWait = "300";

// Gives each test its own room server and backend and plays whole games through simulated devices.
// A test registers accounts over HTTP, starts a device for each with the options of its road,
// waits for the exit codes, then compares what the devices printed with what the backend holds.
// Money is checked through the backend's profile and not through a device's own view, so a device
// that miscounts cannot hide it.
class OnlineRoadsTest : public online_test::DevicesTest {
 protected:
  // A VIP account is an ordinary one whose profile is read and posted back with an expiry date far
  // ahead. The checks are EXPECT because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  backend_test::TestAccount Account(const std::string& name, bool vip = false) {
    auto a = backend_test::RegisterAccount(http, name);
    EXPECT_GT(a.id, 0);
    if (vip) {
      const json p = Profile(a);
      EXPECT_EQ(http.PostForm("/api/updateProfileInfo", backend_test::ProfileFields(p, "1-1-2040"),
                              a.token)
                    .status,
                200);
    }
    return a;
  }
  json Profile(const backend_test::TestAccount& a) {
    return http.Get("/api/profileInfo", a.token).Json();
  }

  // The options shared by the devices come first and the road's own are appended. The device
  // belongs to the caller, who has to keep it until its output has been read.
  std::unique_ptr<SimDevice> Device(const backend_test::TestAccount& a,
                                    std::vector<std::string> road,
                                    const std::string& wait = kLongWait) {
    std::vector<std::string> args = {"--online",           rooms.Url(),
                                     "--backend",          backend.BaseUrl(),
                                     "--account",          a.email + ":" + a.password,
                                     "--timescale",        kTimescale,
                                     "--wait-for-players", wait};
    args.insert(args.end(), road.begin(), road.end());
    // The counter gives each device of a test its own output file, starting with device1.jsonl.
    return std::make_unique<SimDevice>(args,
                                       dir / ("device" + std::to_string(++devices) + ".jsonl"));
  }
  // `table` must not be empty, since front() is read first. A failed ASSERT here leaves only this
  // helper, and the calling test goes on.
  static void ExpectAgreement(const std::vector<SimDevice*>& table) {
    const auto first = table.front()->Outcome();
    // Empty results would all be equal and pass the comparison below without proving anything.
    ASSERT_FALSE(first.empty());
    for (size_t i = 1; i < table.size(); ++i) EXPECT_EQ(table[i]->Outcome(), first) << i;
  }
  // One match at `fee` and `prize`: money and counters as the backend holds them.
  void ExpectSettled(const backend_test::TestAccount& a, int fee, int prize) {
    // With a fee of 600 and a prize of 1000 a winner ends at 4000 - 600 + 1000 = 4400 and a loser
    // at 3400. totalMoney leaves the fee out: 5000 for the winner, 4000 for the loser.
    const json p = Profile(a);
    const int won = p["winCount"];
    EXPECT_EQ(won + p["loseCount"].get<int>(), 1) << p.dump();
    EXPECT_EQ(p["money"], kStartMoney - fee + won * prize) << p.dump();
    EXPECT_EQ(p["totalMoney"], kStartMoney + won * prize) << p.dump();
    EXPECT_EQ(p["withdrawCount"], 0) << p.dump();
  }

  roomd_test::RoomdProcess rooms;
  backend_test::BackendProcess backend;
  // Initialised from the backend's port, so it has to stay declared after `backend`.
  backend_test::TestHttpClient http{backend.Port()};
  int devices = 0;
};

TEST_F(OnlineRoadsTest, AStakeTableTakesEachFeeAtTheStartAndPaysTheWinners) {
  std::vector<backend_test::TestAccount> players;
  std::vector<std::unique_ptr<SimDevice>> table;
  for (int i = 0; i < 4; ++i) {
    players.push_back(Account("Stake" + std::to_string(i)));
    table.push_back(Device(players.back(), {"--stake", "0"}));
  }
  // Another level, at the same time: it never sits with them; it plays with computers and
  // leaves after a round, which costs its fee and counts a withdrawal.
  const auto other = Account("Dearer");
  // The short wait lets this device start without other people, while the four at the table wait
  // long enough to find each other.
  auto alone = Device(other, {"--stake", "1", "--leave-after-rounds", "1"}, "300");
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  // The first finished round shows that the match is running but not over. That is the moment when
  // the fee must be gone and no prize paid: 4000 - 600 = 3400. If the deadline passes first, the
  // loop just ends and the checks below report it.
  while (table[0]->RoundsSoFar() < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (const auto& p : players) EXPECT_EQ(Profile(p)["money"], kStartMoney - kBeginnerFee);

  for (auto& d : table) EXPECT_EQ(d->Wait(deadline), 0);
  EXPECT_EQ(alone->Wait(deadline), 0);
  std::set<std::string> tableRooms;
  // Equal names collapse in the set, so a size of 1 means the four shared a room. at(0) throws
  // when a device printed no room, which fails the test instead of reading past the end.
  for (auto& d : table) tableRooms.insert(d->Printed("room ").at(0));
  ASSERT_EQ(tableRooms.size(), 1u);
  EXPECT_EQ(tableRooms.begin()->rfind("1234-600-1000#", 0), 0u) << *tableRooms.begin();
  EXPECT_EQ(alone->Printed("room ").at(0).rfind("1234-2500-4500#", 0), 0u);
  ExpectAgreement({table[0].get(), table[1].get(), table[2].get(), table[3].get()});
  int winners = 0;
  for (const auto& p : players) {
    ExpectSettled(p, kBeginnerFee, kBeginnerPrize);
    winners += Profile(p)["winCount"].get<int>();
  }
  // Each profile could look right alone with one or three winners. The sum shows that exactly two
  // players won.
  EXPECT_EQ(winners, 2);
  const json left = Profile(other);
  // 4000 - 2500 = 1500. Leaving gives no refund and counts as a withdrawal, neither a win nor a
  // loss.
  EXPECT_EQ(left["money"], kStartMoney - kAmateurFee);
  EXPECT_EQ(left["withdrawCount"], 1);
  EXPECT_EQ(left["winCount"].get<int>() + left["loseCount"].get<int>(), 0);
}

TEST_F(OnlineRoadsTest, AVipRoomIsListedJoinedByThreeAndPlayedToTheEnd) {
  const auto creator = Account("Amira", true);
  auto host = Device(creator, {"--vip-create", "Amira"});
  std::vector<backend_test::TestAccount> guests;
  std::vector<std::unique_ptr<SimDevice>> joiners;
  for (int i = 0; i < 3; ++i) {
    guests.push_back(Account("Guest" + std::to_string(i), true));
    // The guests find the room by the creator's name, since its digits are only known once it
    // exists.
    joiners.push_back(Device(guests.back(), {"--vip-join", "Amira"}));
  }
  const auto plain = Account("NotVip");
  auto refused = Device(plain, {"--vip-join", "Amira"});
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  // The device of an account without VIP gives up with exit code 1, and the message shows that the
  // membership stopped it and not a missing room.
  EXPECT_EQ(refused->Wait(deadline), 1);
  EXPECT_EQ(refused->Printed("message "), std::vector<std::string>{"You are not Vip !"});

  EXPECT_EQ(host->Wait(deadline), 0);
  for (auto& d : joiners) EXPECT_EQ(d->Wait(deadline), 0);
  const std::string room = host->Printed("room ").at(0);
  // A VIP room is named after its creator plus one to five digits, without the "#" of the quick
  // match rooms.
  EXPECT_TRUE(std::regex_match(room, std::regex("Amira[0-9]{1,5}"))) << room;
  for (auto& d : joiners) EXPECT_EQ(d->Printed("room ").at(0), room);
  ExpectAgreement({host.get(), joiners[0].get(), joiners[1].get(), joiners[2].get()});
  ExpectSettled(creator, kVipFee, kVipPrize);
  for (const auto& g : guests) ExpectSettled(g, kVipFee, kVipPrize);
  // The refused account has paid nothing.
  EXPECT_EQ(Profile(plain)["money"], kStartMoney);
}

// The series as the backend recorded it: each match's number and winners, in order.
std::vector<std::pair<int, std::string>> LeagueMatches(const std::string& db) {
  std::vector<std::pair<int, std::string>> rows;
  sqlite3* handle = nullptr;
  // Opened read-only, so looking at the backend's data cannot change it or create an empty file. A
  // failure gives an empty list, which the caller's size check reports.
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* q = nullptr;
  // COALESCE turns a missing winners value into an empty text. Without it the column pointer could
  // be null, and a std::string must not be built from that.
  if (sqlite3_prepare_v2(handle,
                         "SELECT match_number, COALESCE(winners, '') FROM league_rooms ORDER BY id",
                         -1, &q, nullptr) == SQLITE_OK)
    while (sqlite3_step(q) == SQLITE_ROW)
      rows.emplace_back(sqlite3_column_int(q, 0),
                        reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
  // Finalising a null statement does nothing, so this also holds when the prepare failed. It must
  // come before the close, which refuses while a statement is still open.
  sqlite3_finalize(q);
  sqlite3_close(handle);
  return rows;
}

TEST_F(OnlineRoadsTest, AFastLeagueOfFourPlaysTwoMatchesAndPaysTheSeriesPrizes) {
  std::vector<backend_test::TestAccount> players;
  // Hides the fixture's counter of the same name inside this test. Device() still counts with the
  // member, so the output files stay distinct.
  std::vector<std::unique_ptr<SimDevice>> devices;
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  for (int i = 0; i < 4; ++i) {
    players.push_back(Account("League" + std::to_string(i)));
    // The fourth leaves during the first match's second round: a withdrawal.
    std::vector<std::string> road = {"--league", "FAST"};
    if (i == 3) road.insert(road.end(), {"--leave-after-rounds", "1"});
    devices.push_back(Device(players.back(), road, kLeagueWait));
    // One by one, so the first device's waiting screen sees the count grow.
    while (devices.back()->Printed("room ").empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // All four have printed a room by now, so the backend must count four players.
  EXPECT_EQ(http.Get("/api/player-count", players[0].token).Json()["data"]["count"], 4);
  for (auto& d : devices) EXPECT_EQ(d->Wait(deadline), 0);

  const auto counts = devices[0]->Printed("players ");
  // Guards the indexing below. Only the first three values are fixed, as "1", "2" and "3"; the
  // list may be longer.
  ASSERT_GE(counts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(counts[i], std::to_string(i + 1));

  // The three who stayed played both matches, the fourth seat by the computer after it left.
  std::vector<SimDevice*> stayed = {devices[0].get(), devices[1].get(), devices[2].get()};
  ExpectAgreement(stayed);
  for (auto* d : stayed) {
    // One room for each match of the series.
    EXPECT_EQ(d->Printed("room ").size(), 2u);
    // An outcome holds round lines and match lines, so taking the rounds away leaves the matches:
    // 20 lines with 18 rounds would leave 2.
    EXPECT_EQ(d->Outcome().size() - d->RoundsSoFar(), 2u) << "two match lines";
  }
  const json leaver = Profile(players[3]);
  EXPECT_EQ(leaver["withdrawCount"], 1);
  // Unlike at a stake table, joining and leaving the league did not change the balance.
  EXPECT_EQ(leaver["money"], kStartMoney);
  EXPECT_EQ(http.Get("/api/room-code", players[3].token).status, 404);

  // Read only after the devices have exited, when the series is complete.
  const auto matches = LeagueMatches(backend.Directory() + "/backend.db");
  ASSERT_EQ(matches.size(), 2u);
  int lastWinners = 0;
  for (size_t m = 0; m < matches.size(); ++m) {
    EXPECT_EQ(matches[m].first, static_cast<int>(m) + 1);
    // With exceptions off, unreadable text, including the empty one for missing winners, gives a
    // value that is not an array. The next check then fails and prints the text.
    const json winners = json::parse(matches[m].second, nullptr, false);
    ASSERT_TRUE(winners.is_array()) << matches[m].second;
    EXPECT_LE(winners.size(), 2u) << "only the winners are recorded";
    // The last match decides the series, so its number of winners is kept for comparison with the
    // prizes paid.
    if (m == 1) lastWinners = static_cast<int>(winners.size());
    for (const auto& id : winners) EXPECT_NE(id, players[3].id) << "the leaver won nothing";
  }
  int paidWin = 0;
  for (int i = 0; i < 3; ++i) {
    const json p = Profile(players[i]);
    EXPECT_EQ(p["winCount"].get<int>() + p["loseCount"].get<int>(), 2) << p.dump();
    EXPECT_EQ(p["withdrawCount"], 0);
    // The league took no fee, so the whole difference is the prize: a balance of 6000 means 2000
    // and one of 4400 means 400.
    const int prize = p["money"].get<int>() - kStartMoney;
    EXPECT_TRUE(prize == kFastWin || prize == kFastLoss) << p.dump();
    EXPECT_EQ(p["totalMoney"], kStartMoney + prize);
    // The comparison adds 1 for a winner's prize and 0 for the other.
    paidWin += prize == kFastWin;
    EXPECT_EQ(http.Get("/api/room-code", players[i].token).status, 404) << "the series is over";
  }
  // Not fixed at 2, because the leaver's seat may be on the winning side. Then one player is
  // recorded and one winner's prize is paid.
  EXPECT_EQ(paidWin, lastWinners);
}

}  // namespace
