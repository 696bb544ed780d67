// Finding projects in a hand and settling which team keeps them.
#include <gtest/gtest.h>

#include "rules/Projects.h"
#include "tests/rules/CardText.h"

using namespace rules;
using rules_test::H;
using rules_test::Text;

// Each row runs one hand through FindProjects, which has one slot per project type. Four of a kind
// is claimed before runs: with four Aces under Hokom, CA leaves its run and CK CQ CJ CT is only a
// 50. A run too long for its slot keeps its lowest cards, so DT D9 D8 D7 shrinks to the Sara D9 D8
// D7 once BA BK BQ BJ has the 50.
TEST(Projects, FoundInAHand) {
  struct Case {
    const char* name;
    GameType type;
    CardType trump;
    const char* hand;
    const char* found[kProjectTypeCount];  // P_400, P_100, P_50, Sara, Blot
  } cases[] = {
      {"run of five takes it all",
       GameType::San,
       CardType::Bastoni,
       "CA CK CQ CJ CT S7 B9 D8",
       {"", "CA CK CQ CJ CT", "", "", ""}},
      {"run of six keeps its five lowest",
       GameType::San,
       CardType::Bastoni,
       "SA SK SQ SJ ST S9 B7 D7",
       {"", "SK SQ SJ ST S9", "", "", ""}},
      {"four Kings are 400 under San",
       GameType::San,
       CardType::Bastoni,
       "BK CK SK DK B7 C8 S9 DT",
       {"BK CK SK DK", "", "", "", ""}},
      {"four Kings are 100 under Hokom",
       GameType::Hokom,
       CardType::Bastoni,
       "BK CK SK DK B7 C8 S9 DT",
       {"", "BK CK SK DK", "", "", ""}},
      {"four Aces replace the run and leave a 50",
       GameType::Hokom,
       CardType::Spade,
       "CA CK CQ CJ CT BA SA DA",
       {"", "BA CA SA DA", "CK CQ CJ CT", "", ""}},
      {"four nines are nothing",
       GameType::San,
       CardType::Bastoni,
       "B9 C9 S9 D9 B7 C7 SA DK",
       {"", "", "", "", ""}},
      {"two runs of four give a 50 and a Sara",
       GameType::San,
       CardType::Bastoni,
       "BA BK BQ BJ D9 D8 D7 DT",
       {"", "", "BA BK BQ BJ", "D9 D8 D7", ""}},
      {"the higher of two runs is taken",
       GameType::San,
       CardType::Bastoni,
       "B9 B8 B7 CK CQ CJ SA DA",
       {"", "", "", "CK CQ CJ", ""}},
      {"Blot needs Hokom and may share a run",
       GameType::Hokom,
       CardType::Coppe,
       "CA CK CQ B7 S8 D9 DJ ST",
       {"", "", "", "CA CK CQ", "CK CQ"}},
      {"no Blot under San",
       GameType::San,
       CardType::Coppe,
       "CK CQ B7 S8 D9 DJ ST BA",
       {"", "", "", "", ""}},
  };
  for (auto& c : cases) {
    HandProjects found = FindProjects(H(c.hand), c.type, c.trump);
    // All the types are compared, not just the expected one, so a project that lands in the wrong
    // slot or is found twice fails the row. Both texts come from a Hand, so the order in which a
    // row writes its cards has no effect.
    for (int t = 0; t < kProjectTypeCount; ++t)
      EXPECT_EQ(Text(found[t]), Text(H(c.found[t]))) << c.name << ", type " << t;
  }
}

TEST(Projects, ValuesAndStrength) {
  // The low five bits, one for each project type.
  const ProjectTypes all = 0x1F;
  // Only the sum is fixed here: two Hokom values changed by opposite amounts would still give 19.
  EXPECT_EQ(ProjectsValue(all, GameType::Hokom), 19);
  EXPECT_EQ(ProjectsValue(TypeBit(ProjectType::P_400) | TypeBit(ProjectType::Sara), GameType::San),
            44);
  // Ashkal follows San, where a Blot is worth nothing even when its bit is set.
  EXPECT_EQ(ProjectValue(ProjectType::Blot, GameType::Ashkal), 0);
  EXPECT_EQ(StrongestProject(TypeBit(ProjectType::Sara) | TypeBit(ProjectType::Blot)),
            ProjectType::Sara);
  // Spade and Bastoni hold the same four ranks, so neither count nor rank decides, and the tie
  // must go to Bastoni.
  EXPECT_EQ(DominantSuit(H("SA SK SQ S7 BA BK BQ B7 DA")), CardType::Bastoni);
}

namespace {
// Seats declare one project each: the hand's cards of that type.
std::array<SeatProjects, kSeatCount> Declared(const std::array<const char*, kSeatCount>& hands,
                                              GameType type) {
  // Starts with nothing declared, which is how a seat with a null hand stays. The null check is
  // needed because H takes a std::string, and building one from a null pointer is undefined.
  std::array<SeatProjects, kSeatCount> seats{};
  for (int s = 0; s < kSeatCount; ++s)
    if (hands[s]) seats[s].DeclareAll(FindProjects(H(hands[s]), type, CardType::Denari));
  return seats;
}
}  // namespace

// Seats 0 and 2 play against 1 and 3. The type is compared first, then the cards: a run from the
// King beats one from the Queen. In both tied rows the dealer is one of the two tied seats and
// wins, seat 1 in the first and seat 0 in the second.
TEST(Projects, OnlyOneTeamKeepsItsProjects) {
  struct Case {
    const char* name;
    std::array<const char*, kSeatCount> hands;  // seat 0 holds the contract
    int dealer;
    // Bit masks of the types each team keeps; 0 means that the team lost all it declared or
    // declared nothing.
    ProjectTypes sheria, other;
  } cases[] = {
      {"the higher Sara wins and the other team loses all",
       {"CK CQ CJ", "SQ SJ ST", nullptr, nullptr},
       0,
       TypeBit(ProjectType::Sara),
       0},
      {"the stronger type wins without a look at the cards",
       {"C9 C8 C7", "SQ SJ ST S9", nullptr, nullptr},
       0,
       0,
       TypeBit(ProjectType::P_50)},
      {"equal Saras go to the seat nearer after the dealer",
       {"CK CQ CJ", "SK SQ SJ", nullptr, nullptr},
       1,
       0,
       TypeBit(ProjectType::Sara)},
      {"the dealer wins every tie",
       {"CK CQ CJ", "SK SQ SJ", nullptr, nullptr},
       0,
       TypeBit(ProjectType::Sara),
       0},
      {"one team alone keeps everything",
       {nullptr, "SK SQ SJ", nullptr, "BA BK BQ BJ"},
       0,
       0,
       TypeBit(ProjectType::Sara) | TypeBit(ProjectType::P_50)},
      {"a Sara beats a lone Blot",
       {"DK DQ", "SK SQ SJ", nullptr, nullptr},
       0,
       0,
       TypeBit(ProjectType::Sara)},
  };
  for (auto& c : cases) {
    // Built anew for each row, because CompareProjects changes the declarations it is given.
    auto seats = Declared(c.hands, GameType::Hokom);
    ProjectOutcome out = CompareProjects(seats, 0, c.dealer);
    EXPECT_EQ(out.sheriaTypes, c.sheria) << c.name;
    EXPECT_EQ(out.otherTypes, c.other) << c.name;
  }
}

// A team's result is a mask with one bit per type, so it cannot hold two Saras; the partners' runs
// are compared and the weaker one is dropped.
TEST(Projects, PartnersKeepTheStrongerOfOneType) {
  auto seats = Declared({"C9 C8 C7", nullptr, "SK SQ SJ", nullptr}, GameType::San);
  ProjectOutcome out = CompareProjects(seats, 0, 0);
  EXPECT_EQ(out.sheriaTypes, TypeBit(ProjectType::Sara));
  // The opponents declare nothing, so the only comparison recorded is the one between the
  // partners. The assertion stops the test before an empty list is indexed.
  ASSERT_EQ(out.comparisons.size(), 1u);
  EXPECT_EQ(out.comparisons[0].winner, 2);
  EXPECT_EQ(seats[0].registeredCount, 0);  // the weaker partner's declaration goes
  EXPECT_EQ(seats[2].registeredCount, 1);
}
