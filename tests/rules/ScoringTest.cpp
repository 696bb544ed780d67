// Round scores in bonts, the match end, and the bidding rules that read the totals.
#include <gtest/gtest.h>

#include <vector>

#include "rules/Contract.h"
#include "rules/Match.h"
#include "rules/Scoring.h"

using namespace rules;

// Every row is scored with each of the four seats as holder. Under Hokom the contract team's
// points are turned into bonts and the other team gets the rest of 16: 76 rounds up to 8 and
// leaves 8, although the other side's 86 would round to 9 by itself. A final 5 rounds down, so 95
// is 9. San shares out 26 in the same way: 66 counts as 7 tens, doubled to 14, and leaves 12.
TEST(Scoring, RoundScoresOfTheContractTeam) {
  using G = GameType;
  struct Case {
    const char* name;
    GameType type;
    int sheriaPoints;  // card points of the contract team, the last trick's 10 included
    // Projects are added to these shares, so Hokom 100 with a Sara is 10 + 2. A failed contract
    // gives the other team the full 16 or 26 and the projects of both sides: 26 + 4 + 10 for San
    // 64.
    int sheriaScore, otherScore;
    // From 2 up the winner takes all: its own score is multiplied and the loser gets 0, so 10 to 6
    // becomes 20 to 0, and a failed tripled Hokom is 16 * 3 = 48. Factor 5 is a flat 152 instead,
    // enough to end a match from any total.
    int doubleFactor = 1;
    ProjectTypes sheriaProjects = 0, otherProjects = 0;
    // The last trick carries 10 points without any card of value. A team whose 10 points are just
    // that bonus still counts as swept, which is why Hokom 10 scores 0 to 25.
    bool sheriaTookLastTrick = true;
  } cases[] = {
      {"Hokom 95 makes it 9 to 7", G::Hokom, 95, 9, 7},
      {"Hokom 81: equal totals make it", G::Hokom, 81, 8, 8},
      {"Hokom 75 fails", G::Hokom, 75, 0, 16},
      {"Hokom 76: the 6 rounds up", G::Hokom, 76, 8, 8},
      {"San 65: a 5 is one bont", G::San, 65, 13, 13},
      {"San 64 fails with both teams' projects", G::San, 64, 0, 26 + 4 + 10, 1,
       TypeBit(ProjectType::Sara), TypeBit(ProjectType::P_50)},
      {"Ashkal scores as San", G::Ashkal, 66, 14, 12},
      {"Hokom 100 with a Sara", G::Hokom, 100, 12, 6, 1, TypeBit(ProjectType::Sara)},
      {"a failing contract hands its projects over", G::Hokom, 60, 0, 18, 1,
       TypeBit(ProjectType::Sara)},
      {"doubled Hokom made 10 to 6", G::Hokom, 100, 20, 0, 2},
      {"tripled Hokom failed", G::Hokom, 70, 0, 48, 3},
      {"San sweep is 44 whatever the double", G::San, 130, 44, 0, 4, 0,
       TypeBit(ProjectType::P_400)},
      {"Hokom sweep", G::Hokom, 162, 25, 0},
      {"a team with only worthless tricks is swept", G::Hokom, 10, 0, 25, 1, 0, 0, true},
      {"whole-match double", G::Hokom, 95, 152, 0, 5},
      {"whole-match double lost", G::Hokom, 70, 0, 152, 5},
      {"doubled equal scores go to the contract team", G::Hokom, 81, 16, 0, 2},
      {"whole-match double with equal scores", G::Hokom, 81, 152, 0, 5},
  };
  for (auto& c : cases) {
    // Scores are stored by team, so trying all holders catches code that takes the contract side
    // to be team 0.
    for (int sheria = 0; sheria < kSeatCount; ++sheria) {
      RoundInput in;
      in.contract = c.type;
      in.sheria = sheria;
      in.doubleFactor = c.doubleFactor;
      // San cards add up to 30 a suit, 120 in all; the trump Jack and 9 raise that to 152 under
      // Hokom. The last trick adds 10 to either.
      const int total = c.type == G::Hokom ? 162 : 130;
      in.seatPoints[sheria] = c.sheriaPoints;
      // The next seat is an opponent for any holder: after seat 3 it wraps to seat 0.
      in.seatPoints[SeatWrap(sheria + 1)] = total - c.sheriaPoints;
      in.lastWinner = c.sheriaTookLastTrick ? sheria : SeatWrap(sheria + 1);
      in.sheriaProjects = c.sheriaProjects;
      in.otherProjects = c.otherProjects;
      RoundScore s = ScoreRound(in);
      EXPECT_EQ(s.score[TeamOf(sheria)], c.sheriaScore) << c.name << ", holder " << sheria;
      EXPECT_EQ(s.score[1 - TeamOf(sheria)], c.otherScore) << c.name << ", holder " << sheria;
    }
  }
}

TEST(Match, EndsAfterTheRoundThatReaches150) {
  Match m;
  m.AddRound({140, 130});
  EXPECT_FALSE(m.Over());
  m.AddRound({9, 21});
  EXPECT_TRUE(m.Over());
  EXPECT_EQ(m.Winner(), 1);  // 149 to 151
  // Five steps round four seats pass the wrap and end one seat beyond the first dealer.
  Match dealer;
  for (int i = 0; i < 5; ++i) dealer.NextDealer();
  EXPECT_EQ(dealer.Dealer(), 1);
}

// Doubling opens only when the holder's team is above 100 and the other team is not. Exactly 100
// is not above, so 101 to 100 is open.
TEST(Contract, NoTrumpDoublingNeedsTheHolderAbove100) {
  struct Case {
    std::array<int, 2> totals;  // the holder is seat 0, team 0
    bool open;
  } cases[] = {{{120, 90}, true},
               {{120, 110}, false},
               {{90, 80}, false},
               {{90, 120}, false},
               {{101, 100}, true}};
  for (auto& c : cases) {
    Contract contract;
    contract.type = GameType::San;
    contract.holder = 0;
    EXPECT_EQ(SanDoubleOpen(contract, c.totals), c.open) << c.totals[0] << " to " << c.totals[1];
  }
  // These totals opened the doubling in the first row, but here no San is held.
  EXPECT_FALSE(SanDoubleOpen(Contract{}, {120, 90}));
}

TEST(Contract, BidsTheMenuOffers) {
  Contract open;
  Contract hokom;
  hokom.type = GameType::Hokom;
  hokom.holder = 1;
  struct Case {
    const char* name;
    GameType bid;
    int seat, dealer, draw;
    // A reference, so both contracts must be filled in before the table and outlive it.
    const Contract& contract;
    bool allowed;
  } cases[] = {
      {"Hokom while nothing is held", GameType::Hokom, 1, 0, 1, open, true},
      {"no Hokom over another seat's", GameType::Hokom, 2, 0, 1, hokom, false},
      {"the holder may bid Hokom again", GameType::Hokom, 1, 0, 2, hokom, true},
      {"Ashkal for the dealer", GameType::Ashkal, 0, 0, 1, open, true},
      {"Ashkal for the seat before the dealer", GameType::Ashkal, 3, 0, 1, open, true},
      {"no Ashkal for the others", GameType::Ashkal, 1, 0, 1, open, false},
      {"the holder of a Hokom may not pass in the second circuit", GameType::Bas, 1, 0, 2, hokom,
       false},
      {"the holder may pass in the first", GameType::Bas, 1, 0, 1, hokom, true},
      {"San always", GameType::San, 2, 0, 2, hokom, true},
  };
  for (auto& c : cases)
    EXPECT_EQ(MayBid(c.bid, c.seat, c.dealer, c.draw, c.contract), c.allowed) << c.name;
}
