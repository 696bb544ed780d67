// A menu with a title and a message text.
#pragma once

#include <string>

#include "foundation/ui/Menu.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

class MessageBox : public Menu {
 public:
  ui::Text* Title = nullptr;
  ui::Text* Message = nullptr;  // shaped right-to-left by the renderer

  using Menu::Open;
  // Sets the message text and opens (again, when already open).
  void Open(const std::string& message);
  void OnMenuOpened() override {}
  void OnMenuClosed() override {}

  // "MessageBox" with an animator and the child "Panel" (hidden) holding the
  // texts "Title" and "Message".
  static MessageBox& Create(engine::Runtime& runtime, engine::GameObject* parent = nullptr);
};
