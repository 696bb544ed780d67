// Text as textures: every glyph is rasterised once per face and size, and each
// distinct line (string, size, weight) is composed once into a white texture
// that the renderer tints.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextShaper.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

struct LineTexture {
  SDL_Texture* texture = nullptr;  // nullptr for an empty line
  int width = 0, height = 0;       // pixels
  float baseline = 0;              // pixels from the top
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const LineTexture& Line(const std::string& text, int pixelSize, bool bold, bool rightToLeft);

 private:
  struct Bitmap {
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<uint8_t> alpha;
  };
  const Bitmap& Glyph(Face& face, uint32_t glyph);
  void Clear();

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::map<std::pair<const Face*, uint32_t>, Bitmap> glyphs_;
  std::map<std::tuple<std::string, int, bool, bool>, LineTexture> lines_;
};

}  // namespace sdl
