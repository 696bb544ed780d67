// The few widget shapes the online screens are made of: a panel backdrop, a
// title or caption looked up by key, a plain value text and a labelled button.
// Positions are canvas units relative to the parent.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace online_ui {

ui::Image& AddBackdrop(engine::Runtime& runtime, engine::GameObject& parent, engine::Vec2 size);
// A text whose content is the translation of `key` in the chosen language.
ui::Text& AddCaption(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                     const std::string& key, engine::Vec2 position, float fontSize = 40);
// A text the screen fills itself (amounts, counts).
ui::Text& AddValue(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                   engine::Vec2 position, float fontSize = 44);
// A button labelled with the translation of `key`.
ui::Button& AddButton(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                      const std::string& key, engine::Vec2 position, std::function<void()> onClick,
                      engine::Vec2 size = {320, 100});

}  // namespace online_ui
