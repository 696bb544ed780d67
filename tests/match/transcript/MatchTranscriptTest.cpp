/*
 * Checks the JSON lines and round figures that MatchTranscript draws from the messages of a match,
 * without a real table. A test sends messages through the views of a harness; their handlers move
 * cards on a small fake table or put a prepared round in place, and the transcript reads that
 * table around each message. What it writes lands in a list of lines, and each scored round in a
 * second list. A message is applied within the call that sends it, so results can be read at once.
 * A test must set the next round's facts before it sends the end of the round.
 */
#include "match/transcript/MatchTranscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomService.h"

namespace {

using room::RpcTarget;

// A table small enough to read: a deck list, four hands, and the facts of the last round.
class FakeTable : public TranscriptTable {
 public:
  std::vector<TranscriptCard> deck;
  std::vector<TranscriptCard> hands[4];
  TranscriptRound round;

  // Positions outside the deck give no card. The shown card of -1 relies on this: its line then
  // has no card field.
  std::optional<TranscriptCard> DeckCard(int position) const override {
    if (position < 0 || position >= static_cast<int>(deck.size())) return std::nullopt;
    return deck[position];
  }
  // Only the position is checked; seat must be 0 to 3.
  std::optional<TranscriptCard> HandCard(int seat, int position) const override {
    const auto& hand = hands[seat];
    if (position < 0 || position >= static_cast<int>(hand.size())) return std::nullopt;
    return hand[position];
  }
  // Kept apart from round.dealer, so that a test can give the two different values and see which
  // one the transcript reports.
  int Dealer() const override { return dealer; }
  TranscriptRound Round() const override { return round; }
  int dealer = 0;
};

// A fake match controller and four seats whose handlers move cards on the fake table.
struct Harness {
  explicit Harness(bool withSink = true) {
    // Must come before the transcript is built, since that is handed the installed service.
    room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
    auto& gm =
        runtime.CreateObject("GameManager").AddComponent<room::NetworkView>(1, "GameManager");
    manager = &gm;
    // Erasing moves the later cards down by one: after card 1 is given, the old card 2 answers to
    // position 1. A transcript that looked the card up after this handler would name the wrong
    // one.
    gm.On<int, int>("GiveCard", [this](int card, int seat) {
      table.hands[seat].push_back(table.deck[card]);
      table.deck.erase(table.deck.begin() + card);
    });
    gm.On<int>("RPC_SetShownCard", [](int) {});
    // Sends a second message from inside the handler of the first, which gives the tests a nested
    // pair.
    gm.On<>("RPC_OnFinishDrawCards",
            [this] { manager->RPC("RPC_StartPlayerTurn", RpcTarget::All, 1); });
    gm.On<int>("RPC_StartPlayerTurn", [](int) {});
    gm.On<>("RPC_RestartDrawingCards", [] {});
    // The round's facts appear on the table only here, while the message is handled, so the
    // transcript has to read them afterwards. At 150 for either side the end of the match is sent
    // from within, before this handler returns.
    gm.On<>("RPC_FinishRound", [this] {
      table.round = nextRound;
      if (table.round.totals[0] >= 150 || table.round.totals[1] >= 150)
        manager->RPC("RPC_SetGameFinished", RpcTarget::All);
    });
    gm.On<>("RPC_SetGameFinished", [] {});
    for (int seat = 0; seat < 4; ++seat) {
      auto& view = runtime.CreateObject("Player" + std::to_string(seat))
                       .AddComponent<room::NetworkView>(10 + seat, "Player" + std::to_string(seat));
      seats[seat] = &view;
      view.On<int>("RPC_PlayCard", [this, seat](int index) {
        table.hands[seat].erase(table.hands[seat].begin() + index);
      });
      view.On<std::string, float>("RPC_Say", [](const std::string&, float) {});
    }
    MatchTranscript::Sink sink;
    // The line arrives as a view, so the list stores a string of its own. Without a sink the
    // function stays empty and nothing is written.
    if (withSink) sink = [this](std::string_view line) { lines.emplace_back(line); };
    transcript = std::make_unique<MatchTranscript>(room::RoomService::Get(), table, runtime,
                                                   std::move(sink));
    transcript->OnRound = [this](const ScoredRound& r) { scored.push_back(r); };
  }

  // The runtime and the table are declared before the transcript that is given both, so on
  // destruction the transcript goes first.
  engine::Runtime runtime;
  FakeTable table;
  TranscriptRound nextRound;
  room::NetworkView* manager = nullptr;
  room::NetworkView* seats[4] = {};
  std::unique_ptr<MatchTranscript> transcript;
  std::vector<std::string> lines;
  std::vector<ScoredRound> scored;
};

class MatchTranscriptTest : public ::testing::Test, public Harness {};

TEST_F(MatchTranscriptTest, NamesTheCardEachMessageMovesBeforeItMoves) {
  table.deck = {{CardType::Coppe, CardValue::Ace},
                {CardType::Spade, CardValue::_10},
                {CardType::Denari, CardValue::_7}};
  // Moves the clock, so that each line below must start with "t": 12.5.
  runtime.RunFor(12.5);
  manager->RPC("GiveCard", RpcTarget::All, 1, 2);       // Spade 10 to seat 2
  manager->RPC("RPC_SetShownCard", RpcTarget::All, 1);  // now Denari 7
  manager->RPC("RPC_SetShownCard", RpcTarget::All, -1);
  manager->RPC("GiveCard", RpcTarget::All, 0, 2);  // Coppe Ace to seat 2
  // Seat 2 now holds the Spade 10 and the Coppe Ace, so index 1 is the Ace and the ten stays
  // behind.
  seats[2]->RPC("RPC_PlayCard", RpcTarget::AllViaServer, 1);
  // Quotes and the newline must come out escaped, while the Arabic letters pass through unchanged.
  seats[2]->RPC("RPC_Say", RpcTarget::AllViaServer, std::string("\"صن\"\n"), 2.5f);

  const std::string t = R"({"t": 12.5, "kind": "rpc", )";
  const std::vector<std::string> expected = {
      t + R"("view": "GameManager", "name": "GiveCard", "target": "All", "sender": 1, "args": [1, 2], "card": "Spade 10"})",
      t + R"("view": "GameManager", "name": "RPC_SetShownCard", "target": "All", "sender": 1, "args": [1], "card": "Denari 7"})",
      t + R"("view": "GameManager", "name": "RPC_SetShownCard", "target": "All", "sender": 1, "args": [-1]})",
      t + R"("view": "GameManager", "name": "GiveCard", "target": "All", "sender": 1, "args": [0, 2], "card": "Coppe Ace"})",
      t + R"("view": "Player2", "name": "RPC_PlayCard", "target": "AllViaServer", "sender": 1, "args": [1], "card": "Coppe Ace"})",
      t + R"("view": "Player2", "name": "RPC_Say", "target": "AllViaServer", "sender": 1, "args": ["\"صن\"\n", 2.5]})",
  };
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(table.hands[2].size(), 1u);
  EXPECT_EQ(table.hands[2][0].suit, CardType::Spade);
}

TEST_F(MatchTranscriptTest, NestedMessagesKeepTheirStartOrderAndRefusedOnesLeaveNoLine) {
  manager->RPC("RPC_OnFinishDrawCards", RpcTarget::All);
  manager->RPC("GiveCard", RpcTarget::All, std::string("bad"), 0);  // refused: wrong argument
  // Must follow the nested pair directly as the third line, with nothing left over from the
  // refused message.
  manager->RPC("RPC_StartPlayerTurn", RpcTarget::All, 3);
  runtime.RunFor(1);
  // Refused at t = 1; the next line must carry its own time, 2.
  seats[0]->RPC("RPC_PlayCard", RpcTarget::AllViaServer, 1.5f);  // refused at top level
  runtime.RunFor(1);
  manager->RPC("RPC_StartPlayerTurn", RpcTarget::All, 0);

  // A wrong count is reported here, but the test stops only when there are too few lines to index
  // below.
  EXPECT_EQ(lines.size(), 4u);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[0].find("RPC_OnFinishDrawCards"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("RPC_StartPlayerTurn", "target": "All", "sender": 1, "args": [1])"),
            std::string::npos);
  EXPECT_NE(lines[2].find(R"("args": [3])"), std::string::npos);
  EXPECT_NE(lines[3].find(R"("t": 2, )"), std::string::npos);
  EXPECT_NE(lines[3].find(R"("args": [0])"), std::string::npos);
}

TEST_F(MatchTranscriptTest, RoundAndMatchLinesCarryTheScoredFigures) {
  // Round 1: seat 1 holds a doubled Hokom and makes it; seats 1 and 3 take 20 to 0.
  table.dealer = 0;
  nextRound.dealer = 3;  // the deal has passed on by the time the round is read
  nextRound.contract = GameType::Hokom;
  nextRound.trump = CardType::Spade;
  nextRound.sheria = 1;
  nextRound.doubleFactor = 2;
  nextRound.locked = true;
  nextRound.sheriaProjects = {ProjectType::Sara, ProjectType::Blot};
  nextRound.points = {30, 60, 22, 50};
  // Totals go by side, seats 0 and 2 first, seats 1 and 3 second. The sheria is seat 1, so its
  // score is the second total's rise, 20 - 0, and the other side's is 0.
  nextRound.totals = {0, 20};
  nextRound.lastWinner = 3;
  manager->RPC("RPC_FinishRound", RpcTarget::All);
  manager->RPC("RPC_RestartDrawingCards", RpcTarget::All);  // thrown in: no round line
  // Round 2: seat 0 sweeps a San and the match ends.
  nextRound = {};
  table.dealer = 2;
  nextRound.contract = GameType::San;
  nextRound.sheria = 0;
  nextRound.points = {100, 0, 30, 0};
  // Scores are differences from the last round's totals: 152 - 0 for the sheria's side and 20 - 20
  // for the other.
  nextRound.totals = {152, 20};
  nextRound.lastWinner = 0;
  manager->RPC("RPC_FinishRound", RpcTarget::All);

  // Three lines for round 1 and the deal thrown in, then the finish, the game end, round 2 and the
  // match. The thrown-in deal does not use up a round number.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1],
            R"({"kind": "round", "round": 1, "dealer": 0, "contract": "Hokom", "trump": "Spade", )"
            R"("sheria": 1, "double": 2, "locked": true, "projects": {"sheria": ["Sara", "Blot"], )"
            R"("other": []}, "points": [30, 60, 22, 50], "score": {"sheria": 20, "other": 0}, )"
            R"("totals": [0, 20]})");
  EXPECT_NE(lines[2].find("RPC_RestartDrawingCards"), std::string::npos);
  // The game end is sent from inside the round's scoring; the round line still comes first.
  EXPECT_NE(lines[3].find("RPC_FinishRound"), std::string::npos);
  EXPECT_NE(lines[4].find("RPC_SetGameFinished"), std::string::npos);
  // Under San the line has no trump field.
  EXPECT_EQ(lines[5].substr(0, lines[5].find("\"points\"")),
            R"({"kind": "round", "round": 2, "dealer": 2, "contract": "San", "sheria": 0, )"
            R"("double": 1, "locked": false, "projects": {"sheria": [], "other": []}, )");
  EXPECT_EQ(lines[6], R"({"kind": "match", "rounds": 2, "totals": [152, 20], "winner": 0})");
  EXPECT_TRUE(transcript->MatchFinished());

  ASSERT_EQ(scored.size(), 2u);
  // The other side scored 0 here too, but its seats 0 and 2 took 30 + 22 card points; in round 2
  // seats 1 and 3 took none. A zero score alone does not make a kappoot.
  EXPECT_FALSE(scored[0].kappoot);
  EXPECT_EQ(scored[1].sheriaScore, 152);
  EXPECT_EQ(scored[1].otherScore, 0);
  EXPECT_TRUE(scored[1].kappoot);
}

TEST(MatchTranscriptMatchLine, NamesTheWinnerOrNullOnEqualTotals) {
  struct Case {
    std::array<int, 2> totals;
    const char* line;
  };
  const Case cases[] = {
      {{150, 96}, R"({"kind": "match", "rounds": 1, "totals": [150, 96], "winner": 0})"},
      {{120, 151}, R"({"kind": "match", "rounds": 1, "totals": [120, 151], "winner": 1})"},
      {{150, 150}, R"({"kind": "match", "rounds": 1, "totals": [150, 150], "winner": null})"},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so that every match starts from zero totals and ends after one
    // round.
    Harness h;
    h.nextRound.sheria = 0;
    h.nextRound.totals = c.totals;
    h.manager->RPC("RPC_FinishRound", RpcTarget::All);
    ASSERT_FALSE(h.lines.empty());
    EXPECT_EQ(h.lines.back(), c.line);
  }
}

TEST(MatchTranscriptWithoutSink, StillFollowsRoundsThrownInDealsAndTheMatchEnd) {
  Harness h(false);
  h.manager->RPC("RPC_RestartDrawingCards", RpcTarget::All);
  h.manager->RPC("RPC_RestartDrawingCards", RpcTarget::All);
  EXPECT_EQ(h.transcript->ThrownIn(), 2);
  h.table.dealer = 2;
  h.nextRound.dealer = 3;  // the deal has passed on by the time the round is read
  h.nextRound.sheria = 1;
  // The second total reaches 150, which makes the handler end the match, and as seat 1 is the
  // sheria its side's score is 150 - 0.
  h.nextRound.totals = {40, 150};
  h.manager->RPC("RPC_FinishRound", RpcTarget::All);
  EXPECT_TRUE(h.transcript->MatchFinished());
  EXPECT_EQ(h.transcript->Rounds(), 1);
  ASSERT_EQ(h.scored.size(), 1u);
  EXPECT_EQ(h.scored[0].sheriaScore, 150);
  EXPECT_EQ(h.scored[0].facts.dealer, 2);
}

}  // namespace
