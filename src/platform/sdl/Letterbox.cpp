/*
 * Works out one scale and two margins when built, which the conversions then share.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

#include "platform/ui/Widget.h"

namespace sdl {

Letterbox::Letterbox(int width, int height) {
  // At least 1 each way, so scale_ stays above zero and ToCanvas can divide by it.
  const float w = std::max(width, 1), h = std::max(height, 1);
  // The tighter side sets the scale: 1920 by 1200 gives min(1, 1.11) = 1, with 60 left above and
  // below.
  scale_ = std::min(w / ui::kCanvasWidth, h / ui::kCanvasHeight);
  left_ = (w - ui::kCanvasWidth * scale_) / 2;
  top_ = (h - ui::kCanvasHeight * scale_) / 2;
}

float Letterbox::Width() const {
  return ui::kCanvasWidth * scale_;
}
float Letterbox::Height() const {
  return ui::kCanvasHeight * scale_;
}

engine::Vec2 Letterbox::ToCanvas(float screenX, float screenY) const {
  // In that window, screen (0, 60) becomes canvas (-960, 540).
  return {(screenX - left_) / scale_ - ui::kCanvasWidth / 2,
          ui::kCanvasHeight / 2 - (screenY - top_) / scale_};
}

engine::Vec2 Letterbox::ToScreen(engine::Vec2 canvas) const {
  return {left_ + (canvas.x + ui::kCanvasWidth / 2) * scale_,
          top_ + (ui::kCanvasHeight / 2 - canvas.y) * scale_};
}

bool Letterbox::InsideCanvas(float screenX, float screenY) const {
  return screenX >= left_ && screenX <= left_ + Width() && screenY >= top_ &&
         screenY <= top_ + Height();
}

}  // namespace sdl
