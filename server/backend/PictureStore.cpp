/*
 * Keeps pictures as files in one directory, with no index besides the directory itself. Save
 * writes to a temporary name and renames the finished file, so a reader finds a whole picture or
 * none. Find and Remove let a name near the disk only after IsServerName has accepted it.
 */
#include "backend/PictureStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "backend/Credentials.h"

namespace backend {
namespace {

constexpr size_t kNameBytes = 16;  // 32 hex digits
constexpr std::string_view kPngExtension = ".png";
constexpr std::string_view kJpegExtension = ".jpg";

// Accepts 32 lowercase hex digits and one of the two extensions, 36 characters in all. No slash
// can pass, so a name cannot lead to another directory.
bool IsServerName(std::string_view name) {
  const size_t stem = kNameBytes * 2;
  if (name.size() != stem + 4) return false;
  for (size_t i = 0; i < stem; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  const std::string_view ext = name.substr(stem);
  return ext == kPngExtension || ext == kJpegExtension;
}

bool WriteDurably(const std::string& path, std::string_view bytes) {
  // O_EXCL makes an existing file an error instead of overwriting it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    // write may take fewer bytes than it was offered, so the loop goes on from where it stopped.
    written += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  // close runs first so that the descriptor is released even when the sync failed.
  return ::close(fd) == 0 && synced;
}

}  // namespace

PictureStore::PictureStore(std::string directory, std::string publicUrl)
    : directory_(std::move(directory)), publicUrl_(std::move(publicUrl)) {
  std::filesystem::create_directories(directory_);
}

std::optional<std::string> PictureStore::Save(std::string_view bytes, PictureType type) {
  const std::string name = Credentials::RandomHex(kNameBytes) +
                           std::string(type == PictureType::kPng ? kPngExtension : kJpegExtension);
  // The leading dot and ".part" fail IsServerName, so Find cannot serve a half-written file.
  // Staying in the same directory keeps the rename atomic.
  const std::string temp = directory_ + "/." + name + ".part";
  if (!WriteDurably(temp, bytes) || std::rename(temp.c_str(), (directory_ + "/" + name).c_str())) {
    std::remove(temp.c_str());
    return std::nullopt;
  }
  return name;
}

void PictureStore::Remove(const std::string& fileName) {
  if (IsServerName(fileName)) std::remove((directory_ + "/" + fileName).c_str());
}

std::optional<StoredPicture> PictureStore::Find(std::string_view fileName) const {
  if (!IsServerName(fileName)) return std::nullopt;
  std::string path = directory_ + "/" + std::string(fileName);
  std::error_code ec;
  // The error_code overload turns a failed lookup into false instead of an exception.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const bool png = fileName.ends_with(kPngExtension);
  return StoredPicture{std::move(path), png ? "image/png" : "image/jpeg"};
}

std::string PictureStore::Url(const std::string& fileName) const {
  return publicUrl_ + "/pictures/" + fileName;
}

}  // namespace backend
