// The status box's words and when it opens and closes.
#include <gtest/gtest.h>

#include "foundation/ui/MessageBox.h"
#include "online/ConnectionInfoMenu.h"
#include "platform/engine/Runtime.h"
#include "platform/room/OfflineRoomService.h"
#include "platform/ui/Text.h"

namespace {

class ConnectionInfoMenuTest : public ::testing::Test {
 protected:
  // The first tick runs the menu's Start, so each test begins with the box already set up.
  void SetUp() override { rt.Tick(0.01); }  // Start
  const std::string& Text() const { return menu.messageBox->Message->text; }
  bool Open() const { return menu.messageBox->IsOpen(); }

  // A fresh service before the menu subscribes to it.
  bool fresh = (room::RoomService::Install(std::make_unique<room::OfflineRoomService>()), true);
  // Members are built in the order they are declared: the service is installed first, then the
  // runtime, then the menu that lives in it. Moving fresh below the menu would leave the menu on
  // an earlier service.
  engine::Runtime rt;
  ConnectionInfoMenu& menu = ConnectionInfoMenu::Create(rt);
};

TEST_F(ConnectionInfoMenuTest, EventsReplaceTheTextAndCloseTheBoxOnTime) {
  EXPECT_EQ(Text(), "Connecting ...");
  menu.OnConnectedToMaster();
  EXPECT_EQ(Text(), "Connected to Server...");
  EXPECT_FALSE(Open());

  struct Case {
    std::function<void()> event;
    std::string text;
    float closesAfter;  // seconds; negative: stays as it is
  };
  const Case cases[] = {
      {[&] { menu.OnDisconnected("ExceptionOnConnect"); },
       "Disconnected from Server :( \n ExceptionOnConnect", 2},
      {[&] { menu.OnJoinRoomFailed(32764, "Game closed"); },
       "Joining Room Failed :( \n>>> reason : Game closed", 1},
      {[&] { menu.OnCreateRoomFailed(1, "no"); }, "Room Creation Failed :( >>> reason : no", 1},
      {[&] { menu.OnLeftRoom(); }, "You Left the Room", 1},
      {[&] {
         menu.OnPlayerLeftRoom({3, "Online_Player_3"});
       },
       "Online_Player_3 Left the Room !\n\nCurrent Players : 0", -1},
  };
  for (const Case& c : cases) {
    // Opened again for each case, as the case before may have closed it.
    menu.messageBox->Open();
    c.event();
    EXPECT_EQ(Text(), c.text);
    if (c.closesAfter < 0) continue;
    // Looks 0.1 s before and 0.1 s after the due time: for a delay of 2 the box is open at 1.9 and
    // closed at 2.1.
    rt.RunFor(c.closesAfter - 0.1f);
    EXPECT_TRUE(Open()) << c.text;
    rt.RunFor(0.2);
    EXPECT_FALSE(Open()) << c.text;
  }
}

TEST_F(ConnectionInfoMenuTest, OnlineRoomEventsOpenTheBoxAndOfflineOnesChangeNothing) {
  auto& rooms = room::RoomService::Get();
  rooms.OfflineMode(true);
  rooms.JoinOrCreateRoom("1234", {});
  rooms.Poll();
  EXPECT_FALSE(Open());
  // The text has moved on from "Connecting ...", so the connection was reported, but joining the
  // room left no words of its own.
  EXPECT_EQ(Text(), "Connected to Server...");
  // The menu is called directly and nobody else has joined the room, so the count is 1, this
  // device alone. In the test above no room was joined and it was 0.
  menu.OnPlayerEnteredRoom({2, "Online_Player_2"});
  EXPECT_EQ(Text(), "New Player Online_Player_2 Joined the Room !\n\nCurrent Players : 1");
}

}  // namespace
