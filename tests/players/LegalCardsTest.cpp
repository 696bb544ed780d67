// Which cards a seat may play, as a table of tricks and hands.
#include <gtest/gtest.h>

#include "match/Card.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"
#include "tests/support/RoundPosition.h"

using test_support::MatchTable;

namespace {
// Lists the playable cards in hand order, suit letter first, or gives an empty string if there are
// none. The two strings are indexed by the enum values, so their letters must follow the order of
// the enums.
std::string AvailableCodes(const Player& seat) {
  std::string out;
  for (auto* c : seat.Cards) {
    if (!c->Available()) continue;
    if (!out.empty()) out += ' ';
    out += "BCSD"[static_cast<int>(c->CardData.CardType)];
    out += "AKQJT987"[static_cast<int>(c->CardData.CardValue)];
  }
  return out;
}
}  // namespace

namespace {
// A Hokom of Denari in play: the seats' hands, the round's trick led by `leader`.
struct TrickTable {
  MatchTable table;
  // Hands are dealt before the play is started, since the round holds the hands from then on. The
  // contract is set first for the same reason of order: play begins with it in force.
  TrickTable(int leader, std::vector<std::pair<int, const char*>> hands) {
    auto& gm = table.Game();
    gm.GamePhase(GamePhase::GamePlay);
    gm.RoundForTests().MutableContract().type = GameType::Hokom;
    gm.RoundForTests().MutableContract().trump = CardType::Denari;
    for (auto& [seat, cards] : hands) table.SetHand(seat, table.TakeAll(cards));
    test_support::StartPlay(gm, leader);
  }
  // Plays the first card of the hand, so the card meant for the trick must be written first in the
  // seat's string.
  void Play(int seat) { table.Seat(seat).RPC_PlayCard(0); }
  // Runs the check before reading, so the marks belong to the trick as it stands now.
  std::string Marked(int seat) {
    table.Seat(seat).CheckAvailableCards();
    return AvailableCodes(table.Seat(seat));
  }
};
}  // namespace

TEST(LegalCards, TheSeatMarksWhatTheRulesAllow) {
  // The rules' own cases are in tests/rules; here the round's trick and seats reach them.
  {
    // Seat 0 has no card of the led suit B, and seat 3, an opponent, has trumped with the 9. Among
    // trumps the Jack beats the 9 and the 10 does not, so the 10 and the C8 are both barred. Seat
    // 1 holds a B card but gets no marks before its turn.
    TrickTable t(2, {{2, "BA"}, {3, "D9"}, {0, "DJ DT C8"}, {1, "B7 D7"}});
    t.Play(2);
    t.Play(3);
    EXPECT_EQ(t.Marked(0), "DJ") << "must over-trump the opponent's 9";
    EXPECT_EQ(t.Marked(1), "") << "nothing while another seat is to play";
  }
  {
    // Seat 2 is out of the led suit and its one trump, the 10, is below the opponent's 9, so even
    // the plain C8 is allowed.
    TrickTable t(3, {{3, "BA"}, {0, "B7"}, {1, "D9"}, {2, "DT C8"}});
    t.Play(3);
    t.Play(0);
    t.Play(1);
    EXPECT_EQ(t.Marked(2), "DT C8") << "cannot over-trump: anything";
  }
}

TEST(LegalCards, OnlyInPlayAndWithTheExactLogLines) {
  MatchTable table;
  auto& gm = table.Game();
  table.SetHand(0, table.TakeAll("CK SA"));
  // Switched off by hand first, so that a check which wrongly marked cards while dealing would
  // show.
  table.Seat(0).Cards[0]->Available(false);
  table.Seat(0).CheckAvailableCards();
  EXPECT_FALSE(table.Seat(0).Cards[0]->Available()) << "nothing is marked while dealing";
  gm.GamePhase(GamePhase::GamePlay);
  gm.RoundForTests().MutableContract().type = GameType::San;
  // The same call as before, but now in the play phase; it writes the log lines and opens the
  // trick tested below.
  table.Seat(0).CheckAvailableCards();
  EXPECT_TRUE(engine::Log::Contains(
      "Orvane : CheckAvailableCards >>> :) START : Current Player Index = 0"));
  EXPECT_TRUE(engine::Log::Contains(
      "Orvane : BaitEmpty or NO Bait Cards >>> :) START : Current Player Index = 0"));
  ASSERT_NE(gm.CurrentBait, nullptr) << "the check opens a trick when there is none";
}
