// The deck's order across refills and the draw of a position.
#include <gtest/gtest.h>

#include "rules/Deal.h"
#include "tests/rules/CardText.h"

using namespace rules;
using rules_test::C;

namespace {
// A stream that returns the numbers it is given, in order.
class Scripted : public RandomStream {
 public:
  explicit Scripted(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
  int Range(int, int) override { return numbers_[next_++]; }
  float Range(float, float) override { return 0; }

 private:
  std::vector<int> numbers_;
  size_t next_ = 0;
};
}  // namespace

TEST(Deal, RefillKeepsTheSurvivorsOrder) {
  Deck deck = Deck::Full();
  EXPECT_EQ(deck.TakeAt(0), C("BA"));
  deck.TakeAt(4);  // B9 moved up to position 4 after the first take
  EXPECT_EQ(deck.At(0), C("BK"));
  deck.Refill();
  EXPECT_EQ(deck.Size(), kCardCount);
  EXPECT_EQ(deck.At(kCardCount - 2), C("BA"));
  EXPECT_EQ(deck.At(kCardCount - 1), C("B9"));
}

TEST(Deal, ShownCardIsNeverDrawnByChance) {
  Deck deck = Deck::Full();
  Scripted stream({3, 3, 5});
  Draw d = DrawPosition(deck.Size(), 3, false, stream);
  EXPECT_EQ(d.position, 5);
  EXPECT_FALSE(d.shownCard);
  Draw due = DrawPosition(deck.Size(), 3, true, stream);
  EXPECT_EQ(due.position, 3);
  EXPECT_TRUE(due.shownCard);
  EXPECT_TRUE(DrawPosition(1, 0, false, stream).shownCard);  // all that is left goes out
}

TEST(Deal, ShownCardGoesToTheContractSide) {
  struct Case {
    GameType type;
    bool confirmed;
    int seat;
    bool due;
  } cases[] = {{GameType::Ashkal, false, 3, true}, {GameType::Ashkal, false, 1, false},
               {GameType::San, false, 1, true},    {GameType::Hokom, false, 1, false},
               {GameType::Hokom, true, 1, true},   {GameType::Bas, false, 1, false}};
  for (auto& c : cases)
    EXPECT_EQ(ShownCardDue(c.type, c.confirmed, c.seat, 1, 0), c.due)
        << static_cast<int>(c.type) << " seat " << c.seat;
  EXPECT_FALSE(ShownCardDue(GameType::San, false, 1, 1, 1));  // only a batch's first card
}
