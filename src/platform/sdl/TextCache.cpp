/*
 * Composes a line of text into a white texture whose alpha channel holds the glyph coverage. Line
 * looks the request up first; on a miss it has ShapeLine place the glyphs, fetches their bitmaps
 * through Glyph, merges them into an SDL surface and uploads that. A full cache drops its finished
 * lines together but keeps the glyph bitmaps, so composing a line again needs no new rasterising
 * of known glyphs.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace sdl {
namespace {
// Texts change (scores, timers); past this many lines the cache starts over.
constexpr size_t kMaxLines = 1024;
constexpr int kPad = 2;  // pixels around a line so antialiased edges are not cut
}  // namespace

TextCache::~TextCache() {
  Clear();
}

void TextCache::Clear() {
  for (auto& [key, line] : lines_)
    if (line.texture) SDL_DestroyTexture(line.texture);
  lines_.clear();
}

const TextCache::Bitmap& TextCache::Glyph(Face& face, uint32_t glyph) {
  // Keyed by the face's address, so a Face must stay where it is for as long as this cache is
  // used.
  const auto key = std::make_pair(&face, glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // A glyph that fails to load or render is cached as this empty bitmap: it draws nothing and is
  // not tried again.
  Bitmap bitmap;
  if (face.ft && FT_Load_Glyph(face.ft, glyph, FT_LOAD_DEFAULT) == 0 &&
      FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_Bitmap& b = face.ft->glyph->bitmap;
    bitmap.width = static_cast<int>(b.width);
    bitmap.rows = static_cast<int>(b.rows);
    bitmap.left = face.ft->glyph->bitmap_left;
    bitmap.top = face.ft->glyph->bitmap_top;
    bitmap.alpha.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
    // FreeType may pad its rows, so the source steps by pitch while the copy is packed to the
    // width.
    for (int y = 0; y < bitmap.rows; ++y)
      for (int x = 0; x < bitmap.width; ++x)
        bitmap.alpha[static_cast<size_t>(y) * bitmap.width + x] = b.buffer[y * b.pitch + x];
  }
  return glyphs_.emplace(key, std::move(bitmap)).first->second;
}

const LineTexture& TextCache::Line(const std::string& text, int pixelSize, bool bold,
                                   bool rightToLeft) {
  auto key = std::make_tuple(text, pixelSize, bold, rightToLeft);
  if (auto it = lines_.find(key); it != lines_.end()) return it->second;
  // This destroys the textures and entries behind references returned earlier, so a caller must be
  // done with one line before asking for the next.
  if (lines_.size() >= kMaxLines) Clear();

  const ShapedLine shaped = ShapeLine(fonts_, text, pixelSize, bold, rightToLeft);
  LineTexture line;
  // A shaped width of 100.3 gives 101 + 4 = 105 pixels; ascent 18.5 and descent 5.2 give 24 + 4 =
  // 28 rows with the baseline at 20.5.
  line.width = static_cast<int>(std::ceil(shaped.width)) + 2 * kPad;
  line.height = static_cast<int>(std::ceil(shaped.ascent + shaped.descent)) + 2 * kPad;
  line.baseline = kPad + shaped.ascent;
  if (!shaped.glyphs.empty()) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, line.width, line.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      // Transparent white, not transparent black, so that filtering at glyph edges blends in no
      // dark fringe.
      SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
      auto* pixels = static_cast<uint32_t*>(surface->pixels);
      const int stride = surface->pitch / 4;
      for (const PlacedGlyph& g : shaped.glyphs) {
        const Bitmap& b = Glyph(*g.face, g.glyph);
        const int ox = static_cast<int>(std::lround(kPad + g.x)) + b.left;
        // Glyph y grows upwards and surface rows grow downwards, hence both subtractions.
        const int oy = static_cast<int>(std::lround(line.baseline - g.y)) - b.top;
        for (int y = 0; y < b.rows; ++y) {
          const int py = oy + y;
          if (py < 0 || py >= line.height) continue;
          for (int x = 0; x < b.width; ++x) {
            const int px = ox + x;
            if (px < 0 || px >= line.width) continue;
            const uint32_t a = b.alpha[static_cast<size_t>(y) * b.width + x];
            uint32_t& dst = pixels[py * stride + px];
            const uint32_t old = dst >> 24;
            dst = (std::max(a, old) << 24) | 0x00FFFFFFu;  // overlapping marks keep the stronger
          }
        }
      }
      line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(surface);
    }
  }
  return lines_.emplace(std::move(key), line).first->second;
}

}  // namespace sdl
