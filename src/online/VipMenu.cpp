/*
 * Lets only VIP members into the room list: membership is tested, the panel opens, and then the
 * list is requested with the player's token. The answer fills rows that were built in advance,
 * while a failure shows a message and leaves them alone. The creation screen is built together
 * with this menu, under the same parent.
 */
#include "online/VipMenu.h"

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "foundation/ui/ScreenKit.h"
#include "online/Create_VIP_RoomMenu.h"
#include "online/OnlineScreens.h"
#include "online/RoomInfoItem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"

namespace {
void Show(const std::string& message) {
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(message);
}
}  // namespace

bool VipMenu::IsVipMember(const PlayerProfile& profile) {
  if (profile.GetVipRemainingDays() < 0) return false;
  // A filled expiry text is enough here. With an empty one the ticks must still lie ahead of the
  // present moment.
  return !profile.vipExpirayDate.empty() || profile.vipExpirayDateTicks > engine::Clock::NowTicks();
}

void VipMenu::OpenVipMenu() {
  Bundle* session = Bundle::S;
  if (!session || session->IsGuest() || !session->PlayerProfile() ||
      !IsVipMember(*session->PlayerProfile()))
    return Show(kNotVip);
  // Names the base class because Open is overridden to call this method; a plain Open() would
  // recurse without end.
  Menu::Open();
  if (!BackendManager::S) return;
  // The answer may come after the menu is gone, so its handler is wrapped in WhileAlive. The error
  // handler uses no member and needs no such wrapper.
  BackendManager::S->GetVIPRooms(
      session->PlayerProfile()->access_token,
      WhileAlive(*this, [](VipMenu& menu,
                           std::vector<RoomInfo> rooms) { menu.SetAvailableRoomsInfo(rooms); }),
      [](const Error& error) { Show(kListFailed + error.message); });
}

void VipMenu::SetAvailableRoomsInfo(const std::vector<RoomInfo>& roomsInfo) {
  // Six rooms fill the four rows and the last two are left out; two rooms fill rows 0 and 1.
  for (size_t i = 0; i < RoomInfoItems.size() && i < roomsInfo.size(); ++i)
    RoomInfoItems[i]->RoomInfo(roomsInfo[i]);
}

VipMenu& VipMenu::Create(engine::Runtime& runtime, engine::GameObject* parent) {
  constexpr int kOrder = kit::kOrderPanel + 1;
  VipMenu& menu = kit::Panel<VipMenu>(runtime, "VipMenu", parent, {1600, 940});
  engine::GameObject& panel = kit::Content(menu);
  kit::KeyedLabel(runtime, "Title", &panel, {0, 380, 0}, {700, 80}, "VIP rooms", kOrder, 56);
  for (int i = 0; i < kRows; ++i)
    menu.RoomInfoItems.push_back(&RoomInfoItem::Create(runtime, panel, 230.0f - 140 * i));
  menu.CreateMenu = &Create_VIP_RoomMenu::Create(runtime, parent);
  kit::Button(runtime, "CreateRoomButton", &panel, {0, -370, 0}, kit::kButtonSize, "Create room",
              kOrder, [&menu] { menu.CreateMenu->Open(); });
  return menu;
}

Menu& BuildVipMenu(engine::Runtime& runtime, engine::GameObject& parent) {
  return VipMenu::Create(runtime, &parent);
}
