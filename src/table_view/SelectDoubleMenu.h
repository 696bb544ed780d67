// The doubling menu of an opponent of the contract holder: double (named by the level it
// would make) or pass; a closed menu takes no choice.
#pragma once

#include "foundation/ui/Menu.h"
#include "platform/ui/Text.h"

class SelectDoubleMenu : public Menu {
 public:
  ui::Text* Double_Text = nullptr;

  void OnMenuOpened() override;
  void SelectDouble();
  void SelectBas();
  void OnDoubleSelected();

  // The key naming the level a double at `doubleFactor` would make ("Double" ... "Coffee").
  static const char* DoubleKey(float doubleFactor);
};
