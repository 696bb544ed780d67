// Cards of the game as small values: a card is an id (suit * 8 + rank, the order of the
// deck asset), a hand is a bit set of ids. Ranks follow the deck's numbering (Ace 0 ... 7
// 7); trick strength and points come from the value table, not from the rank.
#pragma once

#include <bit>
#include <cstdint>

namespace rules {

enum class CardType : int32_t { Bastoni = 0, Coppe = 1, Spade = 2, Denari = 3 };

// Ranks _6 to _2 exist in the enumeration only; the deck holds Ace to _7.
enum class CardValue : int32_t {
  Ace = 0,
  King = 1,
  Queen = 2,
  Jack = 3,
  _10 = 4,
  _9 = 5,
  _8 = 6,
  _7 = 7,
  _6 = 8,
  _5 = 9,
  _4 = 10,
  _3 = 11,
  _2 = 12
};

enum class GameType : int32_t { Hokom = 0, San = 1, Ashkal = 2, Bas = 3 };

// Names the doubling levels; the level in force is the factor 2..5.
enum class DoubleType : int32_t { x2 = 0, x3 = 1, x4 = 2, GameDouble = 3 };

enum class HokomOpenLockedState : int32_t { Open = 0, Locked = 1 };

// Lower is stronger.
enum class ProjectType : int32_t { P_400 = 0, P_100 = 1, P_50 = 2, Sara = 3, Blot = 4 };

inline constexpr int kSuitCount = 4;
inline constexpr int kDeckRankCount = 8;
inline constexpr int kCardCount = kSuitCount * kDeckRankCount;
inline constexpr int kProjectTypeCount = 5;
inline constexpr int kSeatCount = 4;
inline constexpr int kHandSize = 8;
inline constexpr int kCardsPerTrick = 4;
inline constexpr int kTrickCount = 8;

using CardId = int8_t;
inline constexpr CardId kNoCard = -1;

constexpr CardId MakeCard(CardType suit, CardValue rank) {
  return static_cast<CardId>(static_cast<int>(suit) * kDeckRankCount + static_cast<int>(rank));
}
constexpr CardType SuitOf(CardId card) {
  return static_cast<CardType>(card / kDeckRankCount);
}
constexpr CardValue RankOf(CardId card) {
  return static_cast<CardValue>(card % kDeckRankCount);
}
constexpr int RankNumber(CardId card) {
  return card % kDeckRankCount;
}

constexpr bool NoTrump(GameType type) {
  return type == GameType::San || type == GameType::Ashkal;
}

// A card's points under a contract, which are also its strength inside a trick.
constexpr int CardPoints(CardId card, GameType type, CardType trump) {
  constexpr int kTrump[kDeckRankCount] = {11, 4, 3, 20, 10, 14, 0, 0};
  constexpr int kPlain[kDeckRankCount] = {11, 4, 3, 2, 10, 0, 0, 0};
  if (card < 0 || card >= kCardCount) return 0;
  if (type == GameType::Hokom && SuitOf(card) == trump) return kTrump[RankNumber(card)];
  return kPlain[RankNumber(card)];
}

constexpr int SeatWrap(int seat) {
  return ((seat % kSeatCount) + kSeatCount) % kSeatCount;
}
constexpr int PartnerOf(int seat) {
  return SeatWrap(seat + 2);
}
constexpr int TeamOf(int seat) {
  return SeatWrap(seat) % 2;
}

// A set of cards; iterates in id order (suit, then rank number).
class Hand {
 public:
  constexpr Hand() = default;
  static constexpr Hand FromBits(uint32_t bits) {
    Hand h;
    h.bits_ = bits;
    return h;
  }
  static constexpr Hand All() { return FromBits(0xFFFFFFFFu); }
  static constexpr Hand Suit(CardType suit) {
    return FromBits(0xFFu << (static_cast<int>(suit) * kDeckRankCount));
  }

  constexpr uint32_t Bits() const { return bits_; }
  constexpr bool Has(CardId card) const { return card >= 0 && (bits_ >> card) & 1u; }
  constexpr void Add(CardId card) { bits_ |= 1u << card; }
  constexpr void Remove(CardId card) { bits_ &= ~(1u << card); }
  constexpr int Count() const { return std::popcount(bits_); }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Hand OfSuit(CardType suit) const { return FromBits(bits_ & Suit(suit).bits_); }
  constexpr int CountOf(CardType suit) const { return OfSuit(suit).Count(); }
  constexpr CardId First() const {
    return bits_ ? static_cast<CardId>(std::countr_zero(bits_)) : kNoCard;
  }

  constexpr Hand operator|(Hand o) const { return FromBits(bits_ | o.bits_); }
  constexpr Hand operator&(Hand o) const { return FromBits(bits_ & o.bits_); }
  constexpr Hand operator-(Hand o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr bool operator==(const Hand&) const = default;

  class Iterator {
   public:
    constexpr explicit Iterator(uint32_t bits) : bits_(bits) {}
    constexpr CardId operator*() const { return static_cast<CardId>(std::countr_zero(bits_)); }
    constexpr Iterator& operator++() {
      bits_ &= bits_ - 1;
      return *this;
    }
    constexpr bool operator!=(const Iterator& o) const { return bits_ != o.bits_; }

   private:
    uint32_t bits_;
  };
  constexpr Iterator begin() const { return Iterator(bits_); }
  constexpr Iterator end() const { return Iterator(0); }

 private:
  uint32_t bits_ = 0;
};

// The suit with most cards, ties to the lower suit number.
constexpr CardType DominantSuit(Hand hand) {
  int best = 0, bestCount = 0;
  for (int s = 0; s < kSuitCount; ++s) {
    int count = hand.CountOf(static_cast<CardType>(s));
    if (count > bestCount) best = s, bestCount = count;
  }
  return static_cast<CardType>(best);
}

// Whether `a` comes before `b` in a hand laid out under a contract: by suit, then higher
// points first, then rank number.
constexpr bool HandOrderBefore(CardId a, CardId b, GameType type, CardType trump) {
  if (SuitOf(a) != SuitOf(b)) return SuitOf(a) < SuitOf(b);
  int va = CardPoints(a, type, trump), vb = CardPoints(b, type, trump);
  if (va != vb) return va > vb;
  return RankNumber(a) < RankNumber(b);
}

// A card's position in the hand's layout under a contract.
constexpr int HandPosition(Hand hand, CardId card, GameType type, CardType trump) {
  int position = 0;
  for (CardId c : hand)
    if (c != card && HandOrderBefore(c, card, type, trump)) ++position;
  return position;
}

// The card at `position` of the hand's layout, kNoCard when out of range.
constexpr CardId CardAtPosition(Hand hand, int position, GameType type, CardType trump) {
  for (CardId c : hand)
    if (HandPosition(hand, c, type, trump) == position) return c;
  return kNoCard;
}

}  // namespace rules
