// The card-back and table-background catalogues of the match, read from the
// data files; a missing or malformed file gives an empty catalogue and a log line.
#pragma once

#include <string>

#include "economy/CardBackgroundStore.h"
#include "economy/TableBackgroundsStore.h"
#include "platform/engine/Handles.h"

struct MatchCatalogues {
  CardBackgroundStore CardBackgrounds;
  TableBackgroundsStore TableBackgrounds;
  engine::Sprite DefaultCardBack;
  engine::Sprite DefaultTable;

  // assets/card_backs.json and assets/table_backgrounds.json.
  static const MatchCatalogues& Default();
  static MatchCatalogues Load(const std::string& cardBacksPath, const std::string& tablesPath);
};
