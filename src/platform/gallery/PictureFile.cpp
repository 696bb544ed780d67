/*
 * Loads a PNG or JPEG file, shrinks it if needed and encodes it again as PNG in memory. The file's
 * size and the dimensions in its header are checked before SDL_image decodes anything, so an
 * oversized picture is refused without allocating its pixels. LoadPictureAsPng returns either the
 * picture or a message saying which step failed.
 */
#include "platform/gallery/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace gallery {
namespace {

constexpr std::string_view kPngMagic = "\x89PNG\r\n\x1a\n";

// Goes through unsigned char so that bytes above 0x7F are not sign-extended: 0x04 0xD2 gives 1234.
// The caller checks that both bytes exist.
int BigEndian16(const std::string& b, size_t at) {
  return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

// Shifts as unsigned to avoid signed overflow. A value with the top bit set comes out negative,
// which LoadPictureAsPng rejects.
int BigEndian32(const std::string& b, size_t at) {
  return static_cast<int>((static_cast<std::uint32_t>(BigEndian16(b, at)) << 16) |
                          static_cast<std::uint32_t>(BigEndian16(b, at + 2)));
}

PictureHeader PngHeader(const std::string& b) {
  // The IHDR chunk comes first: length, "IHDR", width, height.
  if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return {};
  // The width sits at 16, after 8 signature bytes, 4 of length and 4 of chunk type; the height
  // ends at byte 24.
  return {BigEndian32(b, 16), BigEndian32(b, 20)};
}

bool IsStartOfFrame(unsigned char marker) {
  // The three exceptions lie in the range but do not start a frame: Huffman tables, a reserved
  // marker and arithmetic coding conditioning.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks from segment to segment until a frame header gives the size. Each turn returns or moves
// forward, so damaged data cannot loop for ever.
PictureHeader JpegHeader(const std::string& b) {
  size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return {};
    const auto marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    const int length = BigEndian16(b, at + 2);
    if (length < 2) return {};
    if (IsStartOfFrame(marker)) {
      if (at + 9 > b.size()) return {};
      // After the marker and length come one byte of precision, then the height, then the width,
      // hence the swapped offsets.
      return {BigEndian16(b, at + 7), BigEndian16(b, at + 5)};
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
    // followed by one at 20.
    at += 2 + static_cast<size_t>(length);
  }
  return {};
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends what is written to `out`.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  // The stream borrows the string, which must stay in place until the stream is closed.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    const auto size =
        static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    // Only questions about the position are answered, and that is the end, since writes append.
    // Real moves fail.
    return offset == 0 && whence != RW_SEEK_SET ? size : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

}  // namespace

PictureHeader ReadPictureHeader(const std::string& bytes) {
  if (bytes.compare(0, kPngMagic.size(), kPngMagic) == 0) return PngHeader(bytes);
  if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8)
    return JpegHeader(bytes);
  return {};
}

std::variant<EncodedPicture, std::string> LoadPictureAsPng(const std::string& path, int maxSize) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "The file " + path + " does not exist";
  // Checked before reading, so a huge file is not pulled into memory.
  if (std::filesystem::file_size(path, ec) > kMaxPictureFileBytes)
    return "The file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string bytes = read.str();
  if (!in && !in.eof()) return "The file " + path + " could not be read";

  const PictureHeader header = ReadPictureHeader(bytes);
  if (header.width <= 0 || header.height <= 0) return "The file is not a PNG or JPEG picture";
  // Widened before multiplying: 50000 x 50000 does not fit in an int.
  if (static_cast<std::int64_t>(header.width) * header.height > kMaxPicturePixels)
    return "The picture is too large (" + std::to_string(header.width) + " x " +
           std::to_string(header.height) + " pixels)";

  // The stream reads straight from `bytes`, which must outlive the decoding; the final 1 makes
  // SDL_image close the stream.
  Surface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!decoded) return std::string("The picture could not be decoded: ") + IMG_GetError();
  // One known format for whatever was decoded, the same as that of the scaled surface below.
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::string("The picture could not be converted: ") + SDL_GetError();

  const int longer = std::max(rgba->w, rgba->h);
  if (longer > maxSize) {
    const double scale = static_cast<double>(maxSize) / longer;
    // 4000 x 3000 with a maxSize of 1000 becomes 1000 x 750. A very thin picture, such as 5000 x
    // 1, would round to a height of 0, so each side is kept at 1 or more.
    const int w = std::max(1, static_cast<int>(std::lround(rgba->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(rgba->h * scale)));
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!scaled || SDL_SoftStretchLinear(rgba.get(), nullptr, scaled.get(), nullptr) != 0)
      return std::string("The picture could not be scaled: ") + SDL_GetError();
    rgba = std::move(scaled);
  }

  // Taken after scaling, so the size matches the encoded pixels.
  EncodedPicture picture{{}, rgba->w, rgba->h};
  SDL_RWops* out = StringWriter(picture.png);
  // The 1 closes the stream, which frees it but leaves the string with its bytes.
  if (!out || IMG_SavePNG_RW(rgba.get(), out, 1) != 0 || picture.png.empty())
    return std::string("The picture could not be encoded as PNG: ") + IMG_GetError();
  return picture;
}

}  // namespace gallery
