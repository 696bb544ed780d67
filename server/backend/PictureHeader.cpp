/*
 * Picks a reader by the first bytes and lets libpng or libjpeg parse the header straight from
 * memory. Each reader installs its own error hooks, which jump back into it, so that a broken file
 * ends as nullopt and not as an exit or a printed message. Both readers free the library's state
 * on success and on failure.
 */
#include "backend/PictureHeader.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace backend {
namespace {

constexpr std::string_view kPngMagic = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegMagic = "\xFF\xD8\xFF";

// Both libraries report a bad file by jumping back to setjmp: no C++ object
// with a destructor may live between the two in these functions.

struct PngSource {
  const char* data;
  size_t size;
  size_t offset;
};

// libpng expects exactly length bytes or no return at all, and png_error does not return.
void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // offset never passes size, so the subtraction cannot wrap, whereas offset + length might.
  if (source->size - source->offset < length) png_error(png, "truncated");
  std::memcpy(out, source->data + source->offset, length);
  source->offset += length;
}

void OnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

std::optional<PictureHeader> ReadPngHeader(std::string_view bytes) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  PngSource source{bytes.data(), bytes.size(), 0};
  // Set after the last call that can jump, so it is still false after a jump. Locals changed
  // between setjmp and the jump have no dependable value then, which is why width and height are
  // used only when this is true.
  bool ok = false;
  png_uint_32 width = 0, height = 0;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    // Sizes are judged against our own limit, with our own message.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_read_fn(png, &source, ReadPngBytes);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    ok = true;
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) return std::nullopt;
  return PictureHeader{PictureType::kPng, width, height};
}

// The manager must stay the first member: libjpeg knows only its address, and OnJpegError casts
// that back to the whole struct to reach jump.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

std::optional<PictureHeader> ReadJpegHeader(std::string_view bytes) {
  jpeg_decompress_struct jpeg{};
  JpegErrors errors{};
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = OnJpegMessage;
  // Set before jpeg_create_decompress because that call can itself report an error. The struct
  // starts zeroed, so destroying it is valid even then.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&jpeg);
    return std::nullopt;
  }
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  // TRUE asks for an actual image, so a file holding only tables is an error.
  const bool ok = jpeg_read_header(&jpeg, TRUE) == JPEG_HEADER_OK;
  const PictureHeader header{PictureType::kJpeg, jpeg.image_width, jpeg.image_height};
  jpeg_destroy_decompress(&jpeg);
  if (!ok) return std::nullopt;
  return header;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
  // substr stops at the end of the input, so bytes shorter than the magic simply do not match.
  if (bytes.substr(0, kPngMagic.size()) == kPngMagic) return ReadPngHeader(bytes);
  if (bytes.substr(0, kJpegMagic.size()) == kJpegMagic) return ReadJpegHeader(bytes);
  return std::nullopt;
}

}  // namespace backend
