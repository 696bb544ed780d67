/*
 * Finds how many points a team can still take when all four hands are open and both sides play
 * their best. Load turns a deal into bit masks and replays its open trick; Search then plays and
 * takes back cards on that shared state, remembering bounds for positions at the start of a trick.
 * The public calls differ only in the bounds they ask Search about: Exact closes in on the value,
 * the Reaches calls test given bounds, and EachCard repeats the question after each legal card.
 * Load leaves nodes_ alone, so the node count runs on from one search to the next.
 */
#include "computer/DoubleDummy.h"

#include <algorithm>
#include <bit>

namespace computer {
using namespace rules;

namespace {
// A hand is one 32-bit mask with eight bits for each suit. Card 19 is in suit 19 / 8 = 2, whose
// bits are 16 to 23.
constexpr uint32_t kSuitMask = 0xFFu;

// Where the null-window searches start closing in on a value.
constexpr int kFirstGuess = 60;

uint32_t SuitBits(int suit) {
  return kSuitMask << (suit * kDeckRankCount);
}
int SuitNumber(int card) {
  return card / kDeckRankCount;
}
uint32_t Bit(int card) {
  return 1u << card;
}
}  // namespace

// The table has 2^tableBits entries of 12 bytes, so 20 bits take 12 MiB. tableBits must be at
// least 1, because Search shifts a 64-bit value by 64 - tableBits_.
DoubleDummy::DoubleDummy(int tableBits) : table_(size_t{1} << tableBits), tableBits_(tableBits) {
  static_assert(sizeof(Entry) == 12);
}

void DoubleDummy::Load(const OpenDeal& deal, int team) {
  const Contract& c = deal.contract;
  // Without trumps this is -1, which no suit number equals, so the trump tests fail by themselves.
  trump_ = c.type == GameType::Hokom ? static_cast<int>(c.trump) : -1;
  lockedLead_ = c.LockedLead();
  lockSuit_ = static_cast<int>(c.trump);
  for (int card = 0; card < kCardCount; ++card)
    points_[card] = static_cast<uint8_t>(c.Points(static_cast<CardId>(card)));
  // Twins are cards of one suit with equal points, the card itself included. Beats compares points
  // only, so twins lead to the same result and one of them is enough to search.
  for (int card = 0; card < kCardCount; ++card) {
    twins_[card] = 0;
    for (int other = 0; other < kCardCount; ++other)
      if (SuitNumber(other) == SuitNumber(card) && points_[other] == points_[card])
        twins_[card] |= Bit(other);
  }
  for (int s = 0; s < kSeatCount; ++s) hands_[s] = deal.hands[s].Bits();
  count_ = 0;
  trickPoints_ = 0;
  team_ = team;
  // Replaying the open trick sets the led suit and the winning card as the rules do.
  for (int i = 0; i < deal.trick.Count(); ++i) {
    toPlay_ = deal.trick.SeatAt(i);
    // The card has already left the deal's hand; it is put back because Play takes it out again.
    hands_[toPlay_] |= Bit(deal.trick.CardAt(i));
    Play(deal.trick.CardAt(i));
  }
  toPlay_ = deal.toPlay;
  // A new deal: entries of earlier deals no longer count.
  if (++generation_ == 0) {
    // The generation number has wrapped around, so old entries could match a new deal by chance;
    // the table is emptied and counting restarts at 1.
    std::fill(table_.begin(), table_.end(), Entry{});
    generation_ = 1;
  }
}

uint32_t DoubleDummy::LegalFor(int seat) const {
  const uint32_t hand = hands_[seat];
  const uint32_t trumps = trump_ >= 0 ? hand & SuitBits(trump_) : 0;
  const int partner = PartnerOf(seat);
  if (count_ == 0) {
    // A locked suit may be led only from a hand that has nothing else.
    const uint32_t locked = hand & SuitBits(lockSuit_);
    if (lockedLead_ && (hand & ~locked)) return hand & ~locked;
    return hand;
  }
  const int winCard = trickCards_[winning_];
  const bool partnerWins = trickSeats_[winning_] == partner;
  const uint32_t suit = hand & SuitBits(led_);
  if (suit) {
    // Led trumps must beat an opponent's highest trump worth more than nothing. The
    // winning card is that trump: equal trump values are worth nothing.
    if (led_ == trump_ && !partnerWins && points_[winCard] > 0) {
      uint32_t over = 0;
      for (uint32_t m = suit; m; m &= m - 1) {
        const int c = std::countr_zero(m);
        if (points_[c] >= points_[winCard]) over |= Bit(c);
      }
      if (over) return over;
    }
    return suit;
  }
  // A seat without the led suit must trump while an opponent is winning, and must go over a trump
  // already there if it can. Against a trump worth 10, a hand with trumps worth 20 and 0 may play
  // only the 20; with just the 0 it may play any card.
  if (trump_ >= 0 && !partnerWins && trumps) {
    if (SuitNumber(winCard) != trump_) return trumps;
    uint32_t over = 0;
    for (uint32_t m = trumps; m; m &= m - 1) {
      const int c = std::countr_zero(m);
      if (points_[c] > points_[winCard]) over |= Bit(c);
    }
    if (over) return over;
  }
  return hand;
}

// Here winner is the card winning so far. Equal points do not beat it, so the earlier card stays
// ahead.
bool DoubleDummy::Beats(int card, int winner) const {
  return SuitNumber(card) == SuitNumber(winner) ? points_[card] > points_[winner]
                                                : SuitNumber(card) == trump_;
}

// The fourth card leaves count_ at 4 and the trick open; the caller scores it and resets the
// count.
void DoubleDummy::Play(int card) {
  hands_[toPlay_] &= ~Bit(card);
  trickCards_[count_] = static_cast<int8_t>(card);
  trickSeats_[count_] = static_cast<int8_t>(toPlay_);
  trickPoints_ += points_[card];
  if (count_ == 0) {
    led_ = SuitNumber(card);
    winning_ = 0;
  } else {
    if (Beats(card, trickCards_[winning_])) winning_ = count_;
  }
  ++count_;
  toPlay_ = SeatWrap(toPlay_ + 1);
}

// Takes back the last card played, so calls must mirror Play in reverse order. The winner is
// worked out again only when that card was winning; led_ can stay, as the next lead sets it.
void DoubleDummy::Unplay(int card) {
  --count_;
  toPlay_ = trickSeats_[count_];
  hands_[toPlay_] |= Bit(card);
  trickPoints_ -= points_[card];
  if (winning_ == count_) {
    winning_ = 0;
    for (int i = 1; i < count_; ++i)
      if (Beats(trickCards_[i], trickCards_[winning_])) winning_ = i;
  }
}

// One card of each group of equals, the likeliest best first: the remembered best card,
// then cheap winners, points given to a winning partner, low cards thrown to opponents.
int DoubleDummy::Ordered(uint32_t legal, int seat, int8_t first, int8_t* moves) const {
  int keys[kHandSize];
  int n = 0;
  const bool leading = count_ == 0;
  const int winCard = leading ? -1 : trickCards_[winning_];
  const bool partnerWins = !leading && trickSeats_[winning_] == PartnerOf(seat);
  uint32_t others = 0;
  for (int s = 0; s < kSeatCount; ++s)
    if (s != seat) others |= hands_[s];
  while (legal) {
    const int c = std::countr_zero(legal);
    // Drops the card's twins along with it, so each group gives one move.
    legal &= ~twins_[c];
    int key;
    if (c == first) {
      key = 1000;
    } else if (leading) {
      // A card no other hand can beat in its suit is a sure winner unless trumped.
      uint32_t higher = 0;
      for (uint32_t m = others & SuitBits(SuitNumber(c)); m; m &= m - 1)
        if (points_[std::countr_zero(m)] > points_[c]) higher |= Bit(std::countr_zero(m));
      key = (higher ? 100 : 200) + (higher ? -points_[c] : points_[c]);
    } else {
      // The last seat to play wins with its richest card, the others with their cheapest. For
      // winners worth 10 and 11, the last seat's keys are 310 and 311, an earlier seat's 290 and
      // 289.
      const bool beats = Beats(c, winCard);
      if (partnerWins)
        key = 200 + points_[c] - (beats ? 50 : 0);
      else if (beats)
        key = 300 + (count_ == kCardsPerTrick - 1 ? points_[c] : -points_[c]);
      else
        key = 100 - points_[c];
    }
    // Insertion sort, highest key first.
    int i = n++;
    for (; i > 0 && keys[i - 1] < key; --i) {
      keys[i] = keys[i - 1];
      moves[i] = moves[i - 1];
    }
    keys[i] = key;
    moves[i] = static_cast<int8_t>(c);
  }
  return n;
}

// Returns the points team_ takes from here to the end, the cards of the open trick included. Seats
// of team_ raise alpha and the others lower beta. Past the node limit it returns 0, which is no
// result, and every caller up the stack then skips storing.
int DoubleDummy::Search(int alpha, int beta) {
  ++nodes_;
  if (nodes_ > limit_) return 0;
  Entry* entry = nullptr;
  int8_t first = -1;
  const int seat = toPlay_;
  const uint32_t left = hands_[0] | hands_[1] | hands_[2] | hands_[3];
  // The set of cards left and the leader are enough to identify a position: within one deal a card
  // never changes hands, so the set also tells who holds what.
  auto mine = [&](const Entry& e) {
    return e.generation == generation_ && e.cards == left && e.leader == seat;
  };
  if (count_ == 0) {
    if (!left) return 0;
    // Nothing is won below 0 nor above what is left.
    if (beta <= 0) return 0;
    int most = kLastTrickBonus;
    for (uint32_t m = left; m; m &= m - 1) most += points_[std::countr_zero(m)];
    // Even winning everything left does not get above alpha, so this upper bound settles the
    // question.
    if (most <= alpha) return most;
    // The last trick plays itself.
    if (std::popcount(left) == kSeatCount) {
      // One card each means no choices. The cards are played to find the winner, who takes all of
      // most, and then handed back so that the position is unchanged for the caller.
      for (int i = 0; i < kSeatCount; ++i) Play(std::countr_zero(hands_[toPlay_]));
      const int winner = trickSeats_[winning_];
      count_ = 0;
      trickPoints_ = 0;
      for (int s = 0; s < kSeatCount; ++s) hands_[trickSeats_[s]] |= Bit(trickCards_[s]);
      toPlay_ = seat;
      return TeamOf(winner) == team_ ? most : 0;
    }
    const uint64_t hash = (uint64_t{left} * 0x9E3779B97F4A7C15ull) ^ (uint64_t(seat) << 61);
    entry = &table_[(hash * 0xBF58476D1CE4E5B9ull) >> (64 - tableBits_)];
    if (mine(*entry)) {
      if (entry->lower >= beta) return entry->lower;
      if (entry->upper <= alpha) return entry->upper;
      alpha = std::max<int>(alpha, entry->lower);
      beta = std::min<int>(beta, entry->upper);
      first = entry->best;
    }
  }
  // Fail-soft: a value outside the window searched is a bound on the true one.
  const int low = alpha, high = beta;
  int8_t moves[kHandSize];
  const int n = Ordered(LegalFor(seat), seat, first, moves);
  const bool ours = TeamOf(seat) == team_;
  // Both start values lie outside any real result, so the first card tried always replaces them.
  int best = ours ? -1 : INT32_MAX;
  int8_t bestMove = moves[0];
  for (int i = 0; i < n; ++i) {
    const int card = moves[i];
    Play(card);
    int value;
    if (count_ == kCardsPerTrick) {
      const int winner = trickSeats_[winning_];
      const bool last = (hands_[0] | hands_[1] | hands_[2] | hands_[3]) == 0;
      const int gained = TeamOf(winner) == team_ ? trickPoints_ + (last ? kLastTrickBonus : 0) : 0;
      // The finished trick leaves the search's position and comes back after.
      const auto cards = trickCards_;
      const auto seats = trickSeats_;
      const int led = led_, win = winning_, points = trickPoints_;
      count_ = 0;
      trickPoints_ = 0;
      toPlay_ = winner;
      // The window is for the whole value, so the points just won are taken off for the rest. With
      // 59 to 60 and 20 gained, the rest is searched with 39 to 40, and an answer of 45 comes back
      // as 65.
      value = gained + Search(alpha - gained, beta - gained);
      trickCards_ = cards;
      trickSeats_ = seats;
      led_ = led;
      winning_ = win;
      trickPoints_ = points;
      // Back to four cards, as Unplay expects to find the trick.
      count_ = kCardsPerTrick;
    } else {
      value = Search(alpha, beta);
    }
    Unplay(card);
    if (ours ? value > best : value < best) {
      best = value;
      bestMove = static_cast<int8_t>(card);
    }
    if (ours)
      alpha = std::max(alpha, value);
    else
      beta = std::min(beta, value);
    if (alpha >= beta) break;
  }
  if (entry && nodes_ <= limit_) {
    // The slot may have gone to another position meanwhile: it is this one's now.
    if (!mine(*entry)) {
      entry->generation = generation_;
      entry->cards = left;
      entry->leader = static_cast<int8_t>(seat);
      // The widest bounds a byte holds; all points of a deal with the bonus must therefore fit in
      // 255.
      entry->lower = 0;
      entry->upper = UINT8_MAX;
    }
    // Only a value strictly inside the window is exact. With a window of 59 to 60 there is none:
    // 65 is stored as a lower bound and 52 as an upper one.
    if (best > low && best < high) {
      entry->lower = entry->upper = static_cast<uint8_t>(best);
    } else if (best >= high) {
      entry->lower = static_cast<uint8_t>(std::max<int>(entry->lower, best));
    } else {
      entry->upper = static_cast<uint8_t>(std::min<int>(entry->upper, best));
    }
    entry->best = bestMove;
  }
  return best;
}

// Null-window searches closing in on the value (MTD(f)): each only asks whether the team
// reaches a bound, which cuts far more than one search over the whole range.
int DoubleDummy::Exact(int guess) {
  int lower = 0, upper = UINT8_MAX;
  int g = std::clamp(guess, lower, upper);
  while (lower < upper && !Aborted()) {
    // At the lower bound the question must be one higher, or it would ask what is already known.
    // From a guess of 60, an answer of 45 sets upper to 45; asking for 45 next and getting 45 sets
    // lower as well, and the loop ends.
    const int beta = g == lower ? g + 1 : g;
    g = Search(beta - 1, beta);
    if (g < beta)
      upper = g;
    else
      lower = g;
  }
  return g;
}

int DoubleDummy::Solve(const OpenDeal& deal, int team) {
  Load(deal, team);
  return Exact(kFirstGuess);
}

bool DoubleDummy::Reaches(const OpenDeal& deal, int team, int points) {
  Load(deal, team);
  return Search(points - 1, points) >= points;
}

int DoubleDummy::ReachesHowMany(const OpenDeal& deal, int team, std::initializer_list<int> points) {
  Load(deal, team);
  int reached = 0;
  for (const int p : points) {
    // The bounds are expected in rising order, since the first one missed ends the count. An
    // aborted search is not counted.
    if (Search(p - 1, p) < p || Aborted()) break;
    ++reached;
  }
  return reached;
}

// Plays each legal card by the rules' own Trick, scores the trick if that card completes it, and
// hands the points gained to search, which values the rest. Cards that are not legal, or not
// reached before an abort, keep what the caller had in values.
template <class SearchAfter>
Hand DoubleDummy::EachCard(const OpenDeal& deal, int team, std::array<int, kCardCount>& values,
                           SearchAfter search) {
  Load(deal, team);
  const uint16_t generation = generation_;
  const uint32_t legal = LegalFor(toPlay_);
  int8_t moves[kHandSize];
  const int n = Ordered(legal, toPlay_, -1, moves);
  const GameType type = deal.contract.type;
  const CardType trump = deal.contract.trump;
  for (int i = 0; i < n && !Aborted(); ++i) {
    const int card = moves[i];
    OpenDeal after = deal;
    after.hands[deal.toPlay].Remove(static_cast<CardId>(card));
    after.trick.Add(static_cast<CardId>(card), deal.toPlay, type, trump);
    after.toPlay = SeatWrap(deal.toPlay + 1);
    int gained = 0;
    if (after.trick.Full()) {
      const int winner = after.trick.Winner(type, trump);
      const bool last = (after.hands[0] | after.hands[1] | after.hands[2] | after.hands[3]).Empty();
      if (TeamOf(winner) == team)
        gained = after.trick.Points(type, trump) + (last ? kLastTrickBonus : 0);
      after.trick = Trick();
      after.toPlay = winner;
    }
    Load(after, team);
    // The same deal: what the table learnt still holds.
    generation_ = generation;
    const int value = search(gained);
    // Twins were left out of the moves and get the value of the card searched for them.
    for (uint32_t m = twins_[card] & legal; m; m &= m - 1) values[std::countr_zero(m)] = value;
  }
  return Hand::FromBits(legal);
}

Hand DoubleDummy::SolveEach(const OpenDeal& deal, int team, std::array<int, kCardCount>& values) {
  // Each card's value is the next one's first guess: siblings are mostly close.
  int guess = kFirstGuess;
  return EachCard(deal, team, values, [this, &guess](int gained) {
    // The guess covers the whole value, so gained is taken off before Exact and added after. With
    // a guess of 70 and 20 gained, Exact starts at 50; if it finds 48, the card is worth 68. Exact
    // clamps a start below 0.
    guess = gained + Exact(guess - gained);
    return guess;
  });
}

Hand DoubleDummy::ReachesEach(const OpenDeal& deal, int team, int points,
                              std::array<int, kCardCount>& values) {
  return EachCard(deal, team, values, [this, points](int gained) {
    const int need = points - gained;
    // Points already gained may be enough, and then no search is needed. The values are 1 for
    // reached and 0 for not, rather than points.
    return need <= 0 || Search(need - 1, need) >= need ? 1 : 0;
  });
}

}  // namespace computer
