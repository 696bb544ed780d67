/*
 * Checks the list and array helpers: shuffling, removal, lookup by value and joining to text. The
 * shuffle tests share the engine's global random generator, so those that depend on exact draws or
 * on statistics seed it first. One measures how many draws a shuffle consumed, another how often
 * three elements keep their order. The rest compare results for small fixed inputs, empty ones
 * included.
 */
#include "foundation/helper/ListHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "foundation/helper/ArrayHelper.h"
#include "platform/engine/Random.h"

using Orvane::Helper::ListHelper;

namespace records {
struct Gift {
  std::string name;
  int amount;
};
// Stands in the same namespace as Gift so that argument-dependent lookup can find it from inside
// the list helper's template.
std::string ToJson(const Gift& g) {
  return "{\"name\":\"" + g.name + "\",\"amount\":" + std::to_string(g.amount) + "}";
}
}  // namespace records

namespace {

std::vector<int> Iota(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 0);
  return v;
}

// The random draws a shuffle made, told by where the generator stands afterwards.
int DrawsMadeBy(int listSize, int shuffleCount) {
  // The same seed is used twice: once for the shuffle and once to replay the sequence from its
  // start.
  constexpr uint64_t kSeed = 77;
  engine::Random::Seed(kSeed);
  auto list = Iota(listSize);
  ListHelper::Shuffle(list, shuffleCount);
  // The first number after the shuffle marks where the generator stands.
  const int next = engine::Random::Range(0, 1 << 30);
  engine::Random::Seed(kSeed);
  // Replays the sequence until the marker turns up. After a shuffle with 3 draws the marker is the
  // fourth number, found when draws is 3. The search gives up beyond three times the list size and
  // returns -1, which matches no expected count.
  for (int draws = 0; draws <= 3 * listSize; ++draws) {
    if (engine::Random::Range(0, 1 << 30) == next) return draws;
  }
  return -1;
}

TEST(ListHelperTest, ShuffleVisitsTheGivenNumberOfPositions) {
  struct Case {
    int shuffleCount;
    int draws;
  };
  // For nine elements, a negative count means all positions, and a count past the end is held to
  // nine.
  const Case kCases[] = {{0, 0}, {3, 3}, {-1, 9}, {-7, 9}, {50, 9}};
  for (const auto& c : kCases) EXPECT_EQ(DrawsMadeBy(9, c.shuffleCount), c.draws) << c.shuffleCount;
}

TEST(ListHelperTest, ShuffleWithZeroLeavesTheListAndAnyCountKeepsItsElements) {
  auto list = Iota(12);
  ListHelper::Shuffle(list, 0);
  EXPECT_EQ(list, Iota(12));
  ListHelper::Shuffle(list, -1);
  auto sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Iota(12));
  std::vector<int> empty;
  ListHelper::Shuffle(empty, -1);
  EXPECT_TRUE(empty.empty());
}

TEST(ListHelperTest, ShuffleSwapsWithAnyPositionNotFisherYates) {
  // Swapping each of three positions with any of the three gives 27 equally
  // likely paths, 4 of which end in the original order (4/27 = 0.148); an
  // unbiased shuffle would give 1/6 = 0.167.
  constexpr int kRuns = 27000;
  // A fixed seed makes the count the same on each run, so the statistical check cannot fail by
  // chance.
  engine::Random::Seed(2024);
  int unchanged = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto list = Iota(3);
    ListHelper::Shuffle(list, -1);
    unchanged += list == Iota(3);
  }
  // The expected count is 27000 * 4 / 27 = 4000, and an unbiased shuffle would give about 4500.
  // The margin of 300 is wide enough for random spread and still keeps the two apart.
  EXPECT_NEAR(unchanged, kRuns * 4 / 27, 300);
}

TEST(ListHelperTest, RemoveAllDropsEveryEqualElement) {
  std::vector<std::string> owned = {"Card_1", "Table_3", "Card_1", "Card_2"};
  // Card_9 is not in the list and is passed over. Both copies of Card_1 go, and the rest keep
  // their order.
  ListHelper::RemoveAll(owned, {"Card_1", "Card_9"});
  EXPECT_EQ(owned, (std::vector<std::string>{"Table_3", "Card_2"}));
}

TEST(ListHelperTest, ToJsonJoinsEachRecordsObject) {
  EXPECT_EQ(ListHelper::ToJson(std::vector<records::Gift>{}), "[]");
  EXPECT_EQ(ListHelper::ToJson(std::vector<records::Gift>{{"money", 100}, {"jewelry", 2}}),
            "[{\"name\":\"money\",\"amount\":100}, {\"name\":\"jewelry\",\"amount\":2}]");
}

TEST(ListHelperTest, StringifyPutsTheSeparatorOnlyBetweenElements) {
  auto name = [](const std::string& s) { return s; };
  // The element type is spelled out because a braced list gives the compiler nothing to deduce it
  // from.
  EXPECT_EQ(ListHelper::Stringify<std::string>({"Card_1", "Table_3"}, name, ","), "Card_1,Table_3");
  EXPECT_EQ(ListHelper::Stringify<std::string>({"Card_1"}, name, ", "), "Card_1");
  EXPECT_EQ(ListHelper::Stringify<std::string>({}, name, ","), "");
}

TEST(ArrayHelperTest, ContainsComparesValues) {
  const std::array<float, 3> fees = {100.0f, 250.0f, 1000.0f};
  // The number sought may have another type than the elements: the int 250 equals the stored
  // 250.0f.
  EXPECT_TRUE(ArrayHelper::Contains(fees, 250));
  EXPECT_FALSE(ArrayHelper::Contains(fees, 251));
  const std::string products[] = {"Card_1", "Table_3"};
  EXPECT_TRUE(ArrayHelper::Contains(products, std::string("Table_3")));
  EXPECT_FALSE(ArrayHelper::Contains(std::vector<int>{}, 0));
}

TEST(ArrayHelperTest, StringifyJoinsWithOneSeparator) {
  auto name = [](const std::string& s) { return s; };
  // A plain array works here as well as a vector, and the function passed in turns each element
  // into text.
  const std::string products[] = {"Card_1", "Table_3"};
  EXPECT_EQ(ArrayHelper::Stringify(products, name, ","), "Card_1,Table_3");
  EXPECT_EQ(ArrayHelper::Stringify(std::vector<std::string>{}, name, ","), "");
  auto decimal = [](const int& n) { return std::to_string(n); };
  EXPECT_EQ(ArrayHelper::Stringify(std::vector<int>{1, 2, 3}, decimal, " | "), "1 | 2 | 3");
}

}  // namespace
