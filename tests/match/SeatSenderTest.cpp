// Calls any member may send act for a seat: the table takes them only from the
// member who owns that seat. Here the seats are this device's (actor 1), and a
// call stamped with another actor is what a hostile member would send.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/room/NetworkView.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {

constexpr int kOwner = 1;
constexpr int kStranger = 7;

struct Decision {
  int hokomType = 0;
  GameType gameType = GameType::Bas;
  const Player* sheria = nullptr;
  HokomOpenLockedState openLocked = HokomOpenLockedState::Open;
  bool turnRunning = false;
  bool drawing = false;
  bool operator==(const Decision&) const = default;
};

Decision Of(const GameManager& gm) {
  return {static_cast<int>(gm.HokomType()), gm.GameType(),    gm.SheriaPlayer(),
          gm.HokomOpenLockedState(),        gm.TurnRunning(), gm.IsDrawing};
}

void Deliver(GameManager& gm, const std::string& name, room::Args args, int sender) {
  gm.networkView->Apply({1, name, room::RpcTarget::AllViaServer, std::move(args), sender});
}

TEST(SeatSender, ADecisionForAnotherMembersSeatChangesNothingAndIsLogged) {
  struct Case {
    const char* name;
    room::Args args;
  };
  const Case cases[] = {
      {"RPC_OnSelectGameType", {static_cast<int>(GameType::San)}},
      {"RPC_OnSelectGameType", {static_cast<int>(GameType::Hokom)}},
      {"RPC_OnPlayerTurnFinish", {1}},
      {"RPC_SetHokomOpenLockedState", {static_cast<int>(HokomOpenLockedState::Locked)}},
      {"RPC_MasterFinishDraw", {}},
      {"RPC_SetHokomThaniType", {2}},
      {"ConfirmPlayerReady", {1}},
  };
  MatchTable table;
  table.ScriptComputerSeats();
  ASSERT_TRUE(table.RunToTurnOf(1)) << MatchTable::LogTail();
  GameManager& gm = table.Game();
  const Decision before = Of(gm);
  for (const Case& c : cases) {
    engine::Log::Clear();
    Deliver(gm, c.name, c.args, kStranger);
    EXPECT_EQ(Of(gm), before) << c.name;
    EXPECT_TRUE(engine::Log::Contains(std::string("GameManager : ") + c.name + " refused"))
        << c.name;
  }
  EXPECT_TRUE(engine::Log::Contains("refused, actor 7 does not own seat 1 (actor 1 does)"));
  // The seat's owner is heard.
  Deliver(gm, "RPC_OnSelectGameType", {static_cast<int>(GameType::San)}, kOwner);
  EXPECT_EQ(gm.GameType(), GameType::San);
  EXPECT_EQ(gm.SheriaPlayer(), &table.Seat(1));
}

}  // namespace
