/*
 * Finds a string's direction by decoding UTF-8 until the first letter in a listed range; ASCII
 * digits, spaces and punctuation are passed over.
 */
#include "platform/ui/Text.h"

namespace ui {
namespace {

// The code point starting at s[i], and its length in bytes.
char32_t Decode(const std::string& s, size_t i, size_t& length) {
  const auto b = static_cast<unsigned char>(s[i]);
  length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the string is read as one byte, which keeps s[i + k] in
  // range.
  if (i + length > s.size()) length = 1;
  // For bytes D8 A7 the mask 0x1F leaves 0x18, and the loop makes 0x627.
  char32_t c = length == 1 ? b : b & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

bool IsRightToLeftLetter(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsLeftToRightLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c < 0x0590 && c != 0xD7 && c != 0xF7);
}

}  // namespace

bool StartsRightToLeft(const std::string& utf8) {
  for (size_t i = 0, length = 1; i < utf8.size(); i += length) {
    const char32_t c = Decode(utf8, i, length);
    if (IsRightToLeftLetter(c)) return true;
    if (IsLeftToRightLetter(c)) return false;
  }
  return false;
}

}  // namespace ui
