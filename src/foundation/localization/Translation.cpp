/*
 * Turns the JSON file into the item list entry by entry, in the file's order. Repeated keys are
 * all kept, and LocalizationManager's lookup then uses the first.
 */
#include "foundation/localization/Translation.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

Translation Translation::Load(const std::string& path) {
  Translation table;
  std::ifstream in(path);
  if (!in) {
    engine::Log::Write("Localization: cannot open the translation table " + path);
    return table;
  }
  // With exceptions off, malformed JSON yields a discarded value, which is not an array and so
  // ends in the log line below.
  const auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!json.is_array()) {
    engine::Log::Write("Localization: the translation table " + path + " is not a JSON array");
    return table;
  }
  for (const auto& entry : json) {
    // Each contains must come before its []: on a const object, nlohmann's operator[] with a
    // missing key is undefined behaviour.
    const bool complete = entry.is_object() && entry.contains("key") && entry["key"].is_string() &&
                          entry.contains("ar") && entry["ar"].is_string() && entry.contains("en") &&
                          entry["en"].is_string();
    if (!complete) {
      engine::Log::Write("Localization: skipped a translation entry without key, ar and en: " +
                         entry.dump());
      continue;
    }
    table.items.push_back({entry["key"], entry["ar"], entry["en"]});
  }
  return table;
}

Translation Translation::LoadDefault() {
  return Load(engine::AssetPath(kAssetName));
}
