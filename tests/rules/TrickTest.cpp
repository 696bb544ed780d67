// Trick winners and points, legal cards, as tables of tricks and hands.
#include <gtest/gtest.h>

#include <vector>

#include "rules/LegalCards.h"
#include "tests/rules/CardText.h"

using namespace rules;
using rules_test::C;
using rules_test::H;
using rules_test::Text;

namespace {
struct Played {
  int seat;
  const char* card;
};

// The type and trump go in with each card because the trick keeps its Hokom card up to date as
// cards arrive. They must match those used to query the trick later.
Trick Make(const std::vector<Played>& cards, GameType type, CardType trump = CardType::Denari) {
  Trick t;
  for (auto& p : cards) t.Add(C(p.card), p.seat, type, trump);
  return t;
}
}  // namespace

// Cards that can win are ranked by their points, and the earlier one keeps a tie. So 9, 8 and 7
// are equal under San and a led 7 holds against a later 9, while a trump 7 worth nothing still
// beats BA. Cards that cannot win still count: C7 with SA gives 11, and D9, DJ, DA give 14 + 20 +
// 11 = 45.
TEST(Trick, WinnerAndPoints) {
  using G = GameType;
  struct Case {
    const char* name;
    GameType type;
    std::vector<Played> cards;
    const char* winner;
    int points;
  } cases[] = {
      {"a lone trump 7 takes a plain trick", G::Hokom, {{0, "BA"}, {1, "D7"}, {2, "BT"}}, "D7", 21},
      {"trump 8 and 7 tie: the earlier wins",
       G::Hokom,
       {{0, "BA"}, {1, "D8"}, {2, "D7"}},
       "D8",
       11},
      {"San: Jack beats 9, 8 and 7", G::San, {{0, "CJ"}, {1, "C9"}, {2, "C8"}, {3, "C7"}}, "CJ", 2},
      {"San: a led 7 beats a later 9", G::San, {{0, "C7"}, {1, "C9"}}, "C7", 0},
      {"another suit never wins", G::San, {{0, "C7"}, {1, "SA"}}, "C7", 11},
      {"trump order: Jack over 9", G::Hokom, {{0, "D9"}, {1, "DJ"}, {2, "DA"}}, "DJ", 45},
  };
  for (auto& c : cases) {
    Trick t = Make(c.cards, c.type);
    EXPECT_EQ(t.WinningCard(c.type, CardType::Denari), C(c.winner)) << c.name;
    EXPECT_EQ(t.Points(c.type, CardType::Denari), c.points) << c.name;
  }
  // An empty trick has no winner, and callers get kNoCard rather than a real card.
  EXPECT_EQ(Trick().WinningCard(GameType::San, CardType::Denari), kNoCard);
}

TEST(Trick, HokomCardAndAFullTrick) {
  Trick t = Make({{0, "BA"}, {1, "D8"}, {2, "D7"}, {3, "B7"}}, GameType::Hokom);
  EXPECT_EQ(t.HokomCard(), C("D7"));  // an equal value lets the newer trump in
  // A fifth card is ignored. Had it gone in, DJ would have won the trick for seat 0; instead D8 of
  // seat 1 wins, although HokomCard has moved on to D7.
  t.Add(C("DJ"), 0, GameType::Hokom, CardType::Denari);
  EXPECT_EQ(t.Count(), 4);
  EXPECT_EQ(t.Winner(GameType::Hokom, CardType::Denari), 1);
}

// Seat 0 must follow suit if it can. Under Hokom it must also beat an opponent's winning trump
// when able: against D9, worth 14, DJ at 20 will do but DT at 10 will not, and a void hand with
// only DT may play anything. When trumps are led, a hand that cannot beat the Ace must still play
// a trump.
TEST(LegalCards, ByTrickAndHand) {
  using G = GameType;
  const auto locked = HokomOpenLockedState::Locked;
  struct Case {
    const char* name;
    GameType type;
    // Seats may be skipped; what counts is whether the winning card is the partner's. An empty
    // trick means that seat 0 leads.
    std::vector<Played> trick;  // seat 0 plays next; seat 2 is its partner
    const char* hand;
    const char* legal;
    // The lock restricts only a lead, and only with a factor above 1: DJ C7 then allows just C7. A
    // hand of trumps alone may still lead them, so the legal set does not become empty.
    int doubleFactor = 1;
    HokomOpenLockedState lock = HokomOpenLockedState::Open;
  } cases[] = {
      {"follow suit under San", G::San, {{1, "C7"}}, "CK SA", "CK"},
      {"San: void may play anything", G::San, {{1, "C7"}}, "SK SA", "SK SA"},
      {"void must trump an opponent, even with a trump 7", G::Hokom, {{1, "BA"}}, "D7 CK", "D7"},
      {"void, partner winning: anything", G::Hokom, {{3, "B8"}, {2, "BA"}}, "D7 CK", "CK D7"},
      {"void must over-trump an opponent's 9", G::Hokom, {{3, "BA"}, {1, "D9"}}, "DJ DT C8", "DJ"},
      {"void cannot over-trump: anything", G::Hokom, {{3, "BA"}, {1, "D9"}}, "DT C8", "C8 DT"},
      {"trump led: must beat the opponent's Ace", G::Hokom, {{1, "DA"}}, "DT DJ SK", "DJ"},
      {"trump led: cannot beat it, any trump", G::Hokom, {{1, "DA"}}, "DT DQ SK", "DQ DT"},
      {"trump led with a worthless 8: any trump", G::Hokom, {{1, "D8"}}, "D7 DQ SK", "DQ D7"},
      {"trumped with an 8: only a higher trump", G::Hokom, {{3, "BA"}, {1, "D8"}}, "D7 DQ", "DQ"},
      {"partner's trump is not to be beaten", G::Hokom, {{2, "DA"}}, "D7 DQ SK", "DQ D7"},
      {"plain suit led under Hokom: follow, no over-trump duty",
       G::Hokom,
       {{1, "BA"}},
       "BK B7 D9",
       "BK B7"},
      {"locked lead keeps trumps back", G::Hokom, {}, "DJ C7", "C7", 2, locked},
      {"locked lead with trumps only", G::Hokom, {}, "DJ D7", "DJ D7", 2, locked},
      {"locked but undoubled leads freely", G::Hokom, {}, "DJ C7", "C7 DJ", 1, locked},
      {"doubled but open leads freely", G::Hokom, {}, "DJ C7", "C7 DJ", 2},
  };
  for (auto& c : cases) {
    Contract contract;
    contract.type = c.type;
    contract.trump = CardType::Denari;
    contract.doubleFactor = c.doubleFactor;
    contract.lock = c.lock;
    Trick trick = Make(c.trick, c.type);
    // Both sides are rebuilt from a Hand, so a row may list its legal cards in any order.
    EXPECT_EQ(Text(LegalCards(H(c.hand), trick, 0, contract)), Text(H(c.legal))) << c.name;
  }
}
