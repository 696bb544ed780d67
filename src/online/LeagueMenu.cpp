#include "online/LeagueMenu.h"

#include <nlohmann/json.hpp>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "online/LeagueWaitingMenu.h"
#include "online/NetworkManager.h"
#include "online/OnlineWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void Show(const std::string& message) {
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(message);
}
PlayerProfilePtr Profile() {
  return Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
}
}  // namespace

LeagueWaitingMenu* LeagueMenu::WaitingMenu(LeagueType leagueType) const {
  return leagueType == LeagueType::NORMAL ? WaitingMenu_NormalLeague : WaitingMenu_FastLeague;
}

void LeagueMenu::OpenWaitingMenu(LeagueType leagueType) {
  if (auto* menu = WaitingMenu(leagueType)) menu->Open();
}

void LeagueMenu::CloseWaitingMenu(LeagueType leagueType) {
  if (auto* menu = WaitingMenu(leagueType)) menu->Close();
}

void LeagueMenu::JoinLeague(LeagueType leagueType) {
  Bundle* session = Bundle::S;
  if (!session || session->IsGuest() || !session->PlayerProfile()) return Show(kLoginFirst);
  OpenWaitingMenu(leagueType);
  if (!BackendManager::S) return;
  BackendManager::S->JoinLeague(
      leagueType, session->PlayerProfile()->access_token,
      [leagueType](JoinLeagueData data) {
        engine::Log::Write(
            nlohmann::json{{"room_code", data.room_code}, {"league_started", data.league_started}}
                .dump(4));
        if (NetworkManager::S) NetworkManager::S->JoinRoom(true, false, data.room_code);
        if (Bundle* s = Bundle::S) {
          s->IsLeague = true;
          s->LeagueType = leagueType;
          s->LeagueRoomId = data.room_code;
          ++s->CurrentLeagueMatch;
        }
      },
      WhileAlive(*this, [leagueType](LeagueMenu& menu, const Error& error) {
        menu.CloseWaitingMenu(leagueType);
        Show(error.message);
      }));
}

void LeagueMenu::AdminLeagueInfo(const ::AdminLeagueInfo& info) {
  if (info.code == adminLeagueInfo_.code) return;
  adminLeagueInfo_ = info;
  if (AdminLeagueTitle) AdminLeagueTitle->text = info.title;
  if (AdminLeagueStartDate) AdminLeagueStartDate->text = info.start_date;
  if (AdminLeagueEndDate) AdminLeagueEndDate->text = info.end_date;
  if (!BackendManager::S || info.image.empty()) return;
  BackendManager::S->GetImage(info.image,
                              WhileAlive(*this,
                                         [](LeagueMenu& menu, engine::Sprite picture) {
                                           if (menu.AdminLeagueImage)
                                             menu.AdminLeagueImage->sprite = picture;
                                         }),
                              {});
}

void LeagueMenu::GetAdminLeagueFromServer() {
  auto profile = Profile();
  if (!profile || !BackendManager::S) return;
  BackendManager::S->GetAdminLeagues(
      profile->access_token,
      WhileAlive(*this,
                 [](LeagueMenu& menu, ::AdminLeagueInfo info) { menu.AdminLeagueInfo(info); }),
      {});
}

void LeagueMenu::JoinAdminLeague() {
  auto profile = Profile();
  if (!profile || adminLeagueInfo_.code.empty() || !BackendManager::S) return;
  BackendManager::S->JoinAdminLeague(profile->access_token, adminLeagueInfo_.code, {},
                                     [](const Error& error) { Show(error.message); });
}

LeagueMenu& LeagueMenu::Create(engine::Runtime& runtime, engine::GameObject* parent) {
  using namespace online_ui;
  auto& menu = Menu::Build<LeagueMenu>(runtime, "LeagueMenu", parent);
  engine::GameObject& panel = *menu.gameObject().Find(kPanelName);
  AddBackdrop(runtime, panel, {1400, 860});
  AddCaption(runtime, panel, "Title", "Leagues", {0, 360}, 56);
  AddButton(runtime, panel, "JoinFastLeague", "Fast league", {-300, 220},
            [&menu] { menu.JoinFastLeague(); }, {460, 110});
  AddButton(runtime, panel, "JoinNormalLeague", "Normal league", {300, 220},
            [&menu] { menu.JoinNormalLeague(); }, {460, 110});
  AddCaption(runtime, panel, "FastPrizes", "Fast league prizes", {-300, 130}, 28);
  AddCaption(runtime, panel, "NormalPrizes", "Normal league prizes", {300, 130}, 28);
  menu.AdminLeagueTitle = &AddValue(runtime, panel, "AdminLeagueTitle", {200, 10}, 40);
  menu.AdminLeagueStartDate = &AddValue(runtime, panel, "AdminLeagueStartDate", {200, -60}, 30);
  menu.AdminLeagueEndDate = &AddValue(runtime, panel, "AdminLeagueEndDate", {200, -110}, 30);
  auto& picture = runtime.CreateObject("AdminLeagueImage", &panel);
  picture.transform().LocalPosition({-380, -50, 0});
  menu.AdminLeagueImage = &picture.AddComponent<ui::Image>();
  menu.AdminLeagueImage->size = {240, 240};
  menu.AdminLeagueImage->order = 52;
  AddButton(runtime, panel, "JoinAdminLeague", "Join", {200, -200},
            [&menu] { menu.JoinAdminLeague(); });
  AddButton(runtime, panel, "Back", "Back", {0, -340}, [&menu] { menu.Close(); });
  menu.WaitingMenu_FastLeague =
      &LeagueWaitingMenu::Create(runtime, "WaitingMenu_FastLeague", parent);
  menu.WaitingMenu_NormalLeague =
      &LeagueWaitingMenu::Create(runtime, "WaitingMenu_NormalLeague", parent);
  return menu;
}
