// Which cards a seat may play, as a table of tricks and hands.
#include <gtest/gtest.h>

#include "match/Card.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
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

TEST(LegalCards, TheSeatMarksWhatTheRulesAllow) {
  // The rules' own cases are in tests/rules; here the table's trick and seats reach them.
  MatchTable table;
  auto& gm = table.Game();
  gm.GamePhase(GamePhase::GamePlay);
  gm.RoundForTests().MutableContract().type = GameType::Hokom;
  gm.RoundForTests().MutableContract().trump = CardType::Denari;
  gm.CurrentBait = gm.CreateNewBait();
  table.PutInTrick(3, table.Take("BA"));
  table.PutInTrick(1, table.Take("D9"));
  table.SetHand(0, table.TakeAll("DJ DT C8"));
  table.Seat(0).CheckAvailableCards();
  EXPECT_EQ(AvailableCodes(table.Seat(0)), "DJ") << "must over-trump the opponent's 9";
  table.SetHand(2, table.TakeAll("DT C8"));
  table.Seat(2).CheckAvailableCards();
  EXPECT_EQ(AvailableCodes(table.Seat(2)), "DT C8") << "cannot over-trump: anything";
}

TEST(LegalCards, OnlyInPlayAndWithTheExactLogLines) {
  MatchTable table;
  auto& gm = table.Game();
  table.SetHand(0, table.TakeAll("CK SA"));
  table.Seat(0).Cards[0]->Available(false);
  table.Seat(0).CheckAvailableCards();
  EXPECT_FALSE(table.Seat(0).Cards[0]->Available()) << "nothing is marked while dealing";
  gm.GamePhase(GamePhase::GamePlay);
  gm.RoundForTests().MutableContract().type = GameType::San;
  table.Seat(0).CheckAvailableCards();
  EXPECT_TRUE(engine::Log::Contains(
      "Orvane : CheckAvailableCards >>> :) START : Current Player Index = 0"));
  EXPECT_TRUE(engine::Log::Contains(
      "Orvane : BaitEmpty or NO Bait Cards >>> :) START : Current Player Index = 0"));
  ASSERT_NE(gm.CurrentBait, nullptr) << "the check opens a trick when there is none";
}
