// The VIP room creation screen: the entry fee (and its prize), a play time, the
// card back and table background of the room; creating joins the room on the
// room service and lists it on the backend, and leaves it again when the
// backend refuses. The room waits for four people: it never fills with computers.
#pragma once

#include <optional>

#include "economy/CardBackgroundStore.h"
#include "economy/TableBackgroundsStore.h"
#include "foundation/ui/Menu.h"

namespace Orvane::UI {
class NumberSlider;
class ImageSlider;
}  // namespace Orvane::UI
namespace ui {
class Text;
}

class Create_VIP_RoomMenu : public Menu {
 public:
  Orvane::UI::NumberSlider* ChallengeTaxSlider = nullptr;
  Orvane::UI::NumberSlider* PlayTimeSlider = nullptr;
  ui::Text* PriceAmount_RTL = nullptr;
  Orvane::UI::ImageSlider* CardBackgroundSlider = nullptr;
  Orvane::UI::ImageSlider* TableBackgroundSlider = nullptr;
  int ChallengeTax = 600;
  int PlayTime = 10;
  int PrizeAmount = 0;
  std::optional<::CardBackgroundData> CardBackgroundData;
  std::optional<::TableBackgroundData> TableBackgroundData;
  bool joinedRoom = false;

  static int GetPrizeAmount(int challengeTax);

  void UpdateChallengeTax(int tax);
  void UpdatePlayTime(int seconds);
  void UpdateCardBackground(const ::CardBackgroundData& data);
  void UpdateTableBackground(const ::TableBackgroundData& data);
  void StartGame();
  void LeaveRoom();
  // Closing the screen leaves the room it created.
  void OnMenuClosed() override { LeaveRoom(); }

  static Create_VIP_RoomMenu& Create(engine::Runtime& runtime,
                                     engine::GameObject* parent = nullptr);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int taxToken_ = 0, timeToken_ = 0, backToken_ = 0, tableToken_ = 0;
};
