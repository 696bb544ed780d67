// Turns a picture file into the PNG the profile screen uploads: checked to be a PNG or
// JPEG of sane size before it is decoded, scaled down to fit a square of `maxSize`
// pixels, encoded as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace gallery {

inline constexpr std::uintmax_t kMaxPictureFileBytes = 16u << 20;
// Decoding a picture this large would take more memory than the phone-sized result is worth.
inline constexpr std::int64_t kMaxPicturePixels = 40'000'000;

struct EncodedPicture {
  std::string png;
  int width = 0, height = 0;
};

// The picture of `path`, or the reason it cannot be used.
std::variant<EncodedPicture, std::string> LoadPictureAsPng(const std::string& path, int maxSize);

// Width and height read from a PNG or JPEG header; {0, 0} when the bytes are neither.
struct PictureHeader {
  int width = 0, height = 0;
};
PictureHeader ReadPictureHeader(const std::string& bytes);

}  // namespace gallery
