// The first screen of a session: the interface language, guest play, and the
// e-mail road (registration the first time, then an automatic login with the
// stored e-mail and password).
#pragma once

#include "foundation/ui/Menu.h"

class LoadingMenu;
class MessageBox;

class LoginMenu : public Menu {
 public:
  Menu* RegisterByEmailMenu = nullptr;
  Menu* LoginByEmailMenu = nullptr;
  ::LoadingMenu* LoadingMenu = nullptr;
  MessageBox* ErrorMenu = nullptr;

  // Stores Language = 1 (English) for 1, 0 (Arabic) for anything else.
  void SetLanguage(int selectedLanguage);
  // A guest session on the stored profile (or a new guest); on to the main menu.
  void Guest();
  void RegisterByEmail();
  // Deletes the stored own profile and its credentials.
  void ResetPlayerProfile();
};
