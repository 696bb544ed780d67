#include "online/VipMenu.h"

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "online/Create_VIP_RoomMenu.h"
#include "online/OnlineWidgets.h"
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
  return !profile.vipExpirayDate.empty() || profile.vipExpirayDateTicks > engine::Clock::NowTicks();
}

void VipMenu::OpenVipMenu() {
  Bundle* session = Bundle::S;
  if (!session || session->IsGuest() || !session->PlayerProfile() ||
      !IsVipMember(*session->PlayerProfile()))
    return Show(kNotVip);
  Open();
  if (!BackendManager::S) return;
  BackendManager::S->GetVIPRooms(
      session->PlayerProfile()->access_token,
      WhileAlive(*this, [](VipMenu& menu,
                           std::vector<RoomInfo> rooms) { menu.SetAvailableRoomsInfo(rooms); }),
      [](const Error& error) { Show(kListFailed + error.message); });
}

void VipMenu::SetAvailableRoomsInfo(const std::vector<RoomInfo>& roomsInfo) {
  for (size_t i = 0; i < RoomInfoItems.size() && i < roomsInfo.size(); ++i)
    RoomInfoItems[i]->RoomInfo(roomsInfo[i]);
}

VipMenu& VipMenu::Create(engine::Runtime& runtime, engine::GameObject* parent) {
  using namespace online_ui;
  VipMenu& menu = Menu::Build<VipMenu>(runtime, "VipMenu", parent);
  engine::GameObject& panel = *menu.gameObject().Find(kPanelName);
  AddBackdrop(runtime, panel, {1600, 900});
  AddCaption(runtime, panel, "Title", "VIP rooms", {0, 380}, 56);
  for (int i = 0; i < kRows; ++i)
    menu.RoomInfoItems.push_back(&RoomInfoItem::Create(runtime, panel, 240.0f - 140 * i));
  menu.CreateMenu = &Create_VIP_RoomMenu::Create(runtime, parent);
  AddButton(runtime, panel, "CreateRoom", "Create room", {-200, -360},
            [&menu] { menu.CreateMenu->Open(); });
  AddButton(runtime, panel, "Back", "Back", {200, -360}, [&menu] { menu.Close(); });
  return menu;
}
