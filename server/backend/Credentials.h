// Password hashing (argon2id) and bearer tokens. Only hashes are stored: a
// token leaves the server once, in the login or registration answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct PasswordCost {
  unsigned long long opsLimit;
  size_t memLimitBytes;
};

class Credentials {
 public:
  // False when libsodium cannot start (no entropy source).
  static bool Initialize();

  explicit Credentials(PasswordCost cost);

  // argon2id string with its own salt and parameters; nullopt if out of memory.
  std::optional<std::string> HashPassword(std::string_view password) const;

  // Constant-time check; runs a full hash even for `storedHash` = empty, so
  // an unknown e-mail costs as much as a wrong password.
  bool VerifyPassword(std::string_view storedHash, std::string_view password) const;

  // 256 random bits, URL-safe Base64 without padding.
  static std::string NewToken();

  // What the database keeps of a token: its BLAKE2b-256 digest in hex.
  static std::string HashToken(std::string_view token);

  // `bytes` random bytes in lower-case hex.
  static std::string RandomHex(size_t bytes);

 private:
  PasswordCost cost_;
  std::string dummyHash_;
};

}  // namespace backend
