// Protected storage for secrets (the account password and access token): put, get and
// delete a secret string under a key. Never backed by the preference store.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace secure {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // False when the secret could not be kept.
  virtual bool PutSecret(const std::string& key, const std::string& secret) = 0;
  virtual std::optional<std::string> GetSecret(const std::string& key) const = 0;
  virtual void DeleteSecret(const std::string& key) = 0;

  // The process's store: the one installed, else the encrypted file store in the
  // application's data directory, opened on first use.
  static CredentialStore& Get();
  static void Install(std::unique_ptr<CredentialStore> store);
};

}  // namespace secure
