// Turns one line of UTF-8 into glyphs placed left to right: FriBidi finds the
// embedding levels (so Arabic runs read right to left and English words and
// numbers inside them keep their own order), HarfBuzz shapes each run with the
// face of its script (so Arabic letters take their joined forms).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/FontSet.h"

namespace sdl {

struct PlacedGlyph {
  Face* face = nullptr;
  uint32_t glyph = 0;  // glyph index in the face
  float x = 0, y = 0;  // pen position in pixels, y up from the baseline
  int cluster = 0;     // index of the first code point it came from
};

struct ShapedLine {
  std::vector<PlacedGlyph> glyphs;  // in visual order, left to right
  float width = 0;
  float ascent = 0, descent = 0;
  bool rightToLeft = false;  // the paragraph's base direction
};

// `rightToLeft` forces a right-to-left paragraph; otherwise the first strong
// character decides.
ShapedLine ShapeLine(FontSet& fonts, std::string_view utf8, int pixelSize, bool bold,
                     bool rightToLeft);

// Code points of a UTF-8 string; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view utf8);

}  // namespace sdl
