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
// master taking the turn up, nobody would ever end it.
TEST(SeatHandover, AMemberLeavingDuringItsOwnTurnHasTheMasterPlayIt) {
  test_support::MatchTable table;
  NetworkManager& m = NetworkManager::Create(table.Runtime());
  const room::Member leaving{7, "Online_Player_2"};
  Player& seat = table.Seat(1);
  seat.networkPlayer = leaving;
  seat.AiEnabled = false;
  seat.networkView->TransferOwnership(leaving.actorNumber);
  // Its turn starts here while another device owns it: this device does nothing with it.
  ASSERT_TRUE(table.RunUntil(
      [&] { return table.Game().TurnRunning() && table.Game().CurrentPlayer() == &seat; }, 60));
  table.RunFor(0.1);
  const int decided = table.Applied("RPC_OnPlayerTurnFinish");

  m.OnPlayerLeftRoom(leaving);
  EXPECT_TRUE(table.RunUntil([&] { return table.Applied("RPC_OnPlayerTurnFinish") > decided; }, 5))
      << test_support::MatchTable::LogTail();
  // The table goes on: the next seat's turn starts.
  EXPECT_TRUE(table.RunUntil([&] { return table.Game().CurrentPlayer() == &table.Seat(2); }, 5));
}

// The member's bid reached the table but the device died before it ended its turn: the
// bid stands, so the master only ends the turn (a second bid would be refused and the
// table would wait for ever).
TEST(SeatHandover, AMemberLeavingAfterItsBidButBeforeItsTurnEndedHasTheMasterEndIt) {
  test_support::MatchTable table;
  NetworkManager& m = NetworkManager::Create(table.Runtime());
  const room::Member leaving{7, "Online_Player_2"};
  Player& seat = table.Seat(1);
  seat.networkPlayer = leaving;
  seat.AiEnabled = false;
  seat.networkView->TransferOwnership(leaving.actorNumber);
  ASSERT_TRUE(table.RunUntil(
      [&] { return table.Game().TurnRunning() && table.Game().CurrentPlayer() == &seat; }, 60));
  table.RunFor(0.1);
  ASSERT_TRUE(table.Game().RoundForTests().Apply(rules::Action::Pass(rules::Decision::Contract)));
  const int decided = table.Applied("RPC_OnPlayerTurnFinish");

  m.OnPlayerLeftRoom(leaving);
  EXPECT_TRUE(table.RunUntil([&] { return table.Applied("RPC_OnPlayerTurnFinish") > decided; }, 5))
      << test_support::MatchTable::LogTail();
  EXPECT_FALSE(engine::Log::Contains("refused")) << test_support::MatchTable::LogTail();
  EXPECT_TRUE(table.RunUntil([&] { return table.Game().CurrentPlayer() == &table.Seat(2); }, 5));
}

}  // namespace
