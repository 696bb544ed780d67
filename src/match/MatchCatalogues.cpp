/*
 * Turns two JSON files into the lists of card backs and table pictures, each with a default
 * picture. Loading parses a file, takes its default, then converts its entries one at a time, so a
 * bad entry is dropped without losing its neighbours. The shared instance is built once and handed
 * out read-only.
 */
#include "match/MatchCatalogues.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace {
using nlohmann::json;

json Read(const std::string& path) {
  std::ifstream in(path);
  // With exceptions off, malformed text gives a discarded value and an unopened file gives null;
  // neither is an object, so both end in the branch below.
  auto doc = in ? json::parse(in, nullptr, false) : json();
  if (!doc.is_object()) {
    engine::Log::Write("Catalogue : cannot read " + path);
    return json::object();
  }
  return doc;
}

std::string Text(const json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One entry, or nothing (with a log line) when its product is not a known one.
template <typename Data>
bool ReadEntry(const json& entry, const char* pictureKey, engine::Sprite Data::*picture, Data& out,
               const std::string& path) {
  // Looking up a key in a non-object finds nothing, so this is harmless before the object check
  // that follows.
  auto product = ProductFromName(Text(entry, "Product"));
  if (!entry.is_object() || !product) {
    engine::Log::Write("Catalogue : " + path + " skips entry " + entry.dump());
    return false;
  }
  out.NameLocalizationKey = Text(entry, "NameLocalizationKey");
  out.Product = *product;
  out.*picture = engine::Sprite{Text(entry, pictureKey)};
  auto price = entry.find("Price");
  // A missing or non-numeric price does not reject the entry; it is kept at 0.
  out.Price = price != entry.end() && price->is_number() ? price->get<float>() : 0;
  return true;
}
}  // namespace

MatchCatalogues MatchCatalogues::Load(const std::string& cardBacksPath,
                                      const std::string& tablesPath) {
  MatchCatalogues c;
  auto backs = Read(cardBacksPath);
  c.DefaultCardBack.name = Text(backs, "DefaultCardBackground");
  for (auto& entry : backs.value("CardBackgrounds", json::array())) {
    CardBackgroundData data;
    if (ReadEntry(entry, "CardBackground", &CardBackgroundData::CardBackground, data,
                  cardBacksPath))
      c.CardBackgrounds.CardBackgrounds.push_back(data);
  }
  auto tables = Read(tablesPath);
  c.DefaultTable.name = Text(tables, "DefaultTableBackground");
  for (auto& entry : tables.value("TableBackgrounds", json::array())) {
    TableBackgroundData data;
    if (ReadEntry(entry, "TableBackground", &TableBackgroundData::TableBackground, data,
                  tablesPath))
      c.TableBackgrounds.TableBackgrounds.push_back(data);
  }
  return c;
}

const MatchCatalogues& MatchCatalogues::Default() {
  // Loaded on the first call only, so later changes to the files are not seen until the program
  // restarts.
  static const MatchCatalogues catalogues =
      Load(engine::AssetPath("card_backs.json"), engine::AssetPath("table_backgrounds.json"));
  return catalogues;
}
