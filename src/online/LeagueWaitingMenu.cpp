#include "online/LeagueWaitingMenu.h"

#include <string>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "online/OnlineWidgets.h"
#include "platform/engine/GameObject.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Text.h"

void LeagueWaitingMenu::Start() {
  Menu::Start();
  ShowCount();
  StartRoutine(PollPlayersCount());
}

void LeagueWaitingMenu::ShowCount() {
  if (PlayersCount_RTL) PlayersCount_RTL->text = std::to_string(PlayersCount);
}

// Answers are not awaited before the next round, so a slow one may land after a newer one.
engine::Routine LeagueWaitingMenu::PollPlayersCount() {
  for (;;) {
    Bundle* session = Bundle::S;
    if (session && session->IsLeague && session->PlayerProfile() && BackendManager::S)
      BackendManager::S->GetLeaguePlayersCount(session->PlayerProfile()->access_token,
                                               WhileAlive(*this,
                                                          [](LeagueWaitingMenu& menu, int count) {
                                                            menu.PlayersCount = count;
                                                            menu.ShowCount();
                                                          }),
                                               {});
    co_await engine::WaitForSeconds{kPollSeconds};
  }
}

void LeagueWaitingMenu::CancelLeague() {
  Close();
  room::RoomService::Get().LeaveRoom();
  Bundle* session = Bundle::S;
  if (!session) return;
  const LeagueType type = session->LeagueType;
  session->ResetLeagueInfo();
  if (!BackendManager::S || !session->PlayerProfile()) return;
  BackendManager::S->LeaveLeague(type, session->PlayerProfile()->access_token, {},
                                 [](const Error& error) {
                                   if (QuickErrorDialogue::S)
                                     QuickErrorDialogue::S->ShowMessage(error.message);
                                 });
}

LeagueWaitingMenu& LeagueWaitingMenu::Create(engine::Runtime& runtime, const char* name,
                                             engine::GameObject* parent) {
  using namespace online_ui;
  auto& menu = Menu::Build<LeagueWaitingMenu>(runtime, name, parent);
  engine::GameObject& panel = *menu.gameObject().Find(kPanelName);
  AddBackdrop(runtime, panel, {1000, 600});
  AddCaption(runtime, panel, "Title", "Waiting for players", {0, 200}, 52);
  AddCaption(runtime, panel, "CountCaption", "Players", {0, 70});
  menu.PlayersCount_RTL = &AddValue(runtime, panel, "PlayersCount_RTL", {0, -20}, 72);
  AddButton(runtime, panel, "CancelLeague", "Cancel", {0, -200}, [&menu] { menu.CancelLeague(); });
  return menu;
}
