/*
 * Keeps secrets in a map in memory and mirrors them to one encrypted file. The constructor starts
 * libsodium, reads or makes the key, then decrypts the file; if there is no key, Usable is false
 * and puts are refused. Reads come from the map alone, while a put or an effective delete seals
 * the whole map again and swaps the file. The file is a nonce followed by the authenticated box,
 * which contains keys and values in turn, each with a length in front.
 */
#include "platform/secure/SodiumCredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/engine/Log.h"

namespace secure {

namespace {

constexpr mode_t kOwnerOnly = 0600;

// A file that cannot be opened gives nullopt, while an empty one gives an empty string; LoadKey
// makes a new key only in the first case.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes `bytes` to a new owner-only file next to `path`, then renames it over `path`.
bool WriteOwnerOnly(const std::string& path, const std::string& bytes) {
  // The temporary file shares the directory, and so the file system, which the rename needs to
  // replace the target in one step.
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) return false;
  ::fchmod(fd, kOwnerOnly);  // an older temp file may have had looser rights
  size_t written = 0;
  // A write may take fewer bytes than offered, so the loop continues from where the last one
  // stopped.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // Syncing before the rename keeps the final name from pointing at contents that have not reached
  // the disk.
  const bool ok = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Puts a four-byte length, lowest byte first, before the text: 300 bytes are announced as 2C 01 00
// 00. The length must fit in 32 bits.
void AppendSized(std::string& out, const std::string& text) {
  const auto size = static_cast<uint32_t>(text.size());
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((size >> shift) & 0xff));
  out += text;
}

// Needs pos <= in.size(), or the unsigned subtraction would wrap; it keeps that true by advancing
// only after a check. Comparing the size with what remains also avoids an overflow in pos + size.
bool ReadSized(const std::string& in, size_t& pos, std::string& text) {
  if (in.size() - pos < 4) return false;
  uint32_t size = 0;
  for (int i = 0; i < 4; ++i)
    size |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
  pos += 4;
  if (in.size() - pos < size) return false;
  text = in.substr(pos, size);
  pos += size;
  return true;
}

}  // namespace

SodiumCredentialStore::SodiumCredentialStore(std::string dir) : dir_(std::move(dir)) {
  if (sodium_init() < 0) {
    engine::Log::Write("Credential store: libsodium could not start");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  // The key has to be in place first, because LoadSecrets decrypts with it.
  if (!LoadKey()) {
    engine::Log::Write("Credential store: no usable key in " + dir_);
    return;
  }
  LoadSecrets();
}

bool SodiumCredentialStore::LoadKey() {
  const std::string path = dir_ + "/" + kKeyFileName;
  if (auto bytes = ReadFile(path)) {
    // A key file of the wrong length is refused, not replaced: secrets sealed under another key
    // could not be opened with a new one.
    if (bytes->size() != crypto_secretbox_KEYBYTES) return false;
    ::chmod(path.c_str(), kOwnerOnly);
    key_ = std::move(*bytes);
    return true;
  }
  std::string fresh(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(fresh.data(), fresh.size());
  // O_EXCL: never overwrite a key another instance has just made.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) return false;
  const bool ok = ::write(fd, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size()) &&
                  ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) return false;
  // Set only once the key is written and synced, so nothing gets sealed under a key that exists in
  // memory alone.
  key_ = std::move(fresh);
  return true;
}

void SodiumCredentialStore::LoadSecrets() {
  auto sealed = ReadFile(dir_ + "/" + kSecretsFileName);
  if (!sealed) return;
  // The nonce takes 24 bytes and the authentication tag 16, so a 100-byte file holds 60 bytes of
  // plain text, and exactly 40 bytes means no secrets.
  const size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  if (sealed->size() < overhead) {
    engine::Log::Write("Credential store: secrets file is damaged; starting empty");
    return;
  }
  std::string plain(sealed->size() - overhead, '\0');
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data());
  const auto* box = nonce + crypto_secretbox_NONCEBYTES;
  // Checks the tag before decrypting, so a wrong key and altered bytes both fail here.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box,
                                 sealed->size() - crypto_secretbox_NONCEBYTES, nonce,
                                 reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
    engine::Log::Write(
        "Credential store: secrets file cannot be opened with this key; starting empty");
    return;
  }
  size_t pos = 0;
  // Collected apart from secrets_, so a file that breaks off halfway leaves no partial set behind.
  std::map<std::string, std::string> read;
  while (pos < plain.size()) {
    std::string key, value;
    if (!ReadSized(plain, pos, key) || !ReadSized(plain, pos, value)) {
      engine::Log::Write("Credential store: secrets file is damaged; starting empty");
      sodium_memzero(plain.data(), plain.size());
      return;
    }
    read[std::move(key)] = std::move(value);
  }
  // Wipes the decrypted buffer, since freeing memory does not erase it; the map keeps its own
  // copies.
  sodium_memzero(plain.data(), plain.size());
  secrets_ = std::move(read);
}

bool SodiumCredentialStore::SaveSecrets() const {
  if (!Usable()) return false;
  std::string plain;
  for (const auto& [key, value] : secrets_) {
    AppendSized(plain, key);
    AppendSized(plain, value);
  }
  std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
  // Each save needs a fresh nonce: using one twice with the same key would reveal relations
  // between the two plain texts.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                        reinterpret_cast<const unsigned char*>(key_.data()));
  sodium_memzero(plain.data(), plain.size());
  return WriteOwnerOnly(dir_ + "/" + kSecretsFileName, sealed);
}

// Returns true only when the new value is also on disk. The old value is copied first so that a
// failed save can be undone.
bool SodiumCredentialStore::PutSecret(const std::string& key, const std::string& secret) {
  if (!Usable()) return false;
  auto previous = secrets_.find(key);
  const std::optional<std::string> old =
      previous == secrets_.end() ? std::nullopt : std::optional(previous->second);
  secrets_[key] = secret;
  if (SaveSecrets()) return true;
  // Keep memory and file telling the same story.
  if (old)
    secrets_[key] = *old;
  else
    secrets_.erase(key);
  return false;
}

std::optional<std::string> SodiumCredentialStore::GetSecret(const std::string& key) const {
  auto it = secrets_.find(key);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

void SodiumCredentialStore::DeleteSecret(const std::string& key) {
  // An unknown key changes nothing, so the file is not rewritten for it.
  if (secrets_.erase(key) > 0) SaveSecrets();
}

}  // namespace secure
