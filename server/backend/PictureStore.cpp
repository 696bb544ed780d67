#include "backend/PictureStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/Credentials.h"

namespace backend {
namespace {

constexpr size_t kNameBytes = 16;  // 32 hex digits
constexpr std::string_view kPngMagic = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegMagic = "\xFF\xD8\xFF";

std::string_view Extension(std::string_view contentType) {
  return contentType == "image/png" ? ".png" : ".jpg";
}

bool IsServerName(std::string_view name) {
  const size_t stem = kNameBytes * 2;
  if (name.size() != stem + 4) return false;
  for (size_t i = 0; i < stem; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  const std::string_view ext = name.substr(stem);
  return ext == ".png" || ext == ".jpg";
}

bool WriteDurably(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

PictureStore::PictureStore(std::string directory, std::string publicUrl)
    : directory_(std::move(directory)), publicUrl_(std::move(publicUrl)) {
  std::filesystem::create_directories(directory_);
}

std::optional<std::string> PictureStore::SniffType(std::string_view bytes) {
  if (bytes.substr(0, kPngMagic.size()) == kPngMagic) return "image/png";
  if (bytes.substr(0, kJpegMagic.size()) == kJpegMagic) return "image/jpeg";
  return std::nullopt;
}

std::optional<std::string> PictureStore::Save(std::string_view bytes) {
  const auto type = SniffType(bytes);
  if (!type) return std::nullopt;
  const std::string name = Credentials::RandomHex(kNameBytes) + std::string(Extension(*type));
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

std::optional<StoredPicture> PictureStore::Load(std::string_view fileName) const {
  if (!IsServerName(fileName)) return std::nullopt;
  std::ifstream in(directory_ + "/" + std::string(fileName), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream bytes;
  bytes << in.rdbuf();
  const bool png = fileName.substr(fileName.size() - 4) == ".png";
  return StoredPicture{bytes.str(), png ? "image/png" : "image/jpeg"};
}

std::string PictureStore::Url(const std::string& fileName) const {
  return publicUrl_ + "/pictures/" + fileName;
}

}  // namespace backend
