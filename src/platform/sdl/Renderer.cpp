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
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"

namespace sdl {
namespace {
constexpr float kCaretWidthPixels = 2;
constexpr float kCaretHeightShare = 1.2f;  // of the font size, for an empty line

// The first `count` characters (UTF-8 code points) of `s`.
std::string Prefix(const std::string& s, int count) {
  size_t i = 0;
  for (int n = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == count) break;
  return s.substr(0, i);
}

constexpr float kRadialStepDegrees = 5;
constexpr float kStraightDegrees = 0.01f;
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

// Where the ray from the centre at `degrees` (clockwise from up) leaves the rect, as 0..1 of it.
SDL_FPoint RadialEdge(float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  const float dx = std::sin(a), dy = std::cos(a);
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

// The scrolling list a widget's rows belong to, if any.
const ui::ScrollList* EnclosingList(const ui::Widget& w) {
  for (const engine::GameObject* o = w.gameObject().Parent(); o; o = o->Parent())
    if (auto* list = o->GetComponent<ui::ScrollList>()) return list;
  return nullptr;
}

// The canvas, or the part of it inside a list's viewport, in whole screen pixels.
SDL_Rect ClipFor(const ui::ScrollList* list, const Letterbox& box, const SDL_Rect& canvas) {
  if (!list) return canvas;
  const ui::Rect r = list->WorldRect();
  const engine::Vec2 topLeft = box.ToScreen({r.x, r.y + r.h});
  const engine::Vec2 bottomRight = box.ToScreen({r.x + r.w, r.y});
  const SDL_Rect view{static_cast<int>(std::lround(topLeft.x)),
                      static_cast<int>(std::lround(topLeft.y)),
                      static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                      static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
  SDL_Rect inside{};
  return SDL_IntersectRect(&view, &canvas, &inside) ? inside : SDL_Rect{};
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
  // Nothing spills onto the bars.
  const SDL_Rect clip{
      static_cast<int>(std::lround(box.Left())), static_cast<int>(std::lround(box.Top())),
      static_cast<int>(std::lround(box.Width())), static_cast<int>(std::lround(box.Height()))};
  SDL_RenderSetClipRect(renderer_, &clip);
  // Rows of a scrolling list show only inside its viewport.
  const ui::ScrollList* clippedTo = nullptr;
  for (ui::Widget* w : ui::DrawOrder(runtime)) {
    if (const ui::ScrollList* list = EnclosingList(*w); list != clippedTo) {
      clippedTo = list;
      const SDL_Rect part = ClipFor(list, box, clip);
      SDL_RenderSetClipRect(renderer_, &part);
    }
    if (auto* image = dynamic_cast<ui::Image*>(w))
      DrawImage(*image, box);
    else if (auto* text = dynamic_cast<ui::Text*>(w))
      DrawText(*text, box);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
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
  switch (image.fillMethod) {
    case ui::Image::FillMethod::None:
      Blit(texture, t, box, r, 1, 1, colour);
      return;
    case ui::Image::FillMethod::Horizontal:
      Blit(texture, t, box, r, fill, 1, colour);
      return;
    case ui::Image::FillMethod::Vertical:
      Blit(texture, t, box, r, 1, fill, colour);
      return;
    case ui::Image::FillMethod::Radial:
      break;
  }
  // Radial fill: a fan from the centre, clockwise from the top.
  auto vertex = [&](float fx, float fy) {
    const SDL_FPoint p = Place(t, box, r.x0 + fx * (r.x1 - r.x0), r.y0 + fy * (r.y1 - r.y0));
    return SDL_Vertex{p, colour, {fx, 1 - fy}};
  };
  vertices_.clear();
  const float end = fill * 360;
  const SDL_Vertex centre = vertex(0.5f, 0.5f);
  for (float a = 0; a < end; a += kRadialStepDegrees) {
    const SDL_FPoint e0 = RadialEdge(a), e1 = RadialEdge(std::min(a + kRadialStepDegrees, end));
    vertices_.insert(vertices_.end(), {centre, vertex(e0.x, e0.y), vertex(e1.x, e1.y)});
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     nullptr, 0);
}

// The part (0..fx, 0..fy from the lower left) of a local rect as one rotated copy:
// much cheaper than triangles for the software renderer.
void Renderer::Blit(SDL_Texture* texture, const engine::Transform& t, const Letterbox& box,
                    const LocalRect& r, float fx, float fy, SDL_Color colour) {
  const float x1 = r.x0 + fx * (r.x1 - r.x0), y1 = r.y0 + fy * (r.y1 - r.y0);
  const SDL_FPoint a = Place(t, box, r.x0, r.y0), b = Place(t, box, x1, r.y0),
                   d = Place(t, box, r.x0, y1);
  const float w = std::hypot(b.x - a.x, b.y - a.y), h = std::hypot(d.x - a.x, d.y - a.y);
  if (w <= 0 || h <= 0) return;
  const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi_v<float>;
  // With y down on the screen, the up edge (a to d) runs against the right edge's normal
  // unless the object is mirrored.
  const float cross = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
  const SDL_RendererFlip flip = cross > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  const SDL_FPoint centre{(b.x + d.x) / 2, (b.y + d.y) / 2};
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (!texture) {
    if (std::fabs(angle) > kStraightDegrees) {
      // A rotated plain colour still needs triangles.
      const SDL_FPoint c = Place(t, box, x1, y1);
      const SDL_Vertex q[] = {{a, colour, {}}, {b, colour, {}}, {c, colour, {}},
                              {a, colour, {}}, {c, colour, {}}, {d, colour, {}}};
      SDL_RenderGeometry(renderer_, nullptr, q, 6, nullptr, 0);
      return;
    }
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect src{0, static_cast<int>(std::lround(th * (1 - fy))),
                     static_cast<int>(std::lround(tw * fx)),
                     static_cast<int>(std::lround(th * fy))};
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, flip);
}

void Renderer::DrawText(const ui::Text& text, const Letterbox& box) {
  if ((text.text.empty() && text.caret < 0) || text.color.a <= 0) return;
  const engine::Transform& t = text.transform();
  const float objectScale = std::fabs(t.LossyScale().y);
  const float pixelsPerUnit = box.Scale() * objectScale;
  if (pixelsPerUnit <= 0) return;

  std::vector<std::string> lines;
  std::stringstream in(text.text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  if (lines.empty()) lines.emplace_back();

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
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineTexture& line = texts_.Line(lines[i], pixelSize, text.bold, text.rightToLeft);
    const float w = line.width / pixelsPerUnit, h = line.height / pixelsPerUnit;
    float left = text.align == ui::Text::Align::Left    ? x0
                 : text.align == ui::Text::Align::Right ? x1 - w
                                                        : (x0 + x1 - w) / 2;
    if (line.texture) Blit(line.texture, t, box, {left, top - h, left + w, top}, 1, 1, colour);
    if (i == 0 && text.caret >= 0) {
      // The caret stands after the first `caret` characters: their width from the
      // line's start edge (the right one in right-to-left text).
      const float lineHeight = h > 0 ? h : pixelSize * kCaretHeightShare / pixelsPerUnit;
      const float before =
          texts_.Line(Prefix(lines[0], text.caret), pixelSize, text.bold, text.rightToLeft).width /
          pixelsPerUnit;
      const float x = text.rightToLeft ? left + w - before : left + before;
      const float half = kCaretWidthPixels / pixelsPerUnit / 2;
      const float caretTop = h > 0 ? top : top + lineHeight / 2;  // an empty line is centred
      Blit(nullptr, t, box, {x - half, caretTop - lineHeight, x + half, caretTop}, 1, 1, colour);
    }
    top -= h;
  }
}

}  // namespace sdl
