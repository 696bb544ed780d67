// The specified computer's judgements and choice of card, on plain values.
#include <gtest/gtest.h>

#include <vector>

#include "computer/StandardPolicy.h"
#include "tests/rules/CardText.h"

using namespace rules;
using rules_test::C;
using rules_test::H;

TEST(StandardPolicy, GoodHandsForSanAndHokom) {
  using computer::HasGoodHokomCards;
  using computer::HasGoodSanCards;
  // Four aces and tens are enough for San; the next hand has three and is refused.
  EXPECT_TRUE(HasGoodSanCards(H("BA BT CA CT S7")));
  EXPECT_FALSE(HasGoodSanCards(H("DA DT SA S8 S9"))) << "three aces and tens";
  EXPECT_TRUE(HasGoodHokomCards(H("CK CQ CJ C7 B7"), 1, CardType::Coppe));
  // The same hand as above, but in the second round the shown suit can't be trump, so its four
  // Coppe no longer help. The next hand passes in that round because its four cards are in Spade,
  // not the shown Coppe.
  EXPECT_FALSE(HasGoodHokomCards(H("CK CQ CJ C7 B7"), 2, CardType::Coppe));
  EXPECT_TRUE(HasGoodHokomCards(H("SK SQ SJ ST B8"), 2, CardType::Coppe));
  EXPECT_FALSE(HasGoodHokomCards(H("DK DQ DJ B9 C8"), 1, CardType::Denari)) << "three of a suit";
}

TEST(StandardPolicy, SecondRoundTrumpIsNeverTheShownSuit) {
  SeatView v;
  v.shownSuit = CardType::Spade;
  // Spade is the longest suit with four cards but is the shown one, so the choice falls to the two
  // Bastoni ahead of the single Denari.
  v.hand = H("SA SK SQ SJ B7 B8 D9");
  EXPECT_EQ(computer::ChooseHokomType(v), CardType::Bastoni);
}

TEST(StandardPolicy, CardChoice) {
  using G = GameType;
  const auto D = CardType::Denari;
  struct Case {
    const char* name;
    GameType type;
    std::vector<std::pair<int, const char*>> trick;  // seat 1 plays next; seat 3 is its partner
    const char* hand;
    const char* played;
    // The default puts the contract with seat 1's opponents. Holder 1 makes seat 1's own side the
    // contract team, which changes what it leads.
    int holder = 0;
    CardType shown = CardType::Bastoni;
  } cases[] = {
      {"San: the Ace beats the led 10", G::San, {{0, "CT"}}, "CA C7 SK", "CA"},
      {"San: the King cannot, the 7 goes", G::San, {{0, "CT"}}, "CK C7 SK", "C7"},
      {"void against a plain Ace: lowest trump", G::Hokom, {{0, "BA"}}, "D7 DJ C9", "D7"},
      {"over-trumps an opponent's 9 with the Jack",
       G::Hokom,
       {{3, "BA"}, {0, "D9"}},
       "DJ C9 C8",
       "DJ"},
      {"cannot over-trump: lowest available", G::Hokom, {{3, "BA"}, {0, "D9"}}, "DT C9 CK", "C9"},
      {"contract team leads the shown suit's strongest", G::Hokom, {}, "D7 DJ D9 CA", "DJ", 1, D},
      {"other team with only the shown suit leads its strongest",
       G::Hokom,
       {},
       "C7 CA CT",
       "CA",
       0,
       CardType::Coppe},
      {"other team leads the partner's long suit",
       G::San,
       {},
       "BA BK S7 ST",
       "BA",
       0,
       CardType::Spade},
      {"equal zeros: the lowest is the 7 of the longest suit",
       G::San,
       {{0, "SA"}},
       "C9 C8 C7 B8",
       "C7"},
  };
  for (auto& c : cases) {
    SeatView v;
    v.seat = 1;
    v.decision = Decision::Card;
    v.contract.type = c.type;
    v.contract.trump = D;
    v.contract.holder = c.holder;
    v.shownSuit = c.shown;
    // Cards go in by order of play, as the first one sets the suit led. In {3, "BA"}, {0, "D9"}
    // the partner leads Bastoni and an opponent trumps it with the 9.
    for (auto& [seat, card] : c.trick) v.trick.Add(C(card), seat, c.type, D);
    v.hand = H(c.hand);
    // Worked out last, because the legal cards depend on the trick, the hand and the contract set
    // above.
    v.legal = LegalCards(v.hand, v.trick, v.seat, v.contract);
    // The partner is long in Bastoni.
    EXPECT_EQ(computer::ChooseCard(v, CardType::Bastoni), C(c.played)) << c.name;
  }
}

namespace {
// A stream that returns the numbers it is given, in order.
class Scripted : public RandomStream {
 public:
  Scripted(std::vector<int> ints, std::vector<float> floats)
      : ints_(std::move(ints)), floats_(std::move(floats)) {}
  // The requested range is ignored, and a draw beyond the script throws, which fails the test.
  // Integers and floats are kept in separate queues, so their order relative to each other is not
  // checked.
  int Range(int, int) override { return ints_.at(i_++); }
  float Range(float, float) override { return floats_.at(f_++); }

 private:
  std::vector<int> ints_;
  std::vector<float> floats_;
  size_t i_ = 0, f_ = 0;
};
}  // namespace

TEST(StandardPolicy, ContractAndDoubleDraws) {
  SeatView v;
  v.seat = 1;
  v.hand = H("BA BT CA CT S7");
  struct Case {
    const char* name;
    // The contract drawn: in the cases below 1 stands for San, 2 for Ashkal and 3 for Hokom.
    int pick;
    float pass, hokom;
    GameType bid;
  } cases[] = {
      {"passes 98 times in 100", 1, 50, 50, GameType::Bas},
      {"takes its pick otherwise", 1, 99, 50, GameType::San},
      {"Ashkal only for the dealer's side", 2, 99, 50, GameType::Bas},
      {"Hokom with a good hand on a low draw", 3, 50, 1, GameType::Bas},
  };
  for (auto& c : cases) {
    // A new script for each case, so that one case's draws can't shift the next one's.
    Scripted s({c.pick}, {c.pass, c.hokom});
    EXPECT_EQ(computer::ChooseContract(v, s), c.bid) << c.name;
  }
  v.hand = H("CK CQ CJ C7 B7");
  v.shownSuit = CardType::Coppe;
  // The same draws as the last case above. Only the hand and the shown suit differ, and that turns
  // the answer from Bas into Hokom.
  Scripted good({3}, {50, 1});
  EXPECT_EQ(computer::ChooseContract(v, good), GameType::Hokom);

  v.contract.type = GameType::Hokom;
  v.currentDraw = 2;
  v.hand = H("SK SQ SJ ST B8");
  // The first number decides whether to double, and 80 is just enough. The second, 10, then picks
  // the locked form.
  Scripted doubles({80, 10}, {});
  Action a = computer::ChooseDouble(v, doubles);
  EXPECT_TRUE(a.doubles);
  EXPECT_EQ(a.lock, HokomOpenLockedState::Locked);
  // One below the limit. The script has a single number, so a refusal that still drew for the lock
  // would throw.
  Scripted passes({79}, {});
  EXPECT_FALSE(computer::ChooseDouble(v, passes).doubles);
}
