// Whole rounds on plain values: the deal, the bidding circuits, the play, and the
// invariants every round keeps whatever is decided.
#include <gtest/gtest.h>

#include "rules/Match.h"
#include "rules/Round.h"
#include "tests/rules/CardText.h"

using namespace rules;

namespace {
// Any allowed decision, chosen at random.
Action RandomAction(const Round& round, SeededStream& pick) {
  switch (round.Pending()) {
    case Decision::Contract: {
      for (;;) {
        auto bid = static_cast<GameType>(pick.Range(0, 4));
        if (pick.Range(0, 4) != 0) bid = GameType::Bas;
        if (MayBid(bid, round.CurrentSeat(), round.Dealer(), round.CurrentDraw(),
                   round.GetContract()))
          return Action::Bid(bid);
        if (bid == GameType::Bas) return Action::Bid(GameType::Hokom);
      }
    }
    case Decision::Double:
      return pick.Range(0, 3) == 0
                 ? Action::Double(static_cast<HokomOpenLockedState>(pick.Range(0, 2)))
                 : Action::Pass(Decision::Double);
    case Decision::HokomType: {
      auto suit = static_cast<CardType>(pick.Range(0, 4));
      while (suit == round.ShownSuit()) suit = static_cast<CardType>(pick.Range(0, 4));
      return Action::Trump(suit);
    }
    case Decision::Card: {
      Hand legal = round.LegalCards();
      int n = pick.Range(0, legal.Count());
      for (CardId c : legal)
        if (n-- == 0) return Action::Play(c);
      break;
    }
    case Decision::None:
      break;
  }
  return {};
}
}  // namespace

TEST(Round, RandomRoundsKeepTheRules) {
  int played = 0, thrownIn = 0;
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    SeededStream deal(seed), pick(seed * 7);
    Deck deck = Deck::Full();
    Round round(static_cast<int>(seed % 4), {static_cast<int>(seed % 140), 0}, deck, deal);
    round.DealFirst();
    for (int seat = 0; seat < kSeatCount; ++seat) ASSERT_EQ(round.HandOf(seat).Count(), 5);
    int steps = 0;
    while (round.Phase() == RoundPhase::Bidding || round.Phase() == RoundPhase::Play) {
      ASSERT_NE(round.Pending(), Decision::None) << "seed " << seed;
      if (round.Pending() == Decision::Card) {
        // Every hand holds as many cards as the tricks still to play allow.
        const Hand legal = round.LegalCards();
        ASSERT_FALSE(legal.Empty());
        ASSERT_EQ((legal - round.HandOf(round.CurrentSeat())).Count(), 0);
        // The view keeps where the shown card went and the points of the tricks taken.
        const SeatView v = round.ViewOf(round.CurrentSeat());
        ASSERT_GE(v.shownTo, 0);
        EXPECT_TRUE(v.played.Has(v.dealtShown) || round.HandOf(v.shownTo).Has(v.dealtShown));
        EXPECT_EQ(v.taken[0] + v.taken[1], round.SeatPoints()[0] + round.SeatPoints()[1] +
                                               round.SeatPoints()[2] + round.SeatPoints()[3]);
        int inTricks = 0;
        for (CardId c : v.played - v.trick.Cards()) inTricks += v.contract.Points(c);
        EXPECT_EQ(v.taken[0] + v.taken[1], inTricks) << "seed " << seed;
      }
      ASSERT_TRUE(round.Apply(RandomAction(round, pick))) << "seed " << seed;
      ASSERT_LT(++steps, 200);
    }
    if (round.Phase() == RoundPhase::ThrownIn) {
      ++thrownIn;
      EXPECT_EQ(deck.Size(), kCardCount - 4 * kFirstDrawCards);
      deck.Refill();
      EXPECT_EQ(deck.Size(), kCardCount);
      continue;
    }
    ++played;
    EXPECT_TRUE(deck.Empty());
    int total = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
      EXPECT_TRUE(round.HandOf(seat).Empty());
      total += round.SeatPoints()[seat];
    }
    const GameType type = round.GetContract().type;
    EXPECT_EQ(total, type == GameType::Hokom ? 162 : 130) << "seed " << seed;
    EXPECT_NE(type, GameType::Bas);
  }
  EXPECT_GT(played, 100);
  EXPECT_GT(thrownIn, 100);
}

TEST(Round, TheFirstCircuitAndTheShownCard) {
  SeededStream deal(42);
  Deck deck = Deck::Full();
  Round round(3, {0, 0}, deck, deal);
  round.DealFirst();
  EXPECT_EQ(round.CurrentSeat(), 0);  // the seat after the dealer bids first
  EXPECT_NE(round.ShownCard(), kNoCard);
  EXPECT_EQ(deck.PositionOf(round.ShownCard()) >= 0, true);  // the shown card stays on the deck
  // Seat 0 takes San: without the doubling condition the final draw follows at once and
  // the holder gets the shown card.
  const CardId shown = round.ShownCard();
  ASSERT_TRUE(round.Apply(Action::Bid(GameType::San)));
  EXPECT_EQ(round.Phase(), RoundPhase::Play);
  EXPECT_TRUE(round.HandOf(0).Has(shown));
  for (int seat = 0; seat < kSeatCount; ++seat) EXPECT_EQ(round.HandOf(seat).Count(), 8);
  EXPECT_EQ(round.CurrentSeat(), 0);  // the seat after the dealer leads
}

TEST(Round, AshkalGivesTheShownCardToThePartner) {
  SeededStream deal(5);
  Deck deck = Deck::Full();
  Round round(0, {0, 0}, deck, deal);
  round.DealFirst();
  const CardId shown = round.ShownCard();
  for (int seat = 1; seat < 4; ++seat) ASSERT_TRUE(round.Apply(Action::Bid(GameType::Bas)));
  ASSERT_EQ(round.CurrentSeat(), 0);  // the dealer
  ASSERT_TRUE(round.Apply(Action::Bid(GameType::Ashkal)));
  EXPECT_TRUE(round.HandOf(2).Has(shown));
}

TEST(Round, HokomThaniNamesATrumpOtherThanTheShownSuit) {
  SeededStream deal(9);
  Deck deck = Deck::Full();
  Round round(0, {0, 0}, deck, deal);
  round.DealFirst();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(round.Apply(Action::Bid(GameType::Bas)));
  EXPECT_EQ(round.CurrentDraw(), 2);
  ASSERT_TRUE(round.Apply(Action::Bid(GameType::Hokom)));  // seat 1, second circuit
  EXPECT_TRUE(round.GetContract().thani);
  EXPECT_FALSE(round.Apply(Action::Bid(GameType::Hokom)));  // seat 2 may not
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(round.Apply(Action::Bid(GameType::Bas)));
  ASSERT_EQ(round.CurrentSeat(), 1);
  EXPECT_FALSE(round.Apply(Action::Bid(GameType::Bas)));  // the holder must confirm or change
  ASSERT_TRUE(round.Apply(Action::Bid(GameType::Hokom)));
  ASSERT_EQ(round.Pending(), Decision::HokomType);
  EXPECT_FALSE(round.Apply(Action::Trump(round.ShownSuit())));
  const auto other = static_cast<CardType>((static_cast<int>(round.ShownSuit()) + 1) % 4);
  ASSERT_TRUE(round.Apply(Action::Trump(other)));
  EXPECT_EQ(round.GetContract().trump, other);
  // Doubling turns: the opponents decide, the holder's partner (seat 3) passes by itself.
  EXPECT_EQ(round.CurrentSeat(), 2);
  EXPECT_EQ(round.Pending(), Decision::Double);
  ASSERT_TRUE(round.Apply(Action::Pass(Decision::Double)));
  EXPECT_EQ(round.CurrentSeat(), 0);
  ASSERT_TRUE(round.Apply(Action::Pass(Decision::Double)));
  EXPECT_EQ(round.Phase(), RoundPhase::Play);  // the holder's turn ends the bidding
}

TEST(Round, FourDoublesEndTheBiddingAtOnce) {
  SeededStream deal(11);
  Deck deck = Deck::Full();
  Round round(3, {0, 0}, deck, deal);
  round.DealFirst();
  ASSERT_TRUE(round.Apply(Action::Bid(GameType::Hokom)));  // seat 0
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(round.Apply(Action::Bid(GameType::Bas)));
  ASSERT_TRUE(round.Apply(Action::Bid(GameType::Hokom)));  // confirmed
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(round.Pending(), Decision::Double) << i;
    ASSERT_TRUE(round.Apply(Action::Double(HokomOpenLockedState::Locked)));
  }
  EXPECT_EQ(round.GetContract().doubleFactor, 5);
  EXPECT_EQ(round.Phase(), RoundPhase::Play);
}

namespace {
// Hands what a self-dealing round does that a table does by itself (its deal, its
// computer's declarations, its last cards) to a table-driven round.
class TableFeed final : public RoundObserver {
 public:
  explicit TableFeed(Round& table) : table_(table) {}
  void Dealt(int, int seat, CardId card) override { EXPECT_TRUE(table_.Deal(seat, card)); }
  void Shown(int, CardId card) override { table_.Show(card); }
  void ProjectsDeclared(int seat, const SeatProjects& projects) override {
    for (int i = 0; i < projects.registeredCount; ++i)
      EXPECT_TRUE(table_.Declare(seat, projects.registered[i]));
  }
  void Played(int seat, int, CardId card) override {
    // A last card the self-dealing round plays by itself; the table has played decided
    // cards already.
    if (table_.HandOf(seat).Has(card)) EXPECT_TRUE(table_.Apply(Action::Play(card)));
  }

 private:
  Round& table_;
};
}  // namespace

// A table deals, declares and plays the last cards itself; given the same, its round is
// the self-dealing round.
TEST(Round, ATableDrivenRoundIsTheSameRound) {
  int played = 0;
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    SeededStream deal(seed), pick(seed * 13);
    Deck deck = Deck::Full();
    const std::array<int, 2> totals{static_cast<int>(seed % 140), static_cast<int>(seed % 111)};
    Round table(static_cast<int>(seed % 4), totals);
    EXPECT_TRUE(table.TableDriven());
    EXPECT_EQ(table.Pending(), Decision::None);  // nothing is decided before the deal
    TableFeed feed(table);
    Round round(static_cast<int>(seed % 4), totals, deck, deal, &feed);
    round.DealFirst();
    while (round.Phase() == RoundPhase::Bidding || round.Phase() == RoundPhase::Play) {
      ASSERT_EQ(table.Pending(), round.Pending()) << "seed " << seed;
      ASSERT_EQ(table.CurrentSeat(), round.CurrentSeat()) << "seed " << seed;
      const Action action = RandomAction(round, pick);
      // The table first: a decision that ends the bidding leaves it waiting for the deal.
      ASSERT_TRUE(table.Apply(action)) << "seed " << seed;
      ASSERT_TRUE(round.Apply(action)) << "seed " << seed;
    }
    ASSERT_EQ(table.Phase(), round.Phase()) << "seed " << seed;
    ASSERT_EQ(table.CardsDue(), 0);
    if (round.Phase() != RoundPhase::Finished) continue;
    ++played;
    EXPECT_EQ(table.Score().score, round.Score().score) << "seed " << seed;
    EXPECT_EQ(table.SeatPoints(), round.SeatPoints());
    EXPECT_EQ(table.Projects().sheriaTypes, round.Projects().sheriaTypes);
    EXPECT_EQ(table.Projects().otherTypes, round.Projects().otherTypes);
  }
  EXPECT_GT(played, 100);
}

TEST(Round, ATableDealsOnlyTheCardsDue) {
  Round round(0, {0, 0});
  EXPECT_FALSE(round.Apply(Action::Bid(GameType::San)));  // still dealing
  CardId card = 0;
  for (int batch : {kFirstBatch, kSecondBatch})
    for (int seat = 0; seat < kSeatCount; ++seat)
      for (int j = 0; j < batch; ++j) ASSERT_TRUE(round.Deal(seat, card++));
  EXPECT_FALSE(round.Deal(1, card));  // the bidding has begun: no card is due
  EXPECT_EQ(round.Pending(), Decision::Contract);
  EXPECT_EQ(round.CurrentSeat(), 1);
  round.Show(card);
  EXPECT_EQ(round.ShownSuit(), SuitOf(card));
  ASSERT_TRUE(round.Apply(Action::Bid(GameType::San)));
  EXPECT_EQ(round.CardsDue(), kFinalBatch * kSeatCount);
  EXPECT_FALSE(round.Deal(2, 0));                     // held already
  EXPECT_FALSE(round.Declare(1, ProjectType::Sara));  // not while dealing
  ASSERT_TRUE(round.Deal(1, card));                   // the shown card leaves the deck
  EXPECT_EQ(round.ShownCard(), kNoCard);
}
