// The open-hand solver against a plain minimax over the rules' own tricks and legal cards.
#include <gtest/gtest.h>

#include "computer/DoubleDummy.h"
#include "rules/LegalCards.h"
#include "rules/Random.h"
#include "rules/Scoring.h"
#include "tests/rules/CardText.h"

using namespace rules;
using computer::OpenDeal;
using rules_test::H;

namespace {

// Every line of play, no pruning: what `team` takes from here on.
int Minimax(OpenDeal d, int team) {
  const Contract& c = d.contract;
  const Hand legal = LegalCards(d.hands[d.toPlay], d.trick, d.toPlay, c);
  // The seat to play has run out of cards, which happens only between tricks, so every point is
  // already in some caller's `gained`.
  if (legal.Empty()) return 0;
  const bool ours = TeamOf(d.toPlay) == team;
  // Both starting values lie outside what a line of play can yield, so the first legal card always
  // replaces them.
  int best = ours ? -1 : 1000;
  for (CardId card : legal) {
    OpenDeal next = d;
    next.hands[d.toPlay].Remove(card);
    next.trick.Add(card, d.toPlay, c.type, c.trump);
    next.toPlay = SeatWrap(d.toPlay + 1);
    int gained = 0;
    if (next.trick.Full()) {
      const int winner = next.trick.Winner(c.type, c.trump);
      // The winner's bonus for the last trick is due only when the card just played emptied all
      // four hands.
      const bool last = (next.hands[0] | next.hands[1] | next.hands[2] | next.hands[3]).Empty();
      if (TeamOf(winner) == team)
        gained = next.trick.Points(c.type, c.trump) + (last ? kLastTrickBonus : 0);
      next.trick = Trick();
      next.toPlay = winner;
    }
    // Points count for `team` alone, whoever is to play, so the two sides share one value that one
    // raises and the other lowers.
    const int value = gained + Minimax(next, team);
    best = ours ? std::max(best, value) : std::min(best, value);
  }
  return best;
}

// A random position: `tricks` tricks left, `inTrick` cards of the open one already played.
OpenDeal RandomPosition(SeededStream& stream, int tricks, int inTrick, const Contract& c) {
  CardId deck[kCardCount];
  for (int i = 0; i < kCardCount; ++i) deck[i] = static_cast<CardId>(i);
  // A Fisher-Yates shuffle: the upper bound of Range is exclusive, so i + 1 lets a card stay where
  // it is.
  for (int i = kCardCount - 1; i > 0; --i) std::swap(deck[i], deck[stream.Range(0, i + 1)]);
  OpenDeal d;
  d.contract = c;
  int next = 0;
  for (int s = 0; s < kSeatCount; ++s)
    for (int k = 0; k < tricks; ++k) d.hands[s].Add(deck[next++]);
  d.toPlay = stream.Range(0, kSeatCount);
  // `inTrick` must stay below four, because a full trick is not cleared here. Playing only legal
  // cards keeps the position reachable. With 3 tricks and 2 cards played, two seats end with 2
  // cards and two with 3.
  for (int i = 0; i < inTrick; ++i) {
    const Hand legal = LegalCards(d.hands[d.toPlay], d.trick, d.toPlay, c);
    CardId card = legal.First();
    d.hands[d.toPlay].Remove(card);
    d.trick.Add(card, d.toPlay, c.type, c.trump);
    d.toPlay = SeatWrap(d.toPlay + 1);
  }
  return d;
}

Contract Hokom(CardType trump, bool locked = false) {
  Contract c;
  c.type = GameType::Hokom;
  c.trump = trump;
  c.holder = 0;
  c.confirmed = true;
  // A lock comes together with a double, so the locked contract also carries factor 2.
  if (locked) {
    c.doubleFactor = 2;
    c.lock = HokomOpenLockedState::Locked;
  }
  return c;
}

Contract San() {
  Contract c;
  c.type = GameType::San;
  c.holder = 0;
  return c;
}

}  // namespace

TEST(DoubleDummy, MatchesPlainMinimax) {
  struct Case {
    const char* name;
    Contract contract;
  } cases[] = {
      {"Hokom", Hokom(CardType::Denari)},
      {"San", San()},
      {"locked Hokom", Hokom(CardType::Coppe, true)},
  };
  SeededStream stream(11);
  computer::DoubleDummy dd(2);  // a small table: positions keep displacing each other
  for (const Case& k : cases) {
    for (int i = 0; i < 60; ++i) {
      // Even positions have 3 tricks and ask for team 0, odd ones have 4 and ask for team 1.
      // Position 5, for example, has 4 tricks left, 1 card in the open trick and team 1.
      const int tricks = 3 + i % 2, inTrick = i % 4;
      const OpenDeal d = RandomPosition(stream, tricks, inTrick, k.contract);
      const int team = i % 2;
      const int value = Minimax(d, team);
      EXPECT_EQ(dd.Solve(d, team), value) << k.name << " position " << i;
      // Searches of one deal that share the table stop at the first bound missed.
      EXPECT_EQ(dd.ReachesHowMany(d, team, {value - 5, value, value + 1, value + 10}), 2)
          << k.name << " position " << i;
      std::array<int, kCardCount> values{};
      const Hand moves = dd.SolveEach(d, team, values);
      EXPECT_EQ(moves, LegalCards(d.hands[d.toPlay], d.trick, d.toPlay, k.contract));
      for (CardId card : moves) {
        OpenDeal after = d;
        after.hands[d.toPlay].Remove(card);
        after.trick.Add(card, d.toPlay, k.contract.type, k.contract.trump);
        after.toPlay = SeatWrap(d.toPlay + 1);
        // A full trick is left out because Minimax expects an open one: it would add a fifth card
        // and never credit the finished trick's points.
        if (!after.trick.Full()) EXPECT_EQ(values[card], Minimax(after, team)) << k.name << i;
      }
    }
  }
}
