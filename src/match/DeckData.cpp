/*
 * Reads the deck list from a JSON file into a local deck and hands it over only after each entry
 * has parsed, passed the rank check and proved unique, and the count is right. The shared default
 * deck is loaded once, on first use, and stays empty for the rest of the run when loading fails.
 */
#include "match/DeckData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

bool DeckData::Load(const std::string& path, DeckData& out, std::string& error) {
  std::ifstream in(path);
  if (!in) return error = "cannot open " + path, false;
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json["Cards"].is_array())
    return error = path + ": no Cards list", false;
  DeckData deck;
  std::set<int> seen;
  for (auto& entry : json["Cards"]) {
    CardData card;
    if (!entry.is_object() || !entry["CardType"].is_string() || !entry["CardValue"].is_string() ||
        !Parse(entry["CardType"].get<std::string>().c_str(), card.CardType) ||
        !Parse(entry["CardValue"].get<std::string>().c_str(), card.CardValue))
      return error = path + ": bad card entry " + entry.dump(), false;
    if (static_cast<int>(card.CardValue) >= kDeckRankCount)
      return error = path + ": rank outside the deck " + entry.dump(), false;
    // Suit and rank packed into one number: with eight ranks to a suit, suit 2 and rank 3 give 2 *
    // 8 + 3 = 19.
    int key = static_cast<int>(card.CardType) * kDeckRankCount + static_cast<int>(card.CardValue);
    if (!seen.insert(key).second) return error = path + ": duplicate card " + entry.dump(), false;
    if (entry.contains("Sprite") && entry["Sprite"].is_string())
      card.Sprite.name = entry["Sprite"].get<std::string>();
    deck.Cards.push_back(card);
  }
  // Duplicates were refused above, so the right count also means that no card is missing.
  if (static_cast<int>(deck.Cards.size()) != kCardCount)
    return error = path + ": " + std::to_string(deck.Cards.size()) + " cards, not 32", false;
  out = std::move(deck);
  return true;
}

const DeckData& DeckData::Default() {
  static const DeckData deck = [] {
    DeckData d;
    std::string error;
    if (!Load(engine::AssetPath("deck.json"), d, error)) engine::Log::Write("Deck : " + error);
    return d;
  }();
  return deck;
}
