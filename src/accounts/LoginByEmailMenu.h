// Logging in by hand with an e-mail and a password.
#pragma once

#include "foundation/ui/Menu.h"

class LoadingMenu;
class MessageBox;
namespace ui {
class InputField;
}

class LoginByEmailMenu : public Menu {
 public:
  ::LoadingMenu* LoadingMenu = nullptr;
  Menu* RegisterByEmail = nullptr;
  MessageBox* ErrorMenu = nullptr;
  ui::InputField* Email_RTL = nullptr;
  ui::InputField* Password_RTL = nullptr;

  // Sends the two inputs as they are; on success the session and the stored
  // profile become the account's and the main menu loads.
  void Login();

  void OnMenuOpened() override;
};
