// The deck asset: the 32 cards in the order every device creates them (cards
// travel between devices as positions in this list).
#pragma once

#include <string>
#include <vector>

#include "match/CardData.h"

struct DeckData {
  std::vector<CardData> Cards;

  static constexpr int kCardCount = kSuitCount * kDeckRankCount;

  // Reads a deck file; false with `error` set (and `out` untouched) unless it
  // holds each of the 32 cards exactly once.
  static bool Load(const std::string& path, DeckData& out, std::string& error);
  // assets/deck.json; an empty deck (and a log line) when it cannot be read.
  static const DeckData& Default();
};
