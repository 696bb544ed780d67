// Pictures for upload tests: well-formed headers claiming any size, padded
// with filler to any length (the server reads headers, never pixels).
#pragma once

#include <cstdint>
#include <string>

namespace backend_test {

// A PNG of `width` by `height` pixels, `bytes` long (at least 57).
std::string PngPicture(std::uint32_t width, std::uint32_t height, size_t bytes = 64);

// A baseline JPEG of `width` by `height` pixels, `bytes` long (at least 40).
std::string JpegPicture(std::uint16_t width, std::uint16_t height, size_t bytes = 64);

// Standard Base64 with padding.
std::string Base64(const std::string& bytes);

}  // namespace backend_test
