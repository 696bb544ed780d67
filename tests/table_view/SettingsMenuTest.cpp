// The in-game menu: its choices are saved and every localized label of the table,
// the open decision menu's included, follows the language at once.
#include <gtest/gtest.h>

#include "economy/Bundle.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Text.h"
#include "table_view/ScoreMenu.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SettingsMenu.h"
#include "table_view/TableLayout.h"
#include "tests/table_view/TableFixture.h"

namespace {

class SettingsMenuTest : public TableFixture {
 protected:
  InGameMenu& Settings() { return *dynamic_cast<InGameMenu*>(hub->SettingsMenu); }
  std::string TextOf(const std::string& path) {
    return rt.Find(path)->GetComponentInChildren<ui::Text>()->text;
  }
  static int Saved(const std::string& key, int fallback) {
    return prefs::PreferenceStore::Get().GetInt(key, fallback);
  }
  void Tap(ui::Button* button) {
    ASSERT_TRUE(button->interactable);
    button->Click();
    rt.Tick(0);
  }
};

TEST_F(SettingsMenuTest, TheLanguageChangesEveryLabelOfTheOpenTable) {
  SetBidding(1, 3, 0, GameType::Bas, -1);
  hub->SelectGameTypeDialogue->Open();
  Settings().Open();
  rt.Tick(0);
  EXPECT_FALSE(Settings().EnglishButton->interactable);  // English is the current language

  Tap(Settings().ArabicButton);
  EXPECT_EQ(Saved(Orvane::Save::SavedPrefs::Language(), -1), 0);
  const std::string menu = "UI_Manager/SelectGameTypeDialogue/Panel/";
  EXPECT_EQ(TextOf(menu + "San_Button"), "صن");
  EXPECT_EQ(TextOf(menu + "Title"), "التوزيع الأول");
  EXPECT_EQ(TextOf(menu + "Hokom_Button"), "حكم");
  EXPECT_TRUE(rt.Find(menu + "San_Button")->GetComponentInChildren<ui::Text>()->rightToLeft);
  EXPECT_EQ(TextOf("UI_Manager/SettingsMenu/Panel/Title"), "الإعدادات");

  Tap(Settings().EnglishButton);
  EXPECT_EQ(TextOf(menu + "San_Button"), "San");
  EXPECT_EQ(TextOf(menu + "Title"), "First Draw");
  EXPECT_FALSE(rt.Find(menu + "San_Button")->GetComponentInChildren<ui::Text>()->rightToLeft);
}

TEST_F(SettingsMenuTest, TheSoundSwitchSavesItsStateAndShowsIt) {
  Settings().Open();
  rt.Tick(0);
  const std::string label = "UI_Manager/SettingsMenu/Panel/GameSoundsSwitch";
  EXPECT_EQ(TextOf(label), "Sound On");
  Tap(Settings().GameSoundsSwitch);
  EXPECT_EQ(Saved(Orvane::Save::SavedPrefs::Sound(), 1), 0);
  EXPECT_EQ(TextOf(label), "Sound Off");
  // Opened again, it reads the saved state.
  Settings().Close();
  Settings().Open();
  rt.Tick(0);
  EXPECT_EQ(TextOf(label), "Sound Off");
  Tap(Settings().GameSoundsSwitch);
  EXPECT_EQ(Saved(Orvane::Save::SavedPrefs::Sound(), 0), 1);
}

// Offline nobody else waits: behind the open menu the countdown, the computer and the
// table's timers stand still, and go on from where they were once it closes.
TEST_F(SettingsMenuTest, OfflineTheOpenMenuHoldsTheTableStill) {
  SetBidding(1, 3, 0, GameType::Bas, -1);
  Local().StartAutoPlayTimer();
  hub->SelectGameTypeDialogue->Open();
  rt.RunFor(2);
  const float left = Local().autoPlayTimer;
  Settings().Open();
  rt.Tick(0);
  EXPECT_EQ(TextOf("UI_Manager/SettingsMenu/Panel/Note"),
            "The game is paused while this menu is open");
  rt.RunFor(gm->AutoPlayDuration * 3);
  EXPECT_TRUE(hub->SelectGameTypeDialogue->IsOpen());
  EXPECT_FLOAT_EQ(Local().autoPlayTimer, left);
  EXPECT_EQ(Count("RPC_OnSelectGameType"), 0);

  Tap(Settings().GameSoundsSwitch);  // the menu itself still answers
  Settings().Close();
  rt.RunFor(left - 0.5f);
  EXPECT_EQ(Count("RPC_OnSelectGameType"), 0);
  rt.RunFor(2);
  EXPECT_FALSE(hub->SelectGameTypeDialogue->IsOpen()) << "the countdown ran out after all";
}

class OnlineSettingsMenuTest : public SettingsMenuTest {
  void BeforeScene() override { room::RoomService::Get().OfflineMode(false); }
};

// Online the other devices play on: the menu cannot stop the table, and says so.
TEST_F(OnlineSettingsMenuTest, OnlineTheMenuSaysTheTablePlaysOn) {
  Settings().Open();
  rt.Tick(0);
  EXPECT_FALSE(Settings().Pausing());
  EXPECT_EQ(rt.timeScale, 1);
  EXPECT_EQ(TextOf("UI_Manager/SettingsMenu/Panel/Note"),
            "Online, the table plays on while this menu is open");
}

// An open panel is opaque and takes the taps of whatever it covers.
TEST_F(SettingsMenuTest, WhatAPanelCoversTakesNoTaps) {
  engine::GameObject* project = rt.Find("UI_Manager/ProjectButtons/P_400_Button");
  const engine::Vec3 p = project->transform().Position();
  project->GetComponent<ui::Button>()->interactable = true;
  EXPECT_EQ(ui::HandlerFor(ui::HitTest(rt, {p.x, p.y})),
            static_cast<ui::PointerHandler*>(project->GetComponent<ui::Button>()));
  for (Menu* menu : {static_cast<Menu*>(&Settings()), static_cast<Menu*>(hub->ScoreMenu)}) {
    menu->Open();
    rt.Tick(0);
    EXPECT_EQ(ui::HandlerFor(ui::HitTest(rt, {p.x, p.y})), nullptr);
    menu->Close();
    rt.RunFor(1);
  }
  // A decision menu's panel covers the table under it, if not the whole table.
  hub->SelectGameTypeDialogue->Open();
  rt.Tick(0);
  const engine::Vec3 middle = hub->SelectGameTypeDialogue->transform().Position();
  ui::Widget* hit = ui::HitTest(rt, {middle.x - 400, middle.y + 100});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().Name(), "Background");
}

}  // namespace
