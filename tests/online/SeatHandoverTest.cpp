// A member who leaves mid-match hands its seat to the master as a computer seat.
#include <gtest/gtest.h>

#include "online/NetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"

namespace {

TEST(SeatHandover, OnlyTheDepartedMembersSeatBecomesTheMastersComputerSeat) {
  test_support::MatchTable table;
  NetworkManager& m = NetworkManager::Create(table.Runtime());
  const room::Member leaving{7, "Online_Player_3"};
  const room::Member staying{8, "Online_Player_4"};
  Player& left = table.Seat(2);
  Player& other = table.Seat(3);
  left.networkPlayer = leaving;
  left.AiEnabled = false;
  left.networkView->TransferOwnership(leaving.actorNumber);
  other.networkPlayer = staying;
  other.AiEnabled = false;
  other.networkView->TransferOwnership(staying.actorNumber);

  m.OnPlayerLeftRoom(leaving);

  EXPECT_FALSE(left.networkPlayer.has_value());
  EXPECT_TRUE(left.AiEnabled);
  EXPECT_EQ(left.networkView->OwnerActor(), room::RoomService::Get().MasterActor());
  EXPECT_EQ(other.networkPlayer->actorNumber, staying.actorNumber);
  EXPECT_FALSE(other.AiEnabled);
  EXPECT_EQ(other.networkView->OwnerActor(), staying.actorNumber);
}

}  // namespace

namespace {

// The member leaves while its seat's turn is running on its own device: without the
// master taking the turn up, nobody would ever end it. When the member's bid already
// reached the table, the bid stands and the master only ends the turn (a second bid would
// be refused, and the table would wait for ever). Seat 3 sits left of the local seat, where
// the seat's own index runs past the table's.
TEST(SeatHandover, AMemberLeavingDuringItsOwnTurnHasTheMasterTakeItUp) {
  struct Case {
    const char* name;
    int seat;
    bool bidStands;
  };
  for (const Case& c : {Case{"seat 1, no bid yet", 1, false}, Case{"seat 1, bid made", 1, true},
                        Case{"seat 3, no bid yet", 3, false}, Case{"seat 3, bid made", 3, true}}) {
    SCOPED_TRACE(c.name);
    test_support::MatchTable table;
    NetworkManager& m = NetworkManager::Create(table.Runtime());
    const room::Member leaving{7, "Online_Player"};
    Player& seat = table.Seat(c.seat);
    seat.networkPlayer = leaving;
    seat.AiEnabled = false;
    seat.networkView->TransferOwnership(leaving.actorNumber);
    // Its turn starts here while another device owns it: this device does nothing with it.
    ASSERT_TRUE(table.RunUntil(
        [&] { return table.Game().TurnRunning() && table.Game().CurrentPlayer() == &seat; }, 600));
    table.RunFor(0.1);
    if (c.bidStands)
      ASSERT_TRUE(
          table.Game().RoundForTests().Apply(rules::Action::Pass(rules::Decision::Contract)));
    const int finished = table.Applied("RPC_OnPlayerTurnFinish");

    m.OnPlayerLeftRoom(leaving);
    // The table goes on: this turn and the next seat's end, and the round took every bid.
    EXPECT_TRUE(
        table.RunUntil([&] { return table.Applied("RPC_OnPlayerTurnFinish") > finished + 1; }, 30))
        << test_support::MatchTable::LogTail();
    EXPECT_FALSE(engine::Log::Contains("refused")) << test_support::MatchTable::LogTail();
  }
}

}  // namespace
