/*
 * Builds pictures, texts and buttons in code. Place creates the object and sets its local
 * position; the makers then add components and fill in their fields. MakeButton puts the picture
 * and the button on one object and the text on a child, which ButtonLabel later finds by name.
 */
#include "platform/ui/WidgetFactory.h"

#include "platform/engine/GameObject.h"

namespace ui {
namespace {

constexpr const char* kLabelName = "Label";
constexpr float kLabelShare = 0.45f;  // of the button's height

engine::GameObject& Place(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                          engine::Vec2 at) {
  auto& object = rt.CreateObject(name, parent);
  object.transform().LocalPosition({at.x, at.y, 0});
  return object;
}

}  // namespace

Image& MakeImage(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                 engine::Vec2 at, engine::Vec2 size, const std::string& sprite, int order) {
  auto& image = Place(rt, name, parent, at).AddComponent<Image>();
  image.size = size;
  image.sprite = {sprite};
  image.order = order;
  // Keeps the pointer from hitting the picture, so HitTest goes on to widgets drawn beneath it.
  image.raycastTarget = false;
  return image;
}

Text& MakeText(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
               engine::Vec2 at, engine::Vec2 size, float fontSize, int order,
               const std::string& text) {
  auto& label = Place(rt, name, parent, at).AddComponent<Text>();
  label.size = size;
  label.fontSize = fontSize;
  label.order = order;
  label.text = text;
  return label;
}

Button& MakeButton(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                   engine::Vec2 at, engine::Vec2 size, int order, const std::string& label,
                   std::function<void()> onClick) {
  auto& object = Place(rt, name, parent, at);
  auto& picture = object.AddComponent<Image>();
  picture.size = size;
  picture.sprite = {kButtonSprite};
  picture.order = order;
  auto& button = object.AddComponent<Button>();
  // Same size and order as the picture.
  button.size = size;
  button.order = order;
  // An empty function is not subscribed.
  if (onClick) button.OnClick.Subscribe(std::move(onClick));
  // The label covers the button, and its font size follows the height: 80 gives 36.
  MakeText(rt, kLabelName, &object, {0, 0}, size, size.y * kLabelShare, order, label);
  return button;
}

Text* ButtonLabel(const Button& button) {
  auto* label = button.gameObject().Find(kLabelName);
  // Null when no "Label" is found or it has no Text, so callers must check.
  return label ? label->GetComponent<Text>() : nullptr;
}

}  // namespace ui
