// The table-background catalogue; positions are the exchanged table-background indexes.
#pragma once

#include <string>
#include <vector>

#include "economy/Product.h"
#include "platform/engine/Handles.h"

struct TableBackgroundData {
  std::string NameLocalizationKey;
  ::Product Product = Product::Table_1;
  engine::Sprite TableBackground;
  float Price = 0;  // in jewelry
};

struct TableBackgroundsStore {
  std::vector<TableBackgroundData> TableBackgrounds;
};
