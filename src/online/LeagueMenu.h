// The league screen: joins a fast or a normal league (the backend names the
// league room, and the device waits there on the waiting screen of that kind),
// and shows the organiser's league with its title, dates and picture.
#pragma once

#include "backend/AdminLeagueInfo.h"
#include "backend/LeagueType.h"
#include "foundation/ui/Menu.h"

class LeagueWaitingMenu;
namespace ui {
class Image;
class Text;
}  // namespace ui

class LeagueMenu : public Menu {
 public:
  static constexpr const char* kLoginFirst = "Please Login to Join League";

  LeagueWaitingMenu* WaitingMenu_FastLeague = nullptr;
  LeagueWaitingMenu* WaitingMenu_NormalLeague = nullptr;
  ui::Text* AdminLeagueTitle = nullptr;
  ui::Text* AdminLeagueStartDate = nullptr;
  ui::Text* AdminLeagueEndDate = nullptr;
  ui::Image* AdminLeagueImage = nullptr;

  const ::AdminLeagueInfo& AdminLeagueInfo() const { return adminLeagueInfo_; }
  // A league of another code is shown and its picture downloaded; the same code changes nothing.
  void AdminLeagueInfo(const ::AdminLeagueInfo& info);

  void JoinFastLeague() { JoinLeague(LeagueType::FAST); }
  void JoinNormalLeague() { JoinLeague(LeagueType::NORMAL); }
  void JoinLeague(LeagueType leagueType);
  void OpenWaitingMenu(LeagueType leagueType);
  void CloseWaitingMenu(LeagueType leagueType);
  void GetAdminLeagueFromServer();
  void JoinAdminLeague();
  // The organiser's league is asked for each time the screen opens.
  void OnMenuOpened() override { GetAdminLeagueFromServer(); }

  // The menu "LeagueMenu" with its two waiting screens.
  static LeagueMenu& Create(engine::Runtime& runtime, engine::GameObject* parent = nullptr);

 private:
  LeagueWaitingMenu* WaitingMenu(LeagueType leagueType) const;
  ::AdminLeagueInfo adminLeagueInfo_;
};
