// Draws the object tree: every active widget in ui::DrawOrder, pictures as
// tinted, filled, rotated and scaled quads and texts as shaped lines, all
// placed through the letterbox onto the window.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace sdl {

// A widget's rect in its own units around its pivot, y up.
struct LocalRect {
  float x0, y0, x1, y1;
};

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, FontSet& fonts);

  // Clears the window (bars black, canvas `background`) and draws the widgets.
  void Draw(const engine::Runtime& runtime, const Letterbox& box);

  TextCache& Texts() { return texts_; }

 private:
  void DrawImage(const ui::Image& image, const Letterbox& box);
  void DrawText(const ui::Text& text, const Letterbox& box);
  void Blit(SDL_Texture* texture, const engine::Transform& t, const Letterbox& box,
            const LocalRect& r, float fx, float fy, SDL_Color colour);
  SDL_Renderer* renderer_;
  TextCache texts_;
  TextureCache pictures_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace sdl
