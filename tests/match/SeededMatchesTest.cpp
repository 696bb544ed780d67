// Many seeded matches played to the end by four computer seats, with the table's
// invariants checked as they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "match/Card.h"
#include "match/Deck.h"
#include "players/Player.h"
#include "table_view/ScoreMenu.h"
#include "table_view/UI_Manager.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
constexpr int kMatches = 12;

// Follows one match by its messages. Faults are gathered, not asserted, so the match runs on and
// the test can print the first one with its round. plays and compares count within the current
// round; ours and theirs hold the totals as they stood after the last finished round.
struct RoundWatch {
  MatchTable& table;
  int rounds = 0, plays = 0, compares = 0;
  int ours = 0, theirs = 0;
  std::vector<std::string> faults;

  // rounds counts finished rounds, so a bad deal in the first round is reported as round 0, a
  // wrong point sum in that same round as round 1.
  void Fault(const std::string& what) {
    faults.push_back("round " + std::to_string(rounds) + ": " + what);
  }

  void OnMessage(const room::RoomMessage& m) {
    auto& gm = table.Game();
    if (m.name == "RPC_PlayCard") ++plays;
    if (m.name == "RPC_CompareProjects") ++compares;
    // The same message ends both parts of the deal; the phase tells whether the hands should now
    // be full or hold five cards each.
    if (m.name == "RPC_OnFinishDrawCards" && gm.GamePhase() == GamePhase::GamePlay) CheckDeal();
    if (m.name == "RPC_OnFinishDrawCards" && gm.GamePhase() == GamePhase::DrawCards)
      CheckShownCard();
    if (m.name == "RPC_FinishRound") CheckRound();
  }

  void CheckDeal() {
    std::set<std::pair<int, int>> seen;
    for (auto* seat : table.Game().Players) {
      if (seat->Cards.size() != 8) Fault("a hand of " + std::to_string(seat->Cards.size()));
      for (auto* c : seat->Cards)
        seen.insert(
            {static_cast<int>(c->CardData.CardType), static_cast<int>(c->CardData.CardValue)});
    }
    // Four hands of eight can still hide a duplicate: one card dealt twice leaves 31 pairs in the
    // set.
    if (seen.size() != 32) Fault("dealt " + std::to_string(seen.size()) + " distinct cards");
    if (!table.Game().Deck->Cards.empty()) Fault("cards left in the deck");
  }

  // After the first five cards the shown card still lies on the deck.
  void CheckShownCard() {
    auto& gm = table.Game();
    auto& deck = gm.Deck->Cards;
    if (!gm.ShownCard || std::find(deck.begin(), deck.end(), gm.ShownCard) == deck.end())
      Fault("the shown card left the deck early");
    // 32 cards less four times five leaves 12, the shown card among them.
    if (deck.size() != 12)
      Fault(std::to_string(deck.size()) + " cards on the deck after five each");
  }

  void CheckRound() {
    auto& gm = table.Game();
    ++rounds;
    int points = 0;
    for (int seatPoints : gm.Round().SeatPoints()) points += seatPoints;
    int expected = gm.GameType() == GameType::Hokom ? 162 : 130;
    if (points != expected)
      Fault(std::to_string(points) + " card points, not " + std::to_string(expected));
    if (plays != 32) Fault(std::to_string(plays) + " cards played");
    if (compares != 1) Fault(std::to_string(compares) + " project comparisons");
    auto* scores = UI_Manager::manager->ScoreMenu;
    // Either total may stand still, but not both: from 40 and 20 a round may lead to 40 and 36,
    // not to 40 and 20 again.
    if (scores->OurTeamTotalScore() < ours || scores->TheirTeamTotalScore() < theirs)
      Fault("a total fell");
    if (scores->OurTeamTotalScore() == ours && scores->TheirTeamTotalScore() == theirs)
      Fault("nobody scored");
    ours = scores->OurTeamTotalScore();
    theirs = scores->TheirTeamTotalScore();
    // Cleared after the checks above have read them, so the next round counts from zero.
    plays = compares = 0;
  }
};
}  // namespace

TEST(SeededMatches, PlayToTheEndKeepingEveryInvariant) {
  for (uint64_t seed = 1; seed <= kMatches; ++seed) {
    MatchTable table({.seed = seed, .captureLog = false});
    table.Person().AiEnabled = true;
    RoundWatch watch{table};
    table.OnMessage = [&](const room::RoomMessage& m) { watch.OnMessage(m); };
    ASSERT_TRUE(table.RunToMatchFinished()) << "seed " << seed;
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(watch.faults.empty()) << "seed " << seed << ": " << watch.faults.front();
    EXPECT_GE(std::max(watch.ours, watch.theirs), 150) << "seed " << seed;
    EXPECT_EQ(table.Applied("RPC_SetGameFinished"), 1) << "seed " << seed;
  }
}
