// What the account screens add to the widget builders: texts localized by key, buttons
// with a localized label, panels that take the taps aimed at what lies behind them, and
// tappable pictures.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace screen_parts {

inline constexpr const char* kDefaultPhoto = "ui/table/default_photo.png";
inline constexpr float kFontSize = 36;

engine::GameObject& Place(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                          engine::Vec2 at);
// A text that shapes right to left when the language is Arabic, showing `text` as it is.
ui::Text& Label(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec2 at, engine::Vec2 size, int order, const std::string& text = "");
// A text showing the translation of `key` in the stored language.
ui::Text& KeyedLabel(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                     engine::Vec2 at, engine::Vec2 size, int order, const std::string& key);
// A button whose label is the translation of `key` ("" leaves it empty).
ui::Button& KeyedButton(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                        engine::Vec2 at, engine::Vec2 size, int order, const std::string& key,
                        std::function<void()> onClick);
// A panel background that takes every tap aimed at the screens behind it.
ui::Image& Backdrop(engine::Runtime& rt, engine::GameObject* parent, engine::Vec2 size, int order);
// Makes the picture tappable.
ui::Button& Tappable(ui::Image& picture, std::function<void()> onClick);
// Changes a keyed text's key and shows the new translation.
void Rekey(ui::Text& text, const std::string& key);

}  // namespace screen_parts
