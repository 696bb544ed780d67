/*
 * Checks the panel that shows each team's points and the current contract. The panel is built
 * alone on a bare runtime, with an offline room service in which a sent message comes back to this
 * device. SetResult adds to the points, Reset(false) clears the round and Reset(true) the match
 * totals too, while the contract arrives through SetRoundInfo or its message RPC_SetRoundInfo.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Runtime.h"
#include "platform/room/OfflineRoomService.h"
#include "table_view/MiniMenu.h"
#include "table_view/TableAssets.h"
#include "table_view/TableViewScene.h"

namespace {

constexpr int kMiniMenuView = 20;

class MiniMenuTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  MiniMenu* panel = nullptr;

  void SetUp() override {
    // A new service for each test, so an ownership transfer in one test does not carry over to the
    // next.
    room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
    room::RoomService::Get().OfflineMode(true);
    panel = &BuildMiniMenu(rt, nullptr);
    rt.Tick(0);
    panel->Reset(true);
  }
  static bool Shown(const ui::Widget* w) { return w->gameObject().ActiveSelf(); }
  void ExpectPoints(const char* ours, const char* theirs) {
    EXPECT_EQ(panel->RoundPointsOursText->text, ours);
    EXPECT_EQ(panel->RoundPointsTheirsText->text, theirs);
  }
};

TEST_F(MiniMenuTest, TrickPointsAddUpPerTeamAndRoundStartClearsOnlyThem) {
  // The arguments are the game points of both teams, then their trick points. 25 and 10 add up to
  // 35 for ours; 16 stays for theirs.
  panel->SetResult(0, 0, 25, 0);
  panel->SetResult(0, 0, 0, 16);
  ExpectPoints("25", "16");
  panel->SetResult(0, 0, 10, 0);
  ExpectPoints("35", "16");

  panel->SetResult(16, 0, 0, 0);  // the round's game points
  panel->Reset(false);
  ExpectPoints("0", "0");
  EXPECT_EQ(panel->TotalBontsOursText->text, "16");
  EXPECT_EQ(panel->TotalBontsOurs, 16);
  // The total kept through Reset(false) grows from 16 to 20, while the other team's goes from 0 to
  // 22.
  panel->SetResult(4, 22, 0, 0);
  EXPECT_EQ(panel->TotalBontsOursText->text, "20");
  EXPECT_EQ(panel->TotalBontsTheirsText->text, "22");

  panel->Reset(true);
  EXPECT_EQ(panel->TotalBontsOursText->text, "0");
  EXPECT_EQ(panel->TotalBontsTheirs, 0);
}

TEST_F(MiniMenuTest, RoundInfoShowsContractSymbolLockAndDouble) {
  struct Case {
    int gameType, suit;
    float factor;
    int lock;
    bool nameShown;
    const char* name;
    bool symbolShown;
    const char* symbol;
    bool lockShown;
    const char* doubled;
  };
  // Type 0 hides the name, though its text is still set, and shows the suit symbol instead. Factor
  // 1 leaves the double text empty, and only lock 1 shows the lock. Type 9 reads Bas, and suit 7
  // shows no symbol, so it must not be used as an index into the symbols.
  const Case cases[] = {
      {0, 2, 1, 0, false, "Hokom", true, table_assets::kSuitSymbols[2], false, ""},
      {1, 0, 2, 0, true, "San", false, "", false, "x2"},
      {2, 0, 1, 0, true, "Ashkal", false, "", false, ""},
      {0, 1, 3, 1, false, "Hokom", true, table_assets::kSuitSymbols[1], true, "x3"},
      {0, 3, 5, 0, false, "Hokom", true, table_assets::kSuitSymbols[3], false, "x5"},
      {3, 0, 1, 0, true, "Bas", false, "", false, ""},
      // Values from the wire outside their enumerations.
      {9, 0, 1, 0, true, "Bas", false, "", false, ""},
      {0, 7, 2.5f, 4, false, "Hokom", false, "", false, "x2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.gameType << " suit " << c.suit);
    panel->RPC_SetRoundInfo("Holder", c.gameType, c.suit, c.factor, c.lock);
    EXPECT_EQ(panel->SheriaName->text, "Holder");
    EXPECT_EQ(Shown(panel->GameTypeText), c.nameShown);
    EXPECT_EQ(panel->GameTypeText->text, c.name);
    EXPECT_EQ(Shown(panel->HokomTypeImage), c.symbolShown);
    if (c.symbolShown) EXPECT_EQ(panel->HokomTypeImage->sprite.name, c.symbol);
    EXPECT_EQ(Shown(panel->LockImage), c.lockShown);
    EXPECT_EQ(panel->DoubleValueText->text, c.doubled);
  }
  panel->Reset(false);
  EXPECT_EQ(panel->SheriaName->text, "");
  EXPECT_FALSE(Shown(panel->HokomTypeImage));
  EXPECT_FALSE(Shown(panel->LockImage));
  EXPECT_EQ(panel->DoubleValueText->text, "");
}

TEST_F(MiniMenuTest, SentRoundInfoGoesOutFromTheOwnerOnly) {
  panel->SetRoundInfo("A", GameType::San, CardType::Bastoni, 2, HokomOpenLockedState::Open, true);
  EXPECT_EQ(panel->SheriaName->text, "A");  // offline the owner's message comes back here

  // With the panel's view owned by actor 2, a call whose last argument is true is dropped and A
  // stays; with false it is applied here without regard to ownership.
  room::RoomService::Get().TransferOwnership(kMiniMenuView, 2);
  panel->SetRoundInfo("B", GameType::Ashkal, CardType::Bastoni, 1, HokomOpenLockedState::Open,
                      true);
  EXPECT_EQ(panel->SheriaName->text, "A");
  panel->SetRoundInfo("C", GameType::Ashkal, CardType::Bastoni, 1, HokomOpenLockedState::Open,
                      false);
  EXPECT_EQ(panel->SheriaName->text, "C");
  EXPECT_EQ(panel->GameTypeText->text, "Ashkal");
}

}  // namespace
