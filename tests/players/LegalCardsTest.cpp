// Which cards a seat may play, as a table of tricks and hands.
#include <gtest/gtest.h>

#include "match/Card.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
struct TrickCard {
  int seat;
  const char* card;
};

struct LegalCase {
  const char* name;
  GameType contract;
  std::vector<TrickCard> trick;  // seat 0 marks its cards; seat 2 is its partner
  const char* hand;
  const char* available;
  float doubleFactor = 1;
  HokomOpenLockedState lock = HokomOpenLockedState::Open;
};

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

TEST(LegalCards, ByTrickAndHand) {
  using G = GameType;
  const auto locked = HokomOpenLockedState::Locked;
  // Denari is trump under Hokom.
  const LegalCase cases[] = {
      {"follow suit under San", G::San, {{1, "C7"}}, "CK SA", "CK"},
      {"San: void may play anything", G::San, {{1, "C7"}}, "SK SA", "SK SA"},
      {"void must trump an opponent, even with a trump 7", G::Hokom, {{1, "BA"}}, "D7 CK", "D7"},
      {"void, partner winning: anything", G::Hokom, {{3, "B8"}, {2, "BA"}}, "D7 CK", "D7 CK"},
      {"void must over-trump an opponent's 9", G::Hokom, {{3, "BA"}, {1, "D9"}}, "DJ DT C8", "DJ"},
      {"void cannot over-trump: anything", G::Hokom, {{3, "BA"}, {1, "D9"}}, "DT C8", "DT C8"},
      {"trump led: must beat the opponent's Ace", G::Hokom, {{1, "DA"}}, "DT DJ SK", "DJ"},
      {"trump led: cannot beat it, any trump", G::Hokom, {{1, "DA"}}, "DT DQ SK", "DT DQ"},
      {"trump led with a worthless 8: any trump", G::Hokom, {{1, "D8"}}, "D7 DQ SK", "D7 DQ"},
      {"trumped with an 8: only a higher trump", G::Hokom, {{3, "BA"}, {1, "D8"}}, "D7 DQ", "DQ"},
      {"partner's trump is not to be beaten", G::Hokom, {{2, "DA"}}, "D7 DQ SK", "D7 DQ"},
      {"locked lead keeps trumps back", G::Hokom, {}, "DJ C7", "C7", 2, locked},
      {"locked lead with trumps only", G::Hokom, {}, "DJ D7", "DJ D7", 2, locked},
      {"locked but undoubled leads freely", G::Hokom, {}, "DJ C7", "DJ C7", 1, locked},
      {"doubled but open leads freely", G::Hokom, {}, "DJ C7", "DJ C7", 2},
  };
  for (auto& c : cases) {
    MatchTable table;
    auto& gm = table.Game();
    gm.GamePhase(GamePhase::GamePlay);
    gm.GameType = c.contract;
    gm.HokomType = CardType::Denari;
    gm.DoubleFactor = c.doubleFactor;
    gm.HokomOpenLockedState = c.lock;
    gm.CurrentBait = gm.CreateNewBait();
    for (auto& t : c.trick) table.PutInTrick(t.seat, table.Take(t.card));
    table.SetHand(0, table.TakeAll(c.hand));
    table.Seat(0).CheckAvailableCards();
    EXPECT_EQ(AvailableCodes(table.Seat(0)), c.available) << c.name;
  }
}

TEST(LegalCards, OnlyInPlayAndWithTheExactLogLines) {
  MatchTable table;
  auto& gm = table.Game();
  table.SetHand(0, table.TakeAll("CK SA"));
  table.Seat(0).Cards[0]->Available(false);
  table.Seat(0).CheckAvailableCards();
  EXPECT_FALSE(table.Seat(0).Cards[0]->Available()) << "nothing is marked while dealing";
  gm.GamePhase(GamePhase::GamePlay);
  gm.GameType = GameType::San;
  table.Seat(0).CheckAvailableCards();
  EXPECT_TRUE(engine::Log::Contains(
      "Orvane : CheckAvailableCards >>> :) START : Current Player Index = 0"));
  EXPECT_TRUE(engine::Log::Contains(
      "Orvane : BaitEmpty or NO Bait Cards >>> :) START : Current Player Index = 0"));
  ASSERT_NE(gm.CurrentBait, nullptr) << "the check opens a trick when there is none";
}
