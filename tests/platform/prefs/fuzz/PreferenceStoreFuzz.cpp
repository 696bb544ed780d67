// Opens arbitrary bytes as the preference store file: the store must either
// read it or set it aside and start empty, and work afterwards either way.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"

namespace {
std::filesystem::path Dir() {
  static const auto dir =
      std::filesystem::temp_directory_path() / ("majlis-prefs-fuzz-" + std::to_string(getpid()));
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(Dir(), ec);
  std::filesystem::create_directories(Dir(), ec);
  const std::string path = (Dir() / prefs::SqlitePreferenceStore::kFileName).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  {
    prefs::SqlitePreferenceStore store(path);
    const bool setAside = !store.SetAsidePath().empty();
    if (setAside && store.HasKey("Language")) __builtin_trap();  // a bad file leaves nothing behind
    store.GetInt("Language", 2);
    store.GetString("PlayerProfileJson");
    store.GetFloat("Volume", 1);
    store.SetInt("Sound", 0);
    if (store.GetInt("Sound", 1) != 0) __builtin_trap();
  }
  std::filesystem::remove_all(Dir(), ec);
  return 0;
}
