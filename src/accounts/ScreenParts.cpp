/*
 * Builds the widgets shared by the account screens on top of the ui factory functions. A keyed
 * widget is first made with the key as its plain text and then gets a LocalizedTMP component that
 * holds the key; Rekey looks for that component to change the text later.
 */
#include "accounts/ScreenParts.h"

#include "foundation/localization/LocalizedTMP.h"

namespace screen_parts {

using engine::GameObject;
using engine::Vec2;

GameObject& Place(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec2 at) {
  GameObject& object = rt.CreateObject(name, parent);
  object.transform().LocalPosition({at.x, at.y, 0});
  return object;
}

ui::Text& Label(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec2 at,
                Vec2 size, int order, const std::string& text) {
  ui::Text& label = ui::MakeText(rt, name, parent, at, size, kFontSize, order, text);
  label.rightToLeft = true;
  return label;
}

namespace {
ui::Text& Localize(ui::Text& text, const std::string& key) {
  text.gameObject().AddComponent<Orvane::Localization::LocalizedTMP>().key = key;
  return text;
}
}  // namespace

ui::Text& KeyedLabel(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec2 at,
                     Vec2 size, int order, const std::string& key) {
  return Localize(Label(rt, name, parent, at, size, order, key), key);
}

ui::Button& KeyedButton(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec2 at,
                        Vec2 size, int order, const std::string& key,
                        std::function<void()> onClick) {
  ui::Button& button = ui::MakeButton(rt, name, parent, at, size, order, key, std::move(onClick));
  // The factory's label is dereferenced without a test, so this relies on MakeButton giving the
  // button a label even for an empty key.
  Localize(*ui::ButtonLabel(button), key);
  return button;
}

ui::Image& Backdrop(engine::Runtime& rt, GameObject* parent, Vec2 size, int order) {
  ui::Image& background =
      ui::MakeImage(rt, "Background", parent, {}, size, ui::kPanelSprite, order);
  background.raycastTarget = true;
  return background;
}

ui::Button& Tappable(ui::Image& picture, std::function<void()> onClick) {
  picture.raycastTarget = true;
  auto& button = picture.gameObject().AddComponent<ui::Button>();
  // Size and order are copied once so that the tap area matches the picture; changing the picture
  // afterwards does not move them along.
  button.size = picture.size;
  button.order = picture.order;
  // An empty function is not subscribed, since calling it on a tap would throw.
  if (onClick) button.OnClick.Subscribe(std::move(onClick));
  return button;
}

void Rekey(ui::Text& text, const std::string& key) {
  // A text without the component has nothing to translate the key, so it shows the key itself.
  if (auto* localized = text.gameObject().GetComponent<Orvane::Localization::LocalizedTMP>())
    localized->setKey(key);
  else
    text.text = key;
}

}  // namespace screen_parts
