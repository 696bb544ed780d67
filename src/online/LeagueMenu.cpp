/*
 * Joins a fast or normal league and shows one further league named by the server. JoinLeague opens
 * the waiting screen first, then asks the backend for a room code; an answer leads into that room
 * and marks the session as in a league, while a refusal closes the waiting screen again. Opening
 * the menu fetches the server's league, and its code is kept both to notice a change and to join
 * it later.
 */
#include "online/LeagueMenu.h"

#include <nlohmann/json.hpp>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "foundation/ui/ScreenKit.h"
#include "online/LeagueWaitingMenu.h"
#include "online/NetworkManager.h"
#include "online/OnlineScreens.h"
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

// Every type other than NORMAL gets the fast league's screen. The result is null until Create has
// set the pointers, hence the checks in both callers.
LeagueWaitingMenu* LeagueMenu::WaitingMenu(LeagueType leagueType) const {
  return leagueType == LeagueType::NORMAL ? WaitingMenu_NormalLeague : WaitingMenu_FastLeague;
}

void LeagueMenu::OpenWaitingMenu(LeagueType leagueType) {
  if (auto* menu = WaitingMenu(leagueType)) menu->Open();
}

void LeagueMenu::CloseWaitingMenu(LeagueType leagueType) {
  if (auto* menu = WaitingMenu(leagueType)) menu->Close();
}

// Guests are turned away before anything opens. The waiting screen comes up ahead of the request,
// so the player sees it while the backend is still answering.
void LeagueMenu::JoinLeague(LeagueType leagueType) {
  Bundle* session = Bundle::S;
  if (!session || session->IsGuest() || !session->PlayerProfile()) return Show(kLoginFirst);
  OpenWaitingMenu(leagueType);
  if (!BackendManager::S) return;
  // The success handler touches only singletons, so the room is joined even if this menu is
  // destroyed meanwhile. The error handler closes a screen through the menu and has to be bound to
  // its lifetime.
  BackendManager::S->JoinLeague(
      leagueType, session->PlayerProfile()->access_token,
      [leagueType](JoinLeagueData data) {
        engine::Log::Write(
            nlohmann::json{{"room_code", data.room_code}, {"league_started", data.league_started}}
                .dump(4));
        // The code goes in as the room id, so this exact room is joined, and the false keeps
        // computers from filling it.
        if (NetworkManager::S) NetworkManager::S->JoinRoom(true, false, data.room_code);
        if (Bundle* s = Bundle::S) {
          // LeagueWaitingMenu asks for player counts only while IsLeague is set, and its
          // CancelLeague reads LeagueType to leave the right league.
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

// This method's name hides the type inside the class, which is why the type is written with a
// leading ::. An answer with an empty code matches the one held at the start, so the block stays
// hidden.
void LeagueMenu::AdminLeagueInfo(const ::AdminLeagueInfo& info) {
  if (info.code == adminLeagueInfo_.code) return;
  adminLeagueInfo_ = info;
  // The title's parent is the "AdminLeague" object that Create leaves inactive. Moving the title
  // under another parent would leave the block hidden.
  if (AdminLeagueTitle) AdminLeagueTitle->gameObject().Parent()->SetActive(true);
  if (AdminLeagueTitle) AdminLeagueTitle->text = info.title;
  if (AdminLeagueStartDate) AdminLeagueStartDate->text = info.start_date;
  if (AdminLeagueEndDate) AdminLeagueEndDate->text = info.end_date;
  // The texts are already set by now; the picture follows when its download ends, and until then
  // the earlier one stays.
  if (!BackendManager::S || info.image.empty()) return;
  BackendManager::S->GetImage(info.image,
                              WhileAlive(*this,
                                         [](LeagueMenu& menu, engine::Sprite picture) {
                                           if (menu.AdminLeagueImage)
                                             menu.AdminLeagueImage->sprite = picture;
                                         }),
                              {});
}

// Failures are dropped without a message, and the league shown before remains.
void LeagueMenu::GetAdminLeagueFromServer() {
  auto profile = Profile();
  if (!profile || !BackendManager::S) return;
  BackendManager::S->GetAdminLeagues(
      profile->access_token,
      WhileAlive(*this,
                 [](LeagueMenu& menu, ::AdminLeagueInfo info) { menu.AdminLeagueInfo(info); }),
      {});
}

// Does nothing until a league with a code has been received. Success changes nothing on the
// screen; only a refusal is shown.
void LeagueMenu::JoinAdminLeague() {
  auto profile = Profile();
  if (!profile || adminLeagueInfo_.code.empty() || !BackendManager::S) return;
  BackendManager::S->JoinAdminLeague(profile->access_token, adminLeagueInfo_.code, {},
                                     [](const Error& error) { Show(error.message); });
}

LeagueMenu& LeagueMenu::Create(engine::Runtime& runtime, engine::GameObject* parent) {
  constexpr int kOrder = kit::kOrderPanel + 1;
  constexpr engine::Vec2 kLine{560, 60};
  constexpr engine::Vec2 kLeagueButton{480, 110};
  auto& menu = kit::Panel<LeagueMenu>(runtime, "LeagueMenu", parent, {1400, 860});
  engine::GameObject& panel = kit::Content(menu);
  kit::KeyedLabel(runtime, "Title", &panel, {0, 350, 0}, kLine, "Leagues", kOrder, 56);
  kit::Button(runtime, "FastLeagueButton", &panel, {-300, 220, 0}, kLeagueButton, "Fast league",
              kOrder, [&menu] { menu.JoinFastLeague(); });
  kit::Button(runtime, "NormalLeagueButton", &panel, {300, 220, 0}, kLeagueButton, "Normal league",
              kOrder, [&menu] { menu.JoinNormalLeague(); });
  kit::KeyedLabel(runtime, "FastPrizes", &panel, {-300, 130, 0}, kLine, "Fast league prizes",
                  kOrder, 28);
  kit::KeyedLabel(runtime, "NormalPrizes", &panel, {300, 130, 0}, kLine, "Normal league prizes",
                  kOrder, 28);
  // The organiser's league shows once the server has named one.
  auto& admin = kit::Object(runtime, "AdminLeague", &panel);
  menu.AdminLeagueImage =
      &kit::Picture(runtime, "AdminLeagueImage", &admin, {-380, -110, 0}, {260, 260}, "", kOrder);
  menu.AdminLeagueTitle =
      &kit::Label(runtime, "AdminLeagueTitle", &admin, {200, 10, 0}, kLine, "", kOrder, 40);
  menu.AdminLeagueStartDate =
      &kit::Label(runtime, "AdminLeagueStartDate", &admin, {200, -60, 0}, kLine, "", kOrder, 30);
  menu.AdminLeagueEndDate =
      &kit::Label(runtime, "AdminLeagueEndDate", &admin, {200, -110, 0}, kLine, "", kOrder, 30);
  kit::Button(runtime, "AdminLeagueButton", &admin, {200, -240, 0}, {300, 100}, "Join", kOrder,
              [&menu] { menu.JoinAdminLeague(); });
  // Hidden until AdminLeagueInfo receives a league with a new code.
  admin.SetActive(false);
  // Both waiting screens hang under the same parent as this menu, not under its panel, so they do
  // not depend on the panel being shown.
  menu.WaitingMenu_FastLeague =
      &LeagueWaitingMenu::Create(runtime, "WaitingMenu_FastLeague", parent);
  menu.WaitingMenu_NormalLeague =
      &LeagueWaitingMenu::Create(runtime, "WaitingMenu_NormalLeague", parent);
  return menu;
}

Menu& BuildLeagueMenu(engine::Runtime& runtime, engine::GameObject& parent) {
  return LeagueMenu::Create(runtime, &parent);
}
