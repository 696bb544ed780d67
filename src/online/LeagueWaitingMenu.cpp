/*
 * Shows how many players a joined league has and lets the player cancel. Start launches a polling
 * loop that reads the shared Bundle in every round, so it takes up a league joined later and goes
 * quiet after CancelLeague has reset the league info.
 */
#include "online/LeagueWaitingMenu.h"

#include <string>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "foundation/ui/ScreenKit.h"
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
  // The loop has no end of its own. It asks once right away and then after each wait; a round
  // without a league, profile or backend just waits.
  for (;;) {
    Bundle* session = Bundle::S;
    if (session && session->IsLeague && session->PlayerProfile() && BackendManager::S)
      BackendManager::S->GetLeaguePlayersCount(session->PlayerProfile()->access_token,
                                               WhileAlive(*this,
                                                          [](LeagueWaitingMenu& menu, int count) {
                                                            // Only a successful answer gets here, so after a
                                                            // failed request the last count stays on the screen.
                                                            menu.PlayersCount = count;
                                                            menu.ShowCount();
                                                          }),
                                               {});
    co_await engine::WaitForSeconds{kPollSeconds};
  }
}

// Leaves the room and clears the session without waiting for the backend, so a failed request only
// shows its message and does not bring the league back.
void LeagueWaitingMenu::CancelLeague() {
  Close();
  room::RoomService::Get().LeaveRoom();
  Bundle* session = Bundle::S;
  if (!session) return;
  // Copied before ResetLeagueInfo clears the league's details, because the backend still has to be
  // told which kind is left.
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
  constexpr int kOrder = kit::kOrderPanel + 11;
  constexpr engine::Vec2 kLine{700, 80};
  // Only Cancel leaves: the league is left on the server too.
  auto& menu = kit::Panel<LeagueWaitingMenu>(runtime, name, parent, {1000, 620},
                                             kit::kOrderPanel + 10, false);
  engine::GameObject& panel = kit::Content(menu);
  kit::KeyedLabel(runtime, "Title", &panel, {0, 200, 0}, kLine, "Waiting for players", kOrder, 52);
  kit::KeyedLabel(runtime, "CountCaption", &panel, {0, 80, 0}, kLine, "Players", kOrder);
  menu.PlayersCount_RTL =
      &kit::Label(runtime, "PlayersCount_RTL", &panel, {0, -20, 0}, kLine, "0", kOrder, 80);
  kit::Button(runtime, "CancelLeagueButton", &panel, {0, -200, 0}, kit::kButtonSize, "Cancel",
              kOrder, [&menu] { menu.CancelLeague(); });
  return menu;
}
