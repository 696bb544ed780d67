/*
 * Reads stake levels from a JSON array, keeping the file's order and dropping entries that fail
 * the checks.
 */
#include "online/LevelInfo.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

std::vector<LevelInfo> LoadLevelsInfo(const std::string& path) {
  std::ifstream in(path);
  // Parsing with exceptions off gives a discarded value for bad JSON. Neither that nor the null of
  // an unopened file is an array, so both end in the same log line.
  const auto doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  std::vector<LevelInfo> levels;
  if (!doc.is_array()) {
    engine::Log::Write("Stake levels : cannot read " + path);
    return levels;
  }
  for (const auto& entry : doc) {
    // The type checks must come first: reading a missing key from a const object is undefined. A
    // price or gift of 0 passes.
    const bool ok = entry.is_object() &&
                    entry.value("LevelNameKey", nlohmann::json()).is_string() &&
                    entry.value("Price", nlohmann::json()).is_number_integer() &&
                    entry.value("Gift", nlohmann::json()).is_number_integer() &&
                    entry["Price"].get<long long>() >= 0 && entry["Gift"].get<long long>() >= 0;
    if (!ok) {
      engine::Log::Write("Stake levels : " + path + " skips entry " + entry.dump());
      continue;
    }
    levels.push_back({entry["LevelNameKey"], entry["Price"], entry["Gift"]});
  }
  return levels;
}

const std::vector<LevelInfo>& DefaultLevelsInfo() {
  static const std::vector<LevelInfo> levels =
      LoadLevelsInfo(engine::AssetPath("stake_levels.json"));
  return levels;
}
