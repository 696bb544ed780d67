#include "platform/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"

namespace sdl {
namespace {

constexpr float kRadialStepDegrees = 5;
constexpr SDL_Color kBarColour{0, 0, 0, 255};
constexpr SDL_Color kCanvasColour{16, 48, 32, 255};
// A button that takes no taps is drawn darker, as touch screens show it.
constexpr float kDisabledShade = 0.45f;

bool OnDisabledButton(const ui::Widget& w) {
  for (const engine::GameObject* o = &w.gameObject(); o; o = o->Parent())
    if (auto* b = o->GetComponent<ui::Button>()) return !b->interactable;
  return false;
}

engine::Color Shaded(const ui::Widget& w, engine::Color c) {
  if (!OnDisabledButton(w)) return c;
  return {c.r * kDisabledShade, c.g * kDisabledShade, c.b * kDisabledShade, c.a};
}

SDL_Color ToSdl(engine::Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A local point of a widget (canvas units, around its pivot) on the screen.
SDL_FPoint Place(const engine::Transform& t, const Letterbox& box, float x, float y) {
  const engine::Vec3 world = t.TransformPoint({x, y, 0});
  const engine::Vec2 s = box.ToScreen({world.x, world.y});
  return {s.x, s.y};
}

struct LocalRect {
  float x0, y0, x1, y1;  // y up
};

// Where the ray from the centre at `degrees` (clockwise from up) leaves the rect, as 0..1 of it.
SDL_FPoint RadialEdge(float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  const float dx = std::sin(a), dy = std::cos(a);
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), texts_(renderer, fonts), pictures_(renderer) {}

void Renderer::Draw(const engine::Runtime& runtime, const Letterbox& box) {
  SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
  SDL_RenderClear(renderer_);
  const SDL_FRect canvas{box.Left(), box.Top(), box.Width(), box.Height()};
  SDL_SetRenderDrawColor(renderer_, kCanvasColour.r, kCanvasColour.g, kCanvasColour.b,
                         kCanvasColour.a);
  SDL_RenderFillRectF(renderer_, &canvas);
  for (ui::Widget* w : ui::DrawOrder(runtime)) {
    if (auto* image = dynamic_cast<ui::Image*>(w))
      DrawImage(*image, box);
    else if (auto* text = dynamic_cast<ui::Text*>(w))
      DrawText(*text, box);
  }
}

void Renderer::DrawImage(const ui::Image& image, const Letterbox& box) {
  if (image.color.a <= 0 || image.fillAmount <= 0) return;
  const Picture* picture = image.sprite.IsNone() ? nullptr : &pictures_.Get(image.sprite.name);
  SDL_Texture* texture = picture ? picture->texture : nullptr;

  LocalRect r{-image.pivot.x * image.size.x, -image.pivot.y * image.size.y, 0, 0};
  r.x1 = r.x0 + image.size.x;
  r.y1 = r.y0 + image.size.y;
  if (image.preserveAspect && texture && picture->width > 0 && picture->height > 0) {
    const float aspect = static_cast<float>(picture->width) / picture->height;
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    const float fitW = std::min(w, h * aspect), fitH = fitW / aspect;
    const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    r = {cx - fitW / 2, cy - fitH / 2, cx + fitW / 2, cy + fitH / 2};
  }
  const float fill = std::min(image.fillAmount, 1.0f);
  const engine::Transform& t = image.transform();
  const SDL_Color colour = ToSdl(Shaded(image, image.color));
  // u runs left to right, v top to bottom; (fx, fy) are 0..1 of the rect from its lower left.
  auto vertex = [&](float fx, float fy) {
    const SDL_FPoint p = Place(t, box, r.x0 + fx * (r.x1 - r.x0), r.y0 + fy * (r.y1 - r.y0));
    return SDL_Vertex{p, colour, {fx, 1 - fy}};
  };
  vertices_.clear();
  auto quad = [&](float fx1, float fy1) {
    const SDL_Vertex a = vertex(0, 0), b = vertex(fx1, 0), c = vertex(fx1, fy1), d = vertex(0, fy1);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  };
  switch (image.fillMethod) {
    case ui::Image::FillMethod::None:
      quad(1, 1);
      break;
    case ui::Image::FillMethod::Horizontal:
      quad(fill, 1);
      break;
    case ui::Image::FillMethod::Vertical:
      quad(1, fill);
      break;
    case ui::Image::FillMethod::Radial: {
      const float end = fill * 360;
      const SDL_Vertex centre = vertex(0.5f, 0.5f);
      for (float a = 0; a < end; a += kRadialStepDegrees) {
        const SDL_FPoint e0 = RadialEdge(a), e1 = RadialEdge(std::min(a + kRadialStepDegrees, end));
        vertices_.insert(vertices_.end(), {centre, vertex(e0.x, e0.y), vertex(e1.x, e1.y)});
      }
      break;
    }
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     nullptr, 0);
}

void Renderer::DrawText(const ui::Text& text, const Letterbox& box) {
  if (text.text.empty() || text.color.a <= 0) return;
  const engine::Transform& t = text.transform();
  const float objectScale = std::fabs(t.LossyScale().y);
  const float pixelsPerUnit = box.Scale() * objectScale;
  if (pixelsPerUnit <= 0) return;

  std::vector<std::string> lines;
  std::stringstream in(text.text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);

  // Best fit: the whole block shrinks until its widest line fits the rect.
  int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)));
  int widest = 0;
  for (auto& l : lines)
    widest = std::max(widest, texts_.Line(l, pixelSize, text.bold, text.rightToLeft).width);
  const float maxWidth = text.size.x * pixelsPerUnit;
  if (maxWidth > 0 && widest > maxWidth)
    pixelSize = std::max(1, static_cast<int>(pixelSize * maxWidth / widest));

  const float x0 = -text.pivot.x * text.size.x, y0 = -text.pivot.y * text.size.y;
  const float x1 = x0 + text.size.x, y1 = y0 + text.size.y;
  float blockHeight = 0;
  for (auto& l : lines)
    blockHeight += texts_.Line(l, pixelSize, text.bold, text.rightToLeft).height;
  float top = (y0 + y1) / 2 + blockHeight / pixelsPerUnit / 2;
  const SDL_Color colour = ToSdl(Shaded(text, text.color));
  for (auto& l : lines) {
    const LineTexture& line = texts_.Line(l, pixelSize, text.bold, text.rightToLeft);
    const float w = line.width / pixelsPerUnit, h = line.height / pixelsPerUnit;
    float left = text.align == ui::Text::Align::Left    ? x0
                 : text.align == ui::Text::Align::Right ? x1 - w
                                                        : (x0 + x1 - w) / 2;
    if (line.texture) {
      const SDL_Vertex a{Place(t, box, left, top - h), colour, {0, 1}};
      const SDL_Vertex b{Place(t, box, left + w, top - h), colour, {1, 1}};
      const SDL_Vertex c{Place(t, box, left + w, top), colour, {1, 0}};
      const SDL_Vertex d{Place(t, box, left, top), colour, {0, 0}};
      const SDL_Vertex quad[] = {a, b, c, a, c, d};
      SDL_RenderGeometry(renderer_, line.texture, quad, 6, nullptr, 0);
    }
    top -= h;
  }
}

}  // namespace sdl
