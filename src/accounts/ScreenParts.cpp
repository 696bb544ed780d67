#include "accounts/ScreenParts.h"

#include "foundation/localization/LocalizedTMP.h"

namespace screen_parts {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

GameObject& Place(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at) {
  GameObject& object = rt.CreateObject(name, parent);
  object.transform().LocalPosition(at);
  return object;
}

ui::Image& Picture(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at,
                   Vec2 size, const std::string& sprite, int order) {
  auto& image = Place(rt, name, parent, at).AddComponent<ui::Image>();
  image.size = size;
  image.sprite = {sprite};
  image.order = order;
  image.raycastTarget = false;
  return image;
}

ui::Text& Label(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at,
                Vec2 size, int order, const std::string& text) {
  auto& label = Place(rt, name, parent, at).AddComponent<ui::Text>();
  label.size = size;
  label.fontSize = kFontSize;
  label.order = order;
  label.rightToLeft = true;
  label.text = text;
  return label;
}

ui::Text& KeyedLabel(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at,
                     Vec2 size, int order, const std::string& key) {
  ui::Text& label = Label(rt, name, parent, at, size, order, key);
  label.gameObject().AddComponent<Orvane::Localization::LocalizedTMP>().key = key;
  return label;
}

ui::Button& KeyedButton(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at,
                        Vec2 size, int order, const std::string& key,
                        std::function<void()> onClick) {
  GameObject& object = Place(rt, name, parent, at);
  auto& background = object.AddComponent<ui::Image>();
  background.size = size;
  background.sprite = {kButtonPicture};
  background.order = order;
  auto& button = object.AddComponent<ui::Button>();
  button.size = size;
  button.order = order;
  KeyedLabel(rt, name + "_Text", &object, {}, size, order, key);
  if (onClick) button.OnClick.Subscribe(std::move(onClick));
  return button;
}

ui::Image& Backdrop(engine::Runtime& rt, GameObject* parent, Vec2 size, int order) {
  ui::Image& background = Picture(rt, "Background", parent, {}, size, kPanelPicture, order);
  background.raycastTarget = true;
  return background;
}

ui::Button& Tappable(ui::Image& picture, std::function<void()> onClick) {
  picture.raycastTarget = true;
  auto& button = picture.gameObject().AddComponent<ui::Button>();
  button.size = picture.size;
  button.order = picture.order;
  if (onClick) button.OnClick.Subscribe(std::move(onClick));
  return button;
}

void Rekey(ui::Text& text, const std::string& key) {
  if (auto* localized = text.gameObject().GetComponent<Orvane::Localization::LocalizedTMP>())
    localized->setKey(key);
  else
    text.text = key;
}

}  // namespace screen_parts
