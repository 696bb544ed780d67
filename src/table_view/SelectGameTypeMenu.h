// The contract menu of the local seat's bidding turn: enables only the contracts the
// rules allow now, speaks the choice, stops the countdown and hands the choice on 1 s later.
#pragma once

#include <vector>

#include "foundation/ui/Menu.h"
#include "match/MatchEnums.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvane::Localization {
class LocalizedTMP;
}

class SelectGameTypeMenu : public Menu {
 public:
  ui::Text* Title = nullptr;
  ui::Text* Hokom_Text = nullptr;
  ui::Image* ShownCard_Image = nullptr;
  ui::Button* Hokom_Button = nullptr;
  ui::Button* Ashkal_Button = nullptr;
  ui::Button* Bas_Button = nullptr;

  void OnMenuOpened() override;
  void SelectHokom();
  void SelectSan();
  void SelectAshkal();
  void SelectBas();
  void OnMenuClosed() override;

  // The contracts the open menu offers (San always), in GameType order; a choice it does not
  // offer, or made while it is closed, is refused.
  std::vector<GameType> AllowedGameTypes() const;
  bool Offers(GameType type) const;

 private:
  // The localized keys of Title and Hokom_Text, found at the first opening.
  Orvane::Localization::LocalizedTMP* titleKey_ = nullptr;
  Orvane::Localization::LocalizedTMP* hokomKey_ = nullptr;
};
