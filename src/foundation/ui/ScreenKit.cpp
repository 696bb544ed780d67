/*
 * Builds widgets in layers: Object makes and places an object, Picture, Fill and Label give it one
 * drawing component, and TextButton joins an image, a button and a label. The keyed variants first
 * build the plain widget with the key as its text, then attach a LocalizedTMP that handles the
 * translation. The detail functions dress a menu's panel or an option switch with the same parts,
 * after the templates in the header have created the object and its component.
 */
#include "foundation/ui/ScreenKit.h"

#include "foundation/localization/LocalizedTMP.h"

namespace kit {
namespace {
constexpr engine::Vec2 kCloseSize{200, 80};
constexpr float kCloseInset = 40;
constexpr engine::Vec2 kCanvas{3840, 2160};  // more than the screen, wherever the panel sits
constexpr engine::Color kShadeColour{0, 0, 0, 0.6f};
constexpr float kCloseFontSize = 32;
constexpr engine::Color kFieldColour{1, 1, 1, 0.12f};
constexpr float kFieldPadding = 24;
constexpr float kLabelShare = 0.9f;  // of the button the label may fill

// The text shows the key's translation now and after every language change.
ui::Text& Localize(ui::Text& text, const std::string& key) {
  auto& localized = text.gameObject().AddComponent<Orvane::Localization::LocalizedTMP>();
  localized.key = key;
  // Called by hand so that the text is translated at once instead of at the next change; the key
  // has to be set first.
  localized.OnPrefChange();
  return text;
}
}  // namespace

engine::GameObject& Object(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                           engine::Vec3 at) {
  engine::GameObject& object = rt.CreateObject(name, parent);
  object.transform().LocalPosition(at);
  return object;
}

ui::Image& Picture(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                   engine::Vec3 at, engine::Vec2 size, const std::string& sprite, int order) {
  auto& image = Object(rt, name, parent, at).AddComponent<ui::Image>();
  image.size = size;
  image.sprite = {sprite};
  image.order = order;
  image.raycastTarget = false;
  return image;
}

ui::Image& Fill(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec3 at, engine::Vec2 size, engine::Color color, int order) {
  auto& image = Picture(rt, name, parent, at, size, "", order);
  image.color = color;
  return image;
}

ui::Text& Label(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                engine::Vec3 at, engine::Vec2 size, const std::string& text, int order,
                float fontSize) {
  auto& label = Object(rt, name, parent, at).AddComponent<ui::Text>();
  label.size = size;
  label.fontSize = fontSize;
  label.order = order;
  label.text = text;
  return label;
}

ui::Text& KeyedLabel(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                     engine::Vec3 at, engine::Vec2 size, const std::string& key, int order,
                     float fontSize) {
  return Localize(Label(rt, name, parent, at, size, key, order, fontSize), key);
}

ui::Button& TextButton(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                       engine::Vec3 at, engine::Vec2 size, const std::string& text, int order,
                       std::function<void()> onClick) {
  engine::GameObject& object = Object(rt, name, parent, at);
  auto& background = object.AddComponent<ui::Image>();
  background.size = size;
  background.sprite = {kButtonSprite};
  background.order = order;
  auto& button = object.AddComponent<ui::Button>();
  // The button gets the same size and order as its image, so the area that reacts matches what is
  // drawn.
  button.size = size;
  button.order = order;
  // A 420 by 110 button gets a 378 by 99 label, which leaves a margin around the text.
  Label(rt, name + "_Text", &object, {}, size * kLabelShare, text, order);
  // An empty function is not subscribed, because calling one throws.
  if (onClick) button.OnClick.Subscribe(std::move(onClick));
  return button;
}

ui::Button& Button(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                   engine::Vec3 at, engine::Vec2 size, const std::string& key, int order,
                   std::function<void()> onClick) {
  auto& button = TextButton(rt, name, parent, at, size, key, order, std::move(onClick));
  // TextButton has just added the label as a child, so the search finds it and the key it shows
  // gives way to the translation.
  Localize(*button.gameObject().GetComponentInChildren<ui::Text>(), key);
  return button;
}

ui::InputField& Input(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                      engine::Vec3 at, engine::Vec2 size, const std::string& placeholderKey,
                      int order, bool password) {
  ui::InputField& field = ui::InputField::Create(rt, name, parent);
  field.transform().LocalPosition(at);
  field.size = size;
  field.order = order;
  if (password) field.contentType = ui::InputField::ContentType::Password;
  Fill(rt, "Frame", &field.gameObject(), {}, size, kFieldColour, order);
  // The padding comes off both sides: a field 420 wide leaves 420 - 48 = 372 for the text.
  const engine::Vec2 inner{size.x - 2 * kFieldPadding, size.y};
  // Typed text and placeholder get the same box and font, so they line up, and both lie one layer
  // above the frame so that it does not cover them.
  for (ui::Text* text : {field.textComponent, field.placeholder}) {
    text->size = inner;
    text->order = order + 1;
    text->fontSize = kLabelFontSize;
  }
  Localize(*field.placeholder, placeholderKey);
  return field;
}

// The menu needs a child named kPanelName, as Menu::Build makes it, because the result of the
// search is dereferenced.
engine::GameObject& Content(Menu& menu) {
  return *menu.gameObject().Find(Menu::kPanelName);
}

namespace detail {
void DressPanel(engine::Runtime& rt, Menu& menu, engine::Vec2 size, int order, bool closable) {
  engine::GameObject& panel = Content(menu);
  // The screen below dims while the panel is open, and takes no taps.
  Fill(rt, "Shade", &panel, {}, kCanvas, kShadeColour, order).raycastTarget = true;
  auto& background = Picture(rt, "Background", &panel, {}, size, kPanelSprite, order);
  background.raycastTarget = true;  // taps on the panel do not reach the screen below
  if (!closable) return;
  // Measured from the panel's centre to the button's centre: a 1000 by 800 panel gives x = 500 -
  // 100 - 40 = 360 and y = 400 - 40 - 40 = 320.
  const engine::Vec3 corner{size.x / 2 - kCloseSize.x / 2 - kCloseInset,
                            size.y / 2 - kCloseSize.y / 2 - kCloseInset, 0};
  // One layer above the background so that it stays visible on it. The handler keeps a reference
  // to the menu, which must exist for as long as the button can be clicked.
  auto& close = Button(rt, "CloseButton", &panel, corner, kCloseSize, kCloseKey, order + 1,
                       [&menu] { menu.Close(); });
  close.gameObject().GetComponentInChildren<ui::Text>()->fontSize = kCloseFontSize;
}
void DressOptionSwitch(engine::Runtime& rt, engine::GameObject& object, engine::Vec2 size,
                       int order, std::function<void(int)> step) {
  // The arrows are squares as high as the switch, flush with its ends: for 500 by 100 they are 100
  // wide and centred at x = -200 and 200.
  const engine::Vec2 arrow{size.y, size.y};
  const float arrowX = size.x / 2 - arrow.x / 2;
  // Each arrow's lambda holds its own copy of step, so both work after this function has returned.
  TextButton(rt, "PreviousButton", &object, {-arrowX, 0, 0}, arrow, "<", order,
             [step] { step(-1); });
  TextButton(rt, "NextButton", &object, {arrowX, 0, 0}, arrow, ">", order, [step] { step(1); });
  // The text takes the width the arrows leave, 500 - 200 = 300 in the same example.
  Label(rt, "SelectedOption", &object, {}, {size.x - 2 * arrow.x, size.y}, "", order);
}
}  // namespace detail

}  // namespace kit
