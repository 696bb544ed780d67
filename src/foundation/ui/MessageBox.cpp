/*
 * Puts the message into its text and opens through Menu, and builds the whole box in code.
 * Background, title and message all sit on or under the hidden first child, so Menu shows and
 * hides them together. Create styles the title but gives it no text.
 */
#include "foundation/ui/MessageBox.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace {
constexpr engine::Vec2 kPanelSize{900, 420};
constexpr engine::Vec3 kTitlePosition{0, 140, 0};
constexpr engine::Vec2 kTitleSize{820, 80};
constexpr engine::Vec2 kMessageSize{820, 260};
// With positions at the centres, the message spans y -170 to 90 and the title 100 to 180, so they
// stay 10 apart and inside the panel's -210 to 210.
constexpr engine::Vec3 kMessagePosition{0, -40, 0};
constexpr engine::Color kPanelColor{0.1f, 0.1f, 0.12f, 0.92f};
constexpr float kTitleFontSize = 44;
constexpr float kMessageFontSize = 34;
// Dialogs draw above every screen.
constexpr int kDialogOrder = 100;
}  // namespace

void MessageBox::Open(const std::string& message) {
  // Set before opening, so handlers of the open event already find the new message.
  if (Message) Message->text = message;
  Menu::Open();
}

MessageBox& MessageBox::Create(engine::Runtime& runtime, engine::GameObject* parent) {
  auto& box = Menu::Build<MessageBox>(runtime, "MessageBox", parent);
  auto& panel = *box.gameObject().Find(kPanelName);
  auto& background = panel.AddComponent<ui::Image>();
  background.size = kPanelSize;
  background.color = kPanelColor;
  background.order = kDialogOrder;

  auto& title = runtime.CreateObject("Title", &panel);
  title.transform().LocalPosition(kTitlePosition);
  box.Title = &title.AddComponent<ui::Text>();
  box.Title->size = kTitleSize;
  box.Title->fontSize = kTitleFontSize;
  box.Title->bold = true;
  box.Title->order = kDialogOrder;

  auto& message = runtime.CreateObject("Message", &panel);
  message.transform().LocalPosition(kMessagePosition);
  box.Message = &message.AddComponent<ui::Text>();
  box.Message->size = kMessageSize;
  box.Message->fontSize = kMessageFontSize;
  box.Message->order = kDialogOrder;
  return box;
}
