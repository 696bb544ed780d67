/*
 * Chooses the process-wide preference store and the data directory. Get creates the SQLite store
 * on first use, and DataDir is consulted only then, so SetDataDir must come before it to affect
 * that store.
 */
#include "platform/prefs/PreferenceStore.h"

#include <cstdlib>

#include "platform/prefs/SqlitePreferenceStore.h"

namespace prefs {
namespace {
std::unique_ptr<PreferenceStore>& Installed() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
std::string& DataDirSetting() {
  static std::string dir;
  return dir;
}
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

PreferenceStore& PreferenceStore::Get() {
  auto& store = Installed();
  if (!store) store = SqlitePreferenceStore::InDirectory(DataDir());
  return *store;
}

// Destroys the previous store, so references from Get become invalid. Installing null makes the
// next Get open the default store.
void PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
  Installed() = std::move(store);
}

std::string DataDir() {
  if (!DataDirSetting().empty()) return DataDirSetting();
  if (auto dir = Env("MAJLIS_DATA_DIR"); !dir.empty()) return dir;
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/majlis";
  if (auto home = Env("HOME"); !home.empty()) return home + "/.local/share/majlis";
  return "majlis-data";
}

void SetDataDir(const std::string& dir) {
  DataDirSetting() = dir;
}

}  // namespace prefs
