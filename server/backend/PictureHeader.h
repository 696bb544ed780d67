// What a picture's own header says it is, read by libpng and libjpeg without
// decoding the pixels: a picture is judged by its real type and size, never by
// the name or the content type its sender gave it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace backend {

enum class PictureType { kPng, kJpeg };

struct PictureHeader {
  PictureType type;
  std::uint32_t width;
  std::uint32_t height;
};

// nullopt unless `bytes` open with a well-formed PNG or JPEG header.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

}  // namespace backend
