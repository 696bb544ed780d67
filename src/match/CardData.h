// One card of the deck asset: suit, rank and face picture.
#pragma once

#include "match/MatchEnums.h"
#include "platform/engine/Handles.h"

struct CardData {
  ::CardType CardType = ::CardType::Bastoni;
  ::CardValue CardValue = ::CardValue::Ace;
  engine::Sprite Sprite;

  bool SameCard(const CardData& other) const {
    return CardType == other.CardType && CardValue == other.CardValue;
  }
};
