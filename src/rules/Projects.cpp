/*
 * Finds the projects in a hand, holds what a seat has declared and settles which declarations
 * count. FindProjects goes through the types in index order on a shrinking set of cards, and
 * SeatProjects::DeclareAll stores the result. CompareProjects then reads and edits the four seats'
 * lists, first between partners and then between teams. A type's index is also its strength, the
 * lower the stronger, and a lower rank number is likewise a higher card. Both orders are relied on
 * throughout.
 */
#include "rules/Projects.h"

#include <algorithm>

namespace rules {
namespace {
constexpr int kSaraLength = 3;
constexpr int kP50Length = 4;
constexpr int kP100Length = 5;
constexpr int kFourOfAKind = 4;
constexpr int kGroupRankCount = 5;  // Aces, Kings, Queens, Jacks and 10s, in this order
// Both tables are indexed by the type's number, so they must keep the order of ProjectType. A 0
// marks a type that scores nothing in that contract.
constexpr int kHokomValues[kProjectTypeCount] = {0, 10, 5, 2, 2};
constexpr int kNoTrumpValues[kProjectTypeCount] = {40, 20, 10, 4, 0};

// Ranks are tried from the Aces down, so a hand with four Aces and four 10s yields the Aces. Ranks
// past the 10s are not looked at.
Hand FirstGroupOfFour(Hand cards) {
  for (int rank = 0; rank < kGroupRankCount; ++rank) {
    Hand group;
    for (int s = 0; s < kSuitCount; ++s) {
      CardId c = MakeCard(static_cast<CardType>(s), static_cast<CardValue>(rank));
      if (cards.Has(c)) group.Add(c);
    }
    if (group.Count() == kFourOfAKind) return group;
  }
  return {};
}

// The `length` lowest cards of a run (its top card is the lowest rank number).
Hand LowestPart(Hand run, int length) {
  Hand kept;
  // Cards come highest first, so the surplus is skipped from the top: a run of five cut to three
  // skips two cards and keeps the last three.
  int skip = run.Count() - length;
  for (CardId c : run)
    if (skip-- <= 0) kept.Add(c);
  return kept;
}

// Among the runs of at least `length`, the lowest `length` cards of the run whose kept
// part has the highest top card (ties to the earlier suit).
Hand LowestOfBestRun(Hand cards, int length) {
  Hand best;
  for (Hand run : Runs(cards, length)) {
    Hand kept = LowestPart(run, length);
    // The kept parts are compared, not the whole runs. For length 3, ranks 0-4 keep 2-4 and ranks
    // 1-3 stay whole, so the second run wins with top 1 against 2. The strict comparison leaves
    // ties with the earlier suit.
    if (best.Empty() || TopRank(kept) < TopRank(best)) best = kept;
  }
  return best;
}
}  // namespace

std::vector<Hand> Runs(Hand cards, int min) {
  std::vector<Hand> runs;
  for (int s = 0; s < kSuitCount; ++s) {
    Hand run;
    int last = -2;
    for (CardId c : cards.OfSuit(static_cast<CardType>(s))) {
      // A gap in the ranks closes the run. Ranks 0, 1, 2, 4, 5 with a minimum of 3 give the run
      // 0-2, and 4-5 is dropped as too short.
      if (!run.Empty() && RankNumber(c) != last + 1) {
        if (run.Count() >= min) runs.push_back(run);
        run = {};
      }
      run.Add(c);
      last = RankNumber(c);
    }
    // No gap follows the last run of a suit, so it has to be stored here.
    if (!run.Empty() && run.Count() >= min) runs.push_back(run);
  }
  return runs;
}

Hand FindProject(Hand cards, ProjectType type, GameType contract, CardType trump, Hand hand) {
  const bool hokom = contract == GameType::Hokom;
  switch (type) {
    case ProjectType::P_400:
      return NoTrump(contract) ? FirstGroupOfFour(cards) : Hand();
    case ProjectType::P_100:
      // Under Hokom four of a kind counts as a P_100 and is preferred to a run of five. Under
      // other contracts the type is a run only.
      if (hokom) {
        Hand group = FirstGroupOfFour(cards);
        if (!group.Empty()) return group;
      }
      return LowestOfBestRun(cards, kP100Length);
    case ProjectType::P_50:
      return LowestOfBestRun(cards, kP50Length);
    case ProjectType::Sara:
      return LowestOfBestRun(cards, kSaraLength);
    case ProjectType::Blot: {
      CardId king = MakeCard(trump, CardValue::King), queen = MakeCard(trump, CardValue::Queen);
      // The test uses the whole hand, because an earlier project may already have taken the King
      // or Queen out of `cards`.
      if (!hokom || !hand.Has(king) || !hand.Has(queen)) return {};
      Hand blot;
      blot.Add(king);
      blot.Add(queen);
      return blot;
    }
  }
  return {};
}

HandProjects FindProjects(Hand hand, GameType contract, CardType trump) {
  HandProjects found{};
  Hand rest = hand;
  for (int t = 0; t < kProjectTypeCount; ++t) {
    found[t] = FindProject(rest, static_cast<ProjectType>(t), contract, trump, hand);
    // Cards used by one type are gone for the later ones. From a full suit, ranks 0-7, P_100 takes
    // 3-7 and the remaining 0-2 still make a Sara.
    rest = rest - found[t];
  }
  return found;
}

int ProjectValue(ProjectType type, GameType contract) {
  int t = static_cast<int>(type);
  if (t < 0 || t >= kProjectTypeCount) return 0;
  return contract == GameType::Hokom ? kHokomValues[t] : kNoTrumpValues[t];
}

// Adds the value of each set bit: bits 1 and 3 under no-trump give 20 + 4 = 24.
int ProjectsValue(ProjectTypes types, GameType contract) {
  int sum = 0;
  for (int t = 0; t < kProjectTypeCount; ++t)
    if (types & (1u << t)) sum += ProjectValue(static_cast<ProjectType>(t), contract);
  return sum;
}

ProjectType StrongestProject(ProjectTypes types) {
  for (int t = 0; t < kProjectTypeCount; ++t)
    if (types & (1u << t)) return static_cast<ProjectType>(t);
  return ProjectType::Blot;
}

// The search stops at registeredCount, since slots beyond it may still hold types that were
// removed.
bool SeatProjects::Registered(ProjectType type) const {
  return std::find(registered.begin(), registered.begin() + registeredCount, type) !=
         registered.begin() + registeredCount;
}

// Ignoring duplicates keeps the count within the array, which has one slot per type.
void SeatProjects::Register(ProjectType type) {
  if (!Registered(type)) registered[registeredCount++] = type;
}

void SeatProjects::Unregister(ProjectType type) {
  auto end = registered.begin() + registeredCount;
  auto it = std::find(registered.begin(), end, type);
  if (it == end) return;
  // Later entries move down one place, which preserves the declaration order. The cards of the
  // removed type stay in `cards`.
  std::copy(it + 1, end, it);
  --registeredCount;
}

void SeatProjects::DeclareAll(const HandProjects& found) {
  cards = found;
  // Earlier declarations are dropped, and the new order is the order of the types.
  registeredCount = 0;
  for (int t = 0; t < kProjectTypeCount; ++t)
    if (!found[t].Empty()) Register(static_cast<ProjectType>(t));
}

namespace {
struct TeamEntry {
  Hand cards;
  // -1 means that no seat of the team holds this type.
  int owner = -1;
};
using TeamMap = std::array<TeamEntry, kProjectTypeCount>;

ProjectTypes TypesOf(const TeamMap& map) {
  ProjectTypes types = 0;
  for (int t = 0; t < kProjectTypeCount; ++t)
    if (map[t].owner >= 0) types |= 1u << t;
  return types;
}

// Returns a reference to one of its two arguments and records the comparison, so `shown` grows in
// the order the comparisons are made.
const TeamEntry& Stronger(const TeamEntry& p1, const TeamEntry& p2, int dealer,
                          std::vector<ProjectComparison>& shown) {
  const TeamEntry& winner =
      FirstProjectWins(p1.cards, p1.owner, p2.cards, p2.owner, dealer) ? p1 : p2;
  shown.push_back({TopRank(p1.cards) == TopRank(p2.cards), winner.owner, winner.cards});
  return winner;
}
}  // namespace

bool FirstProjectWins(Hand p1, int owner1, Hand p2, int owner2, int dealer) {
  const int top1 = TopRank(p1), top2 = TopRank(p2);
  if (top1 != top2) return top1 < top2;
  // Distances are counted from the dealer: with dealer 2, seat 3 is at 1 and seat 0 at 2, so seat
  // 3 wins equal tops.
  return SeatWrap(owner1 - dealer) < SeatWrap(owner2 - dealer);
}

ProjectOutcome CompareProjects(std::array<SeatProjects, kSeatCount>& seats, int sheria,
                               int dealer) {
  ProjectOutcome outcome;
  TeamMap sheriaMap{}, otherMap{};
  // With no sheria seat (negative) every seat falls in the other group, and the team comparison
  // below is not reached.
  auto sheriaTeam = [sheria](int seat) { return sheria >= 0 && TeamOf(seat) == TeamOf(sheria); };
  for (int seat = 0; seat < kSeatCount; ++seat) {
    // A copy: a lost comparison removes the type from this very list.
    const SeatProjects declared = seats[seat];
    for (int i = 0; i < declared.registeredCount; ++i) {
      ProjectType type = declared.registered[i];
      int t = static_cast<int>(type);
      if (seats[seat].cards[t].Empty()) continue;
      TeamEntry mine{seats[seat].cards[t], seat};
      TeamEntry& entry = (sheriaTeam(seat) ? sheriaMap : otherMap)[t];
      // The first seat with a type takes the entry unopposed, without a recorded comparison.
      if (entry.owner < 0) {
        entry = mine;
        continue;
      }
      TeamEntry winner = Stronger(entry, mine, dealer, outcome.comparisons);
      if (winner.owner == seat)
        seats[PartnerOf(seat)].Unregister(type);
      else
        seats[seat].Unregister(type);
      entry = winner;
    }
  }
  ProjectTypes sheriaTypes = TypesOf(sheriaMap), otherTypes = TypesOf(otherMap);
  // A team without opposition keeps its types, and nothing is compared.
  if (sheriaTypes && otherTypes) {
    ProjectType sheriaBest = StrongestProject(sheriaTypes);
    ProjectType otherBest = StrongestProject(otherTypes);
    bool sheriaWins;
    // Different types are decided by their order alone. Only equal types go through Stronger and
    // add a comparison.
    if (sheriaBest != otherBest) {
      sheriaWins = sheriaBest < otherBest;
    } else {
      int t = static_cast<int>(sheriaBest);
      sheriaWins = Stronger(sheriaMap[t], otherMap[t], dealer, outcome.comparisons).owner ==
                   sheriaMap[t].owner;
    }
    // The losing team's lists are emptied by their count, while their cards remain stored.
    for (int seat = 0; seat < kSeatCount; ++seat)
      if (sheriaTeam(seat) != sheriaWins) seats[seat].registeredCount = 0;
    (sheriaWins ? otherTypes : sheriaTypes) = 0;
  }
  outcome.sheriaTypes = sheriaTypes;
  outcome.otherTypes = otherTypes;
  // Owners are copied for the losing team too, so an owner counts only where the team's type set
  // has the bit.
  for (int t = 0; t < kProjectTypeCount; ++t) {
    outcome.sheriaOwners[t] = static_cast<int8_t>(sheriaMap[t].owner);
    outcome.otherOwners[t] = static_cast<int8_t>(otherMap[t].owner);
  }
  return outcome;
}

}  // namespace rules
