// Secrets in one file encrypted with XSalsa20-Poly1305 (libsodium secretbox) under a
// per-install random key kept in its own file, readable only by the user (mode 0600).
// Both files live in one directory; every change rewrites the secrets file atomically.
// A secrets file that cannot be opened with the key is logged once and treated as empty.
#pragma once

#include <map>
#include <string>

#include "platform/secure/CredentialStore.h"

namespace secure {

class SodiumCredentialStore : public CredentialStore {
 public:
  static constexpr const char* kKeyFileName = "credentials.key";
  static constexpr const char* kSecretsFileName = "credentials.bin";

  // Creates the directory and the key file when missing.
  explicit SodiumCredentialStore(std::string dir);

  bool PutSecret(const std::string& key, const std::string& secret) override;
  std::optional<std::string> GetSecret(const std::string& key) const override;
  void DeleteSecret(const std::string& key) override;

  bool Usable() const { return !key_.empty(); }

 private:
  bool LoadKey();
  void LoadSecrets();
  bool SaveSecrets() const;

  std::string dir_;
  std::string key_;  // empty when no key could be read or made
  std::map<std::string, std::string> secrets_;
};

}  // namespace secure
