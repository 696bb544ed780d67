// A member who leaves mid-match hands its seat to the master as a computer seat.
#include <gtest/gtest.h>

#include "online/NetworkManager.h"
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
