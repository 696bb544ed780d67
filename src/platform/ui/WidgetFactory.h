// Small builders for panels made in code: a picture, a line of text and a labelled button,
// each an object of its own placed at a local position under its parent.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ui {

inline constexpr const char* kPanelSprite = "ui/table/panel.png";
inline constexpr const char* kButtonSprite = "ui/table/button.png";

Image& MakeImage(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                 engine::Vec2 at, engine::Vec2 size, const std::string& sprite, int order);
Text& MakeText(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
               engine::Vec2 at, engine::Vec2 size, float fontSize, int order,
               const std::string& text = "");
// A button picture with its label in a child "Label".
Button& MakeButton(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                   engine::Vec2 at, engine::Vec2 size, int order, const std::string& label,
                   std::function<void()> onClick);
// The label of a button made by MakeButton.
Text* ButtonLabel(const Button& button);

}  // namespace ui
