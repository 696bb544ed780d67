// The list of VIP rooms that wait for people, for VIP members only; the list is
// asked for each time the screen opens and is not refreshed while it is open.
#pragma once

#include <vector>

#include "backend/RoomInfo.h"
#include "foundation/ui/Menu.h"

class RoomInfoItem;
class Create_VIP_RoomMenu;

class VipMenu : public Menu {
 public:
  static constexpr const char* kNotVip = "You are not Vip !";
  static constexpr const char* kListFailed = "Can't get Available VIP Rooms !\n";
  static constexpr int kRows = 4;

  std::vector<RoomInfoItem*> RoomInfoItems;
  Create_VIP_RoomMenu* CreateMenu = nullptr;

  // VIP days left (0 included), and not the never-VIP account whose login counted its
  // empty expiry date as "now".
  static bool IsVipMember(const PlayerProfile& profile);

  void OpenVipMenu();
  // Opening is OpenVipMenu: the main menu's button opens the panel this way.
  void Open() override { OpenVipMenu(); }
  // Row i shows room i while both exist; rows beyond the list keep what they showed.
  void SetAvailableRoomsInfo(const std::vector<RoomInfo>& roomsInfo);

  // The menu "VipMenu" with its rows and the creation screen "Create_VIP_RoomMenu".
  static VipMenu& Create(engine::Runtime& runtime, engine::GameObject* parent = nullptr);
};
