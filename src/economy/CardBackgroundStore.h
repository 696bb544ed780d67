// The card-back catalogue: a card back's position in CardBackgrounds is the index that
// devices, VIP rooms and the backend exchange.
#pragma once

#include <string>
#include <vector>

#include "economy/Product.h"
#include "platform/engine/Handles.h"

struct CardBackgroundData {
  std::string NameLocalizationKey;
  ::Product Product = Product::Card_1;
  engine::Sprite CardBackground;
  float Price = 0;  // in jewelry
};

struct CardBackgroundStore {
  std::vector<CardBackgroundData> CardBackgrounds;
};
