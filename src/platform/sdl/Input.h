// Mouse and touch as the ui model's taps and drags. A press that moves less
// than a few canvas units before release is a tap; one that moves further
// becomes a drag that began where the press was. Screen points go through the
// letterbox, so a press on a bar reaches nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/sdl/Letterbox.h"
#include "platform/ui/InputField.h"

union SDL_Event;

namespace sdl {

class Input {
 public:
  explicit Input(engine::Runtime& runtime) : runtime_(runtime) {}

  std::function<void()> onEscape;                  // the in-game menu key
  std::function<void(const std::string&)> onText;  // typed UTF-8, and Ctrl+V's clipboard text
  std::function<void(ui::EditKey)> onEdit;         // Backspace, Delete, arrows, Tab, Return

  // Handles one window event; `box` maps window points (not pixels) to the canvas.
  void Handle(const SDL_Event& event, const Letterbox& box);

  // The pointer in canvas units; events and scripts both come through here.
  void Press(engine::Vec2 p);
  void Move(engine::Vec2 p);
  void Release(engine::Vec2 p);
  bool Pressed() const { return pressed_; }

 private:
  void Key(int sym, int mod);  // SDL key code and modifiers
  engine::Runtime& runtime_;
  bool pressed_ = false;
  bool dragging_ = false;
  engine::Vec2 pressAt_;
};

}  // namespace sdl
