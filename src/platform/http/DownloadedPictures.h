// Bytes of downloaded pictures, by the name of the sprite that shows them, so the
// renderer can decode what the logic only compares by name.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Handles.h"

namespace http {

class DownloadedPictures {
 public:
  static constexpr const char* kPrefix = "download:";

  // The sprite for the bytes fetched from `url`; replaces earlier bytes of that URL.
  static engine::Sprite Put(const std::string& url, std::string bytes);
  // The bytes behind a downloaded sprite, or null.
  static std::shared_ptr<const std::string> Bytes(const engine::Sprite& sprite);
  static void Clear();
};

}  // namespace http
