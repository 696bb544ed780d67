// Builders for the screens and panels around the table: labelled buttons,
// texts that follow the language, pictures, and panels (a Menu with a
// background and a close button). Every screen of the main menu and the start
// scene is made of these, so a label a script names is always a button's text.
#pragma once

#include <functional>
#include <string>

#include "foundation/ui/Menu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kit {

// Drawing layers: screens, the panels opened over them, dialogs above all.
inline constexpr int kOrderScreen = 0;
inline constexpr int kOrderPanel = 20;
inline constexpr int kOrderDialog = 100;

inline constexpr float kLabelFontSize = 40;
inline constexpr engine::Vec2 kButtonSize{420, 110};
inline constexpr const char* kButtonSprite = "ui/table/button.png";
inline constexpr const char* kPanelSprite = "ui/table/panel.png";
inline constexpr const char* kCloseKey = "Close";

engine::GameObject& Object(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                           engine::Vec3 at = {});
// A picture that lets taps through (a background that must block them sets raycastTarget).
ui::Image& Picture(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                   engine::Vec3 at, engine::Vec2 size, const std::string& sprite, int order);
// A flat coloured rectangle.
ui::Image& Fill(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec3 at, engine::Vec2 size, engine::Color color, int order);
// A text showing `text` as it is (a name, a number).
ui::Text& Label(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec3 at, engine::Vec2 size, const std::string& text, int order,
                float fontSize = kLabelFontSize);
// A text showing the translation of `key` in the current language, again on every change.
ui::Text& KeyedLabel(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                     engine::Vec3 at, engine::Vec2 size, const std::string& key, int order,
                     float fontSize = kLabelFontSize);
// A button labelled `text` as it is (child "<name>_Text"), calling `onClick`.
ui::Button& TextButton(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                       engine::Vec3 at, engine::Vec2 size, const std::string& text, int order,
                       std::function<void()> onClick);
// A button labelled with the translation of `key`, again on every language change.
ui::Button& Button(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                   engine::Vec3 at, engine::Vec2 size, const std::string& key, int order,
                   std::function<void()> onClick);

// A one-line text input `name` on a framed field, with the translation of
// `placeholderKey` shown while it is empty; masked when `password`.
ui::InputField& Input(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                      engine::Vec3 at, engine::Vec2 size, const std::string& placeholderKey,
                      int order, bool password = false);

// An option switch T (a SwitchTool) on an object `name`: the text "SelectedOption"
// between a "PreviousButton" and a "NextButton", in `size`.
template <typename T>
T& OptionSwitch(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec3 at, engine::Vec2 size, int order);

// A panel: the menu T on an object `name` whose hidden first child "Panel"
// dims the screen below (which takes no taps meanwhile) under a background of
// `size`, with, unless `closable` is false, a "CloseButton" in its top corner.
template <typename T>
T& Panel(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
         engine::Vec2 size, int order = kOrderPanel, bool closable = true);

// The panel's content object ("Panel").
engine::GameObject& Content(Menu& menu);

namespace detail {
void DressPanel(engine::Runtime& rt, Menu& menu, engine::Vec2 size, int order, bool closable);
// The arrows and the text of an option switch; the arrows call `step` with -1 or +1.
void DressOptionSwitch(engine::Runtime& rt, engine::GameObject& object, engine::Vec2 size,
                       int order, std::function<void(int)> step);
}  // namespace detail

template <typename T>
T& OptionSwitch(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec3 at, engine::Vec2 size, int order) {
  engine::GameObject& object = Object(rt, name, parent, at);
  T& tool = object.AddComponent<T>();
  detail::DressOptionSwitch(rt, object, size, order, [&tool](int by) {
    if (by > 0)
      tool.Next();
    else
      tool.Previous();
  });
  return tool;
}

template <typename T>
T& Panel(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
         engine::Vec2 size, int order, bool closable) {
  T& menu = Menu::Build<T>(rt, name, parent);
  detail::DressPanel(rt, menu, size, order, closable);
  return menu;
}

}  // namespace kit
