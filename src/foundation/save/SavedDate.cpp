/*
 * Stores dates as decimal tick counts and reads them back, with a fallback for missing or
 * unreadable text. WriteNow goes through SavedPrefs, while Write puts the value straight into the
 * store.
 */
#include "foundation/save/SavedDate.h"

#include <charconv>

#include "foundation/save/SavedPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace Orvane::Save {

std::string SavedDate::Format(int64_t ticks) {
  return std::to_string(ticks);
}

std::optional<int64_t> SavedDate::Parse(const std::string& text) {
  int64_t ticks = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
  // Only a complete number in range passes: "12x" stops before the end, and digits too large for
  // int64_t set ec.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return ticks;
}

void SavedDate::WriteNow(Prefs key) {
  SavedPrefs::UpdatePrefs(key, Format(engine::Clock::NowTicks()));
}

void SavedDate::Write(const std::string& key, int64_t ticks) {
  prefs::PreferenceStore::Get().SetString(key, Format(ticks));
}

int64_t SavedDate::Read(const std::string& key, int64_t fallback) {
  auto& store = prefs::PreferenceStore::Get();
  // A missing key gives the fallback silently; only text that does not parse is logged.
  if (!store.HasKey(key)) return fallback;
  const std::string text = store.GetString(key, "");
  if (auto ticks = Parse(text)) return *ticks;
  engine::Log::Write("Preferences: \"" + key + "\" holds no date (" + text +
                     "); using the default");
  return fallback;
}

}  // namespace Orvane::Save
