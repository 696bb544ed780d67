/*
 * Holds the process's single credential store, creating the libsodium one on the first Get unless
 * Install came earlier. Install destroys the store it replaces, ending references handed out
 * before.
 */
#include "platform/secure/CredentialStore.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/secure/SodiumCredentialStore.h"

namespace secure {

namespace {
std::unique_ptr<CredentialStore>& Instance() {
  static std::unique_ptr<CredentialStore> instance;
  return instance;
}
}  // namespace

CredentialStore& CredentialStore::Get() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<SodiumCredentialStore>(prefs::DataDir());
  return *instance;
}

void CredentialStore::Install(std::unique_ptr<CredentialStore> store) {
  Instance() = std::move(store);
}

}  // namespace secure
