/*
 * Builds image files byte by byte, so a test can claim any dimensions without encoding pixels.
 * Both formats are put together as fixed headers with the size in big-endian order, then filler up
 * to the wanted length, then the end marker. A length below the fixed part gives no filler, and
 * the result is then longer than asked.
 */
#include "TestPictures.h"

#include <sodium.h>

namespace backend_test {
namespace {

constexpr size_t kChunkOverhead = 12;  // length, type, CRC

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the constant is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Highest byte first: 300 in 2 bytes gives 01 2C.
std::string BigEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

// The length counts the data alone, while the CRC covers type and data.
std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string typed = type + data;
  return BigEndian(static_cast<std::uint32_t>(data.size()), 4) + typed + BigEndian(Crc32(typed), 4);
}

}  // namespace

std::string PngPicture(std::uint32_t width, std::uint32_t height, size_t bytes) {
  // 8-bit RGB, no interlace.
  const std::string header =
      BigEndian(width, 4) + BigEndian(height, 4) + std::string("\x08\x02\0\0\0", 5);
  std::string png = "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header);
  const std::string end = PngChunk("IEND", "");
  // The signature (8), IHDR (25), IEND (12) and the overhead of IDAT (12) make 57, so the default
  // of 64 leaves 7 filler bytes.
  const size_t used = png.size() + end.size() + kChunkOverhead;
  png += PngChunk("IDAT", std::string(bytes > used ? bytes - used : 0, 'x'));
  return png + end;
}

std::string JpegPicture(std::uint16_t width, std::uint16_t height, size_t bytes) {
  // Start of image, a baseline frame of three components, and a scan.
  std::string jpeg = std::string("\xFF\xD8", 2) + std::string("\xFF\xC0\x00\x11\x08", 5) +
                     BigEndian(height, 2) + BigEndian(width, 2) +
                     std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10) +
                     std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
  const size_t end = 2;
  // The headers take 35 bytes and the end marker 2, so 64 leaves 27 of filler. The filler holds no
  // 0xFF, which would start a marker.
  jpeg += std::string(bytes > jpeg.size() + end ? bytes - jpeg.size() - end : 0, '\x55');
  return jpeg + std::string("\xFF\xD9", 2);
}

std::string Base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  // The encoded length includes the closing NUL, which is cut off here: 3 bytes need a buffer of 5
  // and give 4 characters.
  out.resize(out.find('\0'));
  return out;
}

}  // namespace backend_test
