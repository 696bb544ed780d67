// Registering a new account with a name, an e-mail and a password.
#pragma once

#include "foundation/ui/Menu.h"

class LoadingMenu;
class MessageBox;
namespace ui {
class InputField;
}

class RegiterByEmailMenu : public Menu {
 public:
  ::LoadingMenu* LoadingMenu = nullptr;
  Menu* LoginByEmailMenu = nullptr;
  MessageBox* ErrorMenu = nullptr;
  ui::InputField* Username_RTL = nullptr;
  ui::InputField* Email_RTL = nullptr;
  ui::InputField* Password_RTL = nullptr;

  // Sends the three inputs as they are; on success the session and the stored
  // profile become the new account's and the main menu loads.
  void Register();
  // Deletes the stored own profile and its credentials.
  void DeletePlayerProfileJson();

  void OnMenuOpened() override;
};
