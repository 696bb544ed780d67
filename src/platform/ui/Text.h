// A line or block of text. Right-to-left text is shaped and reordered by the
// renderer; the model keeps the logical string.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Widget.h"

namespace ui {

class Text : public Widget {
 public:
  enum class Align { Left, Center, Right };

  Text() { raycastTarget = false; }

  std::string text;
  bool rightToLeft = false;
  engine::Color color = engine::Color::White();
  float fontSize = 36;
  Align align = Align::Center;
  bool bold = false;
  int caret = -1;  // a text cursor before this character (0 = the start); -1 for none
};

// Whether the first strongly directed character of `utf8` is right-to-left (Arabic, Hebrew).
bool StartsRightToLeft(const std::string& utf8);

}  // namespace ui
