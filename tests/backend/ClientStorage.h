// Gives a test its own data directory with a fresh preference store and credential
// store in it, and log capture; removed again at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/secure/CredentialStore.h"
#include "platform/secure/SodiumCredentialStore.h"

namespace testing_backend {

class ClientStorage {
 public:
  ClientStorage() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("majlis-client-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    prefs::SetDataDir(dir_.string());
    prefs::PreferenceStore::Install(prefs::SqlitePreferenceStore::InDirectory(dir_.string()));
    secure::CredentialStore::Install(
        std::make_unique<secure::SodiumCredentialStore>(dir_.string()));
    engine::Log::SetCapture(true);
    engine::Log::Clear();
  }
  ~ClientStorage() {
    prefs::PreferenceStore::Install(nullptr);
    secure::CredentialStore::Install(nullptr);
    prefs::SetDataDir("");
    engine::Log::SetCapture(false);
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& Dir() const { return dir_; }
  std::string PrefsFile() const {
    return (dir_ / prefs::SqlitePreferenceStore::kFileName).string();
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace testing_backend
