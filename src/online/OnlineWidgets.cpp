/*
 * Builds each widget as a new child object of the given parent, attaches its component and hands
 * back a reference, so the caller can still adjust it. Captions and values share one text helper,
 * and a button is a picture, a click target and a child caption put together. Draw orders climb
 * from 50 for the backdrop through 51 for texts and button faces to 52 for button labels, which
 * keeps a label above its own face.
 */
#include "online/OnlineWidgets.h"

#include "foundation/localization/LocalizedTMP.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace online_ui {
namespace {
constexpr engine::Color kBackdrop{0.08f, 0.16f, 0.12f, 0.96f};
constexpr engine::Color kButton{0.78f, 0.6f, 0.22f, 1};
constexpr engine::Color kButtonText{0.1f, 0.08f, 0.04f, 1};
constexpr engine::Vec2 kLineSize{900, 70};
constexpr int kWidgetOrder = 50;  // above the menu behind the panel

ui::Text& AddText(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                  engine::Vec2 position, float fontSize) {
  auto& object = runtime.CreateObject(name, &parent);
  object.transform().LocalPosition({position.x, position.y, 0});
  auto& text = object.AddComponent<ui::Text>();
  text.size = kLineSize;
  text.fontSize = fontSize;
  text.order = kWidgetOrder + 1;
  return text;
}
}  // namespace

ui::Image& AddBackdrop(engine::Runtime& runtime, engine::GameObject& parent, engine::Vec2 size) {
  auto& image = runtime.CreateObject("Backdrop", &parent).AddComponent<ui::Image>();
  image.size = size;
  image.color = kBackdrop;
  image.order = kWidgetOrder;
  return image;
}

ui::Text& AddCaption(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                     const std::string& key, engine::Vec2 position, float fontSize) {
  ui::Text& text = AddText(runtime, parent, name, position, fontSize);
  // The key itself is the first content; the localizing component gets the same key and is what
  // puts the translation in its place.
  text.text = key;
  text.gameObject().AddComponent<Orvane::Localization::LocalizedTMP>().key = key;
  return text;
}

ui::Text& AddValue(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                   engine::Vec2 position, float fontSize) {
  ui::Text& text = AddText(runtime, parent, name, position, fontSize);
  text.bold = true;
  return text;
}

ui::Button& AddButton(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                      const std::string& key, engine::Vec2 position, std::function<void()> onClick,
                      engine::Vec2 size) {
  auto& object = runtime.CreateObject(name, &parent);
  object.transform().LocalPosition({position.x, position.y, 0});
  auto& face = object.AddComponent<ui::Image>();
  face.size = size;
  face.color = kButton;
  face.order = kWidgetOrder + 1;
  // The click target takes the size and order of the face, so the area that reacts is the area the
  // player sees.
  auto& button = object.AddComponent<ui::Button>();
  button.size = size;
  button.order = kWidgetOrder + 1;
  button.OnClick.Subscribe(std::move(onClick));
  // The label is a child of the button, so {0, 0} is relative to the face. AddCaption sizes and
  // orders it like a free-standing line, which is why both are replaced below.
  ui::Text& label = AddCaption(runtime, object, "Label", key, {0, 0}, 38);
  label.size = size;
  label.color = kButtonText;
  label.order = kWidgetOrder + 2;
  return button;
}

}  // namespace online_ui
