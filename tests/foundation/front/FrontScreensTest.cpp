// The screens around the table in virtual time: the loading countdown and the
// privacy question, the settings screen's switches and language list, the
// option switches, and where the map puts a marker.
#include <gtest/gtest.h>

#include "economy/Bundle.h"
#include "foundation/front/LoadingMenu.h"
#include "foundation/front/MapScene.h"
#include "foundation/front/SettingsMenu.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/ui/SoundSwitch.h"
#include "foundation/ui/SwitchButton.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "support/PrefsSandbox.h"

namespace {
using Orvane::Save::Prefs;
using Orvane::Save::SavedPrefs;

// Reads a saved number, with -1 for a key that is absent, so that "never saved" can be told from a
// saved 0.
int Saved(Prefs key) {
  return prefs::PreferenceStore::Get().GetInt(Orvane::Save::ToString(key), -1);
}

// The sandbox is declared first, so it is in place before the runtime exists and is still there
// while the runtime is torn down.
struct FrontScreensTest : ::testing::Test {
  PrefsSandbox sandbox;
  engine::Runtime rt;
};

struct Loading : FrontScreensTest {
  LoadingMenu* loading = nullptr;
  Menu* next = nullptr;
  // Starts the countdown at once. Preferences that a test wants the loading screen to find must be
  // written before this call, and NextMenu is set before loading starts because the screen moves
  // on to it.
  void Build() {
    loading = &BuildLoadingMenu(rt, nullptr);
    next = &Menu::Build<Menu>(rt, "Next");
    loading->NextMenu = next;
    loading->Open();
    loading->StartLoading();
  }
  bool PolicyOpen() const { return loading->AcceptPrivacyPolicyMenu->IsOpen(); }
};

TEST_F(Loading, FirstLaunchAsksAfterTheLoadingTimeAndAcceptingGoesOn) {
  Build();
  // 4.9 seconds and then 0.2 more bracket the moment loading ends: the question is still closed at
  // 4.9 and open at 5.1.
  rt.RunFor(4.9);
  EXPECT_FALSE(PolicyOpen());
  EXPECT_GT(loading->ProgressBar->fillAmount, 0.9f);
  rt.RunFor(0.2);
  EXPECT_TRUE(PolicyOpen());
  EXPECT_FALSE(next->IsOpen());
  // Accepting saves 1 and opens the next menu within the call, with no further frame needed.
  loading->AcceptPrivacyPolicy(true);
  EXPECT_EQ(Saved(Prefs::AcceptPrivacyPolicy), 1);
  EXPECT_TRUE(next->IsOpen());
  EXPECT_FALSE(rt.QuitRequested());
}

TEST_F(Loading, AnAcceptedPolicyIsNotAskedAgainAndDecliningQuitsSavingNothing) {
  SavedPrefs::UpdatePrefs(Prefs::AcceptPrivacyPolicy, 1);
  Build();
  rt.RunFor(5.1);
  EXPECT_FALSE(PolicyOpen());
  EXPECT_TRUE(next->IsOpen());
  EXPECT_FALSE(loading->IsOpen());

  // The accepted value from the first half is removed, so that -1 at the end proves declining
  // wrote nothing.
  prefs::PreferenceStore::Get().DeleteKey(Orvane::Save::ToString(Prefs::AcceptPrivacyPolicy));
  loading->AcceptPrivacyPolicy(false);
  EXPECT_TRUE(rt.QuitRequested());
  EXPECT_EQ(Saved(Prefs::AcceptPrivacyPolicy), -1);
}

struct Settings : FrontScreensTest {
  // Created along with the fixture, before any menu is built, because the game sound switch
  // changes SoundEnabled on it.
  Bundle* bundle = &rt.CreateObject("Bundle").AddComponent<Bundle>();
  SettingsMenu* menu = nullptr;
  void Build() {
    menu = &BuildSettingsMenu(rt, nullptr);
    // One short frame lets the new menu start and read the saved preferences before a test looks
    // at its switches and list.
    rt.Tick(0.01);
  }
};

TEST_F(Settings, TheListStartsOnTheSavedLanguageOnlyForEnglish) {
  struct Case {
    int saved;  // -1: nothing saved
    int shown;
  };
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
    if (c.saved >= 0) SavedPrefs::UpdatePrefs(Prefs::Language, c.saved);
    Build();
    EXPECT_EQ(menu->LanguageDropDown->value(), c.shown) << c.saved;
    // The menu is destroyed and a frame is run before the next case builds its own, so two
    // settings menus are not alive together.
    rt.Destroy(menu->gameObject());
    rt.Tick(0.01);
  }
}

TEST_F(Settings, TheGameSoundSwitchSavesAndSilencesAndTheListSavesTheLanguage) {
  SavedPrefs::UpdatePrefs(Prefs::Sound, 1);
  Build();
  EXPECT_TRUE(menu->GameSoundsSwitch->IsEnabled());
  menu->GameSoundsSwitch->ToggleSwitch();
  EXPECT_EQ(Saved(Prefs::Sound), 0);
  // The switch acts in two places: the saved preference drops to 0 and the running bundle is
  // silenced at once.
  EXPECT_FALSE(bundle->SoundEnabled);
  menu->GeneralSoundsSwitch->ToggleSwitch();  // changes nothing saved
  EXPECT_EQ(Saved(Prefs::Sound), 0);
  // Setting the list's value from code saves the language just as a choice by the player would.
  menu->LanguageDropDown->value(1);
  EXPECT_EQ(Saved(Prefs::Language), 1);
  menu->LanguageDropDown->value(0);
  EXPECT_EQ(Saved(Prefs::Language), 0);
}

TEST_F(FrontScreensTest, SwitchesWrapAndTheSoundSwitchSavesOnlyItsTwoStates) {
  LocalizationManager::Create(rt);
  auto& object = rt.CreateObject("Sound");
  // The switch's label is a child with this fixed name, and it is made before the switch is added.
  auto& label = rt.CreateObject(SwitchTool::kSelectedOptionName, &object).AddComponent<ui::Text>();
  auto& sound = object.AddComponent<SoundSwitch>();
  // English is stored before the first frame so that the label can be compared with English texts.
  SavedPrefs::UpdatePrefs(Prefs::Language, 1);
  rt.Tick(0.01);
  EXPECT_EQ(label.text, "Sound On");  // nothing saved: on
  // With two options, Next from index 1 wraps to 0, and Previous from 0 wraps back to 1. Index 0
  // is off and 1 is on, the same numbers that are saved.
  sound.currentOption = 1;
  sound.Next();
  EXPECT_EQ(sound.currentOption, 0);
  EXPECT_EQ(Saved(Prefs::Sound), 0);
  EXPECT_EQ(label.text, "Sound Off");
  sound.Previous();
  EXPECT_EQ(sound.currentOption, 1);
  EXPECT_EQ(Saved(Prefs::Sound), 1);
  // A third option makes index 2 reachable from 1. Neither the saved value nor the label follows
  // it there; both keep the state of index 1.
  sound.options.push_back("Loud");
  sound.Next();  // index 2 saves nothing
  EXPECT_EQ(Saved(Prefs::Sound), 1);
  EXPECT_EQ(label.text, "Sound On");
}

// The map's origin is its centre, so the south-west corner lands at minus half the size on both
// axes. The midpoint of the longitudes and latitudes lands on the origin, within a small tolerance
// for float rounding. A place is given longitude first, then latitude.
TEST(MapProjectionTest, PlacesByLongitudeAndLatitudeAndLeavesOutFarPlaces) {
  const MapProjection map;
  const engine::Vec2 corner = map.Place({map.west, map.south, "SW"});
  EXPECT_FLOAT_EQ(corner.x, -map.size.x / 2);
  EXPECT_FLOAT_EQ(corner.y, -map.size.y / 2);
  const engine::Vec2 centre = map.Place({(map.west + map.east) / 2, (map.south + map.north) / 2});
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  EXPECT_TRUE(map.Contains({46.7f, 24.7f, "Riyadh"}));
  EXPECT_FALSE(map.Contains({2.35f, 48.85f, "Paris"}));
}

}  // namespace
