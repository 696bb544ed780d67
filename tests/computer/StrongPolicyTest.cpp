// The strong computer: it sees only its seat's view, and what it makes of it.
#include <gtest/gtest.h>

#include <vector>

#include "computer/StandardPolicy.h"
#include "computer/StrongPolicy.h"
#include "tests/rules/CardText.h"

using namespace rules;
using rules_test::C;
using rules_test::H;

namespace {

// Small enough for the sanitizers, large enough for these clear cases.
const computer::Budget kBudget{8, 500000, 60};
const computer::Budget kLight{4, 100000, 60};

// Deals the cards in the order given: each draw answers the deck position of the next one.
class RiggedDeal final : public RandomStream {
 public:
  RiggedDeal(const Deck& deck, std::vector<CardId> order) : deck_(deck), order_(std::move(order)) {}
  int Range(int, int) override { return deck_.PositionOf(order_.at(next_++)); }
  float Range(float low, float) override { return low; }

 private:
  const Deck& deck_;
  std::vector<CardId> order_;
  size_t next_ = 0;
};

// The seat each card of the rigged order goes to, dealer 3 and seat 0 bidding San at once:
// three each, the shown card (-1), two each, then the final draw (seat 0 takes the shown
// card and two more).
std::vector<int> DealSeats() {
  std::vector<int> seats;
  auto batch = [&](int seat, int count) { seats.insert(seats.end(), count, seat); };
  for (int s = 0; s < kSeatCount; ++s) batch(s, 3);
  batch(-1, 1);
  for (int s = 0; s < kSeatCount; ++s) batch(s, 2);
  batch(0, 2);
  for (int s = 1; s < kSeatCount; ++s) batch(s, 3);
  return seats;
}

bool SameAction(const Action& a, const Action& b) {
  return a.kind == b.kind && a.bid == b.bid && a.doubles == b.doubles && a.lock == b.lock &&
         a.suit == b.suit && a.card == b.card;
}

Action Decide(const SeatView& view) {
  SeededStream stream(5);
  return computer::DecideStrong(view, stream, kBudget);
}

}  // namespace

TEST(StrongPolicy, SeesNothingOfTheOtherHands) {
  std::vector<CardId> order;
  for (int c = 0; c < kCardCount; ++c) order.push_back(static_cast<CardId>((c * 13) % kCardCount));
  // The second deal swaps the cards of seats 1 and 3, batch for batch.
  const std::vector<int> seats = DealSeats();
  std::vector<CardId> swapped = order;
  std::vector<size_t> one, three;
  for (size_t i = 0; i < seats.size(); ++i) {
    if (seats[i] == 1) one.push_back(i);
    if (seats[i] == 3) three.push_back(i);
  }
  for (size_t k = 0; k < one.size(); ++k) std::swap(swapped[one[k]], swapped[three[k]]);

  Deck deckA = Deck::Full(), deckB = Deck::Full();
  RiggedDeal dealA(deckA, order), dealB(deckB, swapped);
  Round a(3, {0, 0}, deckA, dealA), b(3, {0, 0}, deckB, dealB);
  a.DealFirst();
  b.DealFirst();
  ASSERT_EQ(a.CurrentSeat(), 0);
  ASSERT_NE(a.HandOf(1), b.HandOf(1));
  EXPECT_EQ(a.ViewOf(0), b.ViewOf(0));
  EXPECT_TRUE(SameAction(Decide(a.ViewOf(0)), Decide(b.ViewOf(0))));

  ASSERT_TRUE(a.Apply(Action::Bid(GameType::San)));
  ASSERT_TRUE(b.Apply(Action::Bid(GameType::San)));
  ASSERT_EQ(a.Pending(), Decision::Card);
  ASSERT_EQ(a.CurrentSeat(), 0);
  ASSERT_NE(a.HandOf(3), b.HandOf(3));
  EXPECT_EQ(a.ViewOf(0), b.ViewOf(0));
  EXPECT_TRUE(SameAction(Decide(a.ViewOf(0)), Decide(b.ViewOf(0))));
}

TEST(StrongPolicy, ReadsTheVoidsAndForcesOutTheLowTrump) {
  // Two tricks left under Hokom in Denari. The voids shown place every card: seat 1 holds
  // two Coppe, seat 2 two Spade, seat 3 the Denari 9 and 7. Leading the Jack first lets
  // the 9 take the last trick; leading the Bastoni 7 first spends a trump of seat 3's and
  // the Jack then takes the other with the last trick's 10.
  SeatView v;
  v.seat = 0;
  v.dealer = 3;
  v.decision = Decision::Card;
  v.hand = H("DJ B7");
  v.legal = v.hand;
  v.contract.type = GameType::Hokom;
  v.contract.trump = CardType::Denari;
  v.contract.holder = 0;
  v.contract.confirmed = true;
  v.played = Hand::All() - H("DJ B7 C7 C8 S7 S8 D9 D7");
  v.lacks[1] =
      Hand::Suit(CardType::Bastoni) | Hand::Suit(CardType::Spade) | Hand::Suit(CardType::Denari);
  v.lacks[2] =
      Hand::Suit(CardType::Bastoni) | Hand::Suit(CardType::Coppe) | Hand::Suit(CardType::Denari);
  v.lacks[3] =
      Hand::Suit(CardType::Bastoni) | Hand::Suit(CardType::Coppe) | Hand::Suit(CardType::Spade);
  v.taken = {58, 60};
  EXPECT_EQ(Decide(v).card, C("B7"));
}

TEST(StrongPolicy, BidsAndDoublesOnlyOnStrongHands) {
  struct Case {
    const char* name;
    Decision decision;
    const char* hand;
    const char* shown;
    int holder;  // of a confirmed Hokom in the shown suit, -1 for none
    bool takes;  // bids or doubles
  } cases[] = {
      {"the top trumps take a Hokom", Decision::Contract, "DJ D9 DA DT BA", "DK", -1, true},
      {"a hand of low cards passes", Decision::Contract, "B7 B8 C7 C8 S7", "S8", -1, false},
      {"the top trumps double an opponent's Hokom", Decision::Double, "CJ C9 CA CT BA", "C7", 1,
       true},
      {"no trumps leave an opponent's Hokom alone", Decision::Double, "B7 B8 S7 S8 D7", "CJ", 1,
       false},
  };
  for (const Case& k : cases) {
    SeatView v;
    v.seat = 0;
    v.dealer = 3;
    v.decision = k.decision;
    v.hand = H(k.hand);
    v.shownCard = C(k.shown);
    v.dealtShown = v.shownCard;
    v.shownSuit = SuitOf(v.shownCard);
    if (k.holder >= 0) {
      v.currentDraw = 2;
      v.contract.type = GameType::Hokom;
      v.contract.trump = v.shownSuit;
      v.contract.holder = k.holder;
      v.contract.confirmed = true;
    }
    const Action a = Decide(v);
    EXPECT_EQ(a.kind, k.decision) << k.name;
    EXPECT_EQ(a.bid != GameType::Bas || a.doubles, k.takes) << k.name;
  }
}

TEST(StrongPolicy, ARoundRepeatsFromItsSeedsWhateverCameBefore) {
  // Strong seats 0 and 2 against the standard computer; the work is counted, never timed,
  // and what earlier decisions left in the solver changes nothing.
  auto play = [](uint64_t seed) {
    SeededStream deal(seed);
    std::array<SeededStream, kSeatCount> computers;
    for (int s = 0; s < kSeatCount; ++s) computers[s].Seed(seed * 10 + s);
    Deck deck = Deck::Full();
    std::vector<Action> actions;
    for (int r = 0; r < 2; ++r) {
      Round round(r, {0, 0}, deck, deal);
      round.DealFirst();
      while (round.Pending() != Decision::None) {
        const int seat = round.CurrentSeat();
        const SeatView v = round.ViewOf(seat);
        const Action a = seat % 2 == 0 ? computer::DecideStrong(v, computers[seat], kLight)
                                       : computer::Decide(v, computers[seat], CardType::Bastoni);
        EXPECT_TRUE(round.Apply(a));
        actions.push_back(a);
      }
      deck.Refill();
    }
    return actions;
  };
  const std::vector<Action> first = play(21);
  play(22);
  const std::vector<Action> again = play(21);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(SameAction(first[i], again[i])) << i;
}
