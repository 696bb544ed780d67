// The small builders the account screens are made of: placed objects, pictures,
// texts (localized by key or not), buttons with a label and panels that take the taps
// aimed at what lies behind them.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace screen_parts {

inline constexpr const char* kPanelPicture = "ui/table/panel.png";
inline constexpr const char* kButtonPicture = "ui/table/button.png";
inline constexpr const char* kDefaultPhoto = "ui/table/default_photo.png";
inline constexpr float kFontSize = 36;

engine::GameObject& Place(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                          engine::Vec3 at);
ui::Image& Picture(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                   engine::Vec3 at, engine::Vec2 size, const std::string& sprite, int order);
// A right-to-left capable text showing `text` as it is.
ui::Text& Label(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec3 at, engine::Vec2 size, int order, const std::string& text = "");
// A text showing the translation of `key` in the stored language.
ui::Text& KeyedLabel(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                     engine::Vec3 at, engine::Vec2 size, int order, const std::string& key);
// A button with the picture of a button and a label "<name>_Text" translated from `key`
// (a key of "" leaves the label empty).
ui::Button& KeyedButton(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                        engine::Vec3 at, engine::Vec2 size, int order, const std::string& key,
                        std::function<void()> onClick);
// A panel background that takes every tap aimed at the screens behind it.
ui::Image& Backdrop(engine::Runtime& rt, engine::GameObject* parent, engine::Vec2 size, int order);
// Makes the picture tappable.
ui::Button& Tappable(ui::Image& picture, std::function<void()> onClick);
// Changes a keyed text's key and shows the new translation.
void Rekey(ui::Text& text, const std::string& key);

}  // namespace screen_parts
