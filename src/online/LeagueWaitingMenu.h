// The screen a player waits on after joining a league, until the league room's
// match starts: it shows how many players the league room has, asking the
// backend every 10 seconds while a league is joined, and can cancel the league.
#pragma once

#include "foundation/ui/Menu.h"
#include "platform/engine/Routine.h"

namespace ui {
class Text;
}

class LeagueWaitingMenu : public Menu {
 public:
  static constexpr float kPollSeconds = 10;

  ui::Text* PlayersCount_RTL = nullptr;
  int PlayersCount = 0;

  void CancelLeague();

  static LeagueWaitingMenu& Create(engine::Runtime& runtime, const char* name,
                                   engine::GameObject* parent = nullptr);

 protected:
  void Start() override;

 private:
  engine::Routine PollPlayersCount();
  void ShowCount();
};
