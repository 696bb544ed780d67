// Dates kept on the device: the local date-time as engine::Clock ticks (100 ns
// since 1 January of year 1), stored as plain decimal text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/save/Prefs.h"

namespace Orvane::Save {

class SavedDate {
 public:
  static std::string Format(int64_t ticks);
  // A plain signed 64-bit decimal integer; anything else is no date.
  static std::optional<int64_t> Parse(const std::string& text);

  // Stores now through SavedPrefs (the change event fires).
  static void WriteNow(Prefs key);
  // Stores `ticks` straight into the preference store (no event).
  static void Write(const std::string& key, int64_t ticks);
  // The stored date, or `fallback` when the key is absent or holds no date.
  static int64_t Read(const std::string& key, int64_t fallback);
  static int64_t Read(Prefs key, int64_t fallback) { return Read(ToString(key), fallback); }
};

}  // namespace Orvane::Save
