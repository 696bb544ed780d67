/*
 * Wraps libsodium for password hashes, bearer tokens and random hex strings. Initialize must
 * succeed before a Credentials is built, since the constructor already hashes a password. That
 * placeholder hash gives VerifyPassword something to check when there is no stored one.
 */
#include "backend/Credentials.h"

#include <sodium.h>

#include <vector>

namespace backend {
namespace {

constexpr size_t kTokenBytes = 32;

std::string ToHex(const unsigned char* data, size_t size) {
  // One character more than the digits, because sodium_bin2hex also writes a terminating NUL;
  // pop_back drops it.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), data, size);
  hex.pop_back();
  return hex;
}

}  // namespace

bool Credentials::Initialize() {
  return sodium_init() >= 0;
}

Credentials::Credentials(PasswordCost cost) : cost_(cost) {
  // cost_ is already set here, so the placeholder takes the same cost settings as the other hashes
  // this object makes.
  dummyHash_ = HashPassword("majlis-placeholder").value_or(std::string());
}

std::optional<std::string> Credentials::HashPassword(std::string_view password) const {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.opsLimit,
                            cost_.memLimitBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return std::string(out);
}

bool Credentials::VerifyPassword(std::string_view storedHash, std::string_view password) const {
  const std::string& hash = storedHash.empty() ? dummyHash_ : std::string(storedHash);
  const bool match = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  // A match against the placeholder must not count, so an empty storedHash ends in false whatever
  // the password.
  return match && !storedHash.empty();
}

std::string Credentials::NewToken() {
  unsigned char raw[kTokenBytes];
  randombytes_buf(raw, sizeof raw);
  // The encoded length counts the NUL: 32 bytes give 43 characters and a size of 44, and the
  // resize below cuts back to 43.
  const size_t size =
      sodium_base64_ENCODED_LEN(sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  std::string token(size, '\0');
  sodium_bin2base64(token.data(), token.size(), raw, sizeof raw,
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  token.resize(token.find('\0'));
  return token;
}

std::string Credentials::HashToken(std::string_view token) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return ToHex(digest, sizeof digest);
}

std::string Credentials::RandomHex(size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  return ToHex(raw.data(), raw.size());
}

}  // namespace backend
