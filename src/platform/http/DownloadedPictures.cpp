/*
 * Keeps picture bytes in one process-wide map keyed by sprite name: Put stores them, Bytes looks
 * them up and Clear empties the map.
 */
#include "platform/http/DownloadedPictures.h"

#include <map>

namespace http {

namespace {
std::map<std::string, std::shared_ptr<const std::string>>& Pictures() {
  static std::map<std::string, std::shared_ptr<const std::string>> pictures;
  return pictures;
}
}  // namespace

engine::Sprite DownloadedPictures::Put(const std::string& url, std::string bytes) {
  engine::Sprite sprite{kPrefix + url};
  Pictures()[sprite.name] = std::make_shared<const std::string>(std::move(bytes));
  return sprite;
}

// The caller shares ownership, so bytes already handed out outlive Clear or a later Put for the
// same URL.
std::shared_ptr<const std::string> DownloadedPictures::Bytes(const engine::Sprite& sprite) {
  auto it = Pictures().find(sprite.name);
  return it == Pictures().end() ? nullptr : it->second;
}

void DownloadedPictures::Clear() {
  Pictures().clear();
}

}  // namespace http
