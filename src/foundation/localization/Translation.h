// The translation table: an ordered list of key, Arabic text, English text,
// loaded from assets/translations.json.
#pragma once

#include <string>
#include <vector>

struct LocallizedItem {
  std::string key;
  std::string ar;
  std::string en;
};

struct Translation {
  std::vector<LocallizedItem> items;

  static constexpr const char* kAssetName = "translations.json";

  // Reads a JSON array of {"key", "ar", "en"} objects. A file that cannot be
  // read gives an empty table and one log line; entries lacking one of the
  // three texts are left out with a log line.
  static Translation Load(const std::string& path);
  // The table shipped with the application.
  static Translation LoadDefault();
};
