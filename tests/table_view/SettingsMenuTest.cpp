// The in-game menu: its choices are saved and every localized label of the table,
// the open decision menu's included, follows the language at once.
#include <gtest/gtest.h>

#include "economy/Bundle.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SettingsMenu.h"
#include "tests/table_view/TableFixture.h"

namespace {

class SettingsMenuTest : public TableFixture {
 protected:
  SettingsMenu& Settings() { return *dynamic_cast<SettingsMenu*>(hub->SettingsMenu); }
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

}  // namespace
