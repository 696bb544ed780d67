/*
 * Assembles the whole menu scene in code and connects its buttons. The screen comes first, with
 * its background, title and player's card; the MainMenu component receives pointers to the widgets
 * it will later fill. Then the "Panels" root is created, and the settings panel and each entry's
 * panel are built under it before the button that opens them, because the click handlers capture
 * the finished panel. Positions come from main_menu_layout, and widgets are drawn one order above
 * the background so that they stay visible.
 */
#include "foundation/front/MainMenuScene.h"

#include <iterator>

#include "foundation/front/MainMenu.h"
#include "foundation/front/MainMenuLayout.h"
#include "foundation/localization/RightToLeftLayout.h"
#include "foundation/ui/ScreenKit.h"

namespace L = main_menu_layout;
using engine::GameObject;
using engine::Runtime;

namespace {
constexpr const char* kTitleKey = "Majlis";
constexpr const char* kMoneyKey = "Money";
constexpr const char* kJewelryKey = "Jewelry";
constexpr const char* kPlayOfflineKey = "Play offline";
constexpr const char* kPlayOnlineKey = "Play online";
constexpr const char* kSettingsKey = "Settings";
constexpr const char* kMapKey = "Map";
constexpr const char* kLogOutKey = "Log out";
constexpr const char* kDefaultPhoto = "ui/table/default_photo.png";
constexpr int kOrder = kit::kOrderScreen;

// Creates the card's widgets and stores the photo, name and count widgets in `menu`, whose
// UpdatePlayerData writes to them. The card's backing is drawn at kOrder and its contents at
// kOrder + 1.
void BuildPlayerCard(Runtime& rt, GameObject& panel, MainMenu& menu) {
  kit::Fill(rt, "PlayerCard", &panel, L::kCard, L::kCardSize, L::kCardColour, kOrder);
  menu.PlayerImage =
      &kit::Picture(rt, "PlayerImage", &panel, L::kPhoto, L::kPhotoSize, kDefaultPhoto, kOrder + 1);
  menu.PlayerName_RTL = &kit::Label(rt, "PlayerName_RTL", &panel, L::kName, L::kNameSize, "",
                                    kOrder + 1, L::kNameFontSize);
  menu.PlayerName_RTL->bold = true;
  menu.PlayerName_RTL->align = ui::Text::Align::Left;
  // Makes a translated caption and, beside it, the count that goes with it, and returns the
  // count's label for the menu to keep. The "0" stands until UpdatePlayerData writes the real
  // number.
  auto row = [&](const char* name, const char* key, float y) {
    auto& caption = kit::KeyedLabel(rt, std::string(name) + "Caption", &panel, {L::kCaptionX, y, 0},
                                    L::kCaptionSize, key, kOrder + 1, L::kCountFontSize);
    caption.align = ui::Text::Align::Left;
    auto& value = kit::Label(rt, name, &panel, {L::kValueX, y, 0}, L::kValueSize, "0", kOrder + 1,
                             L::kCountFontSize);
    value.align = ui::Text::Align::Left;
    value.bold = true;
    return &value;
  };
  menu.Money_RTL = row("Money_RTL", kMoneyKey, L::kMoneyY);
  menu.Jewelry_RTL = row("Jewelry_RTL", kJewelryKey, L::kJewelryY);
}

}  // namespace

MainMenu& BuildMainMenuScene(Runtime& rt, const std::vector<MainMenuEntry>& entries,
                             const std::vector<SettingsRow>& settingsRows) {
  MainMenu& menu = Menu::Build<MainMenu>(rt, "MainMenu");
  GameObject& panel = kit::Content(menu);
  kit::Fill(rt, "Background", &panel, {}, L::kCanvas, L::kBackground, kOrder).raycastTarget = true;
  kit::KeyedLabel(rt, "Title", &panel, L::kTitle, L::kTitleSize, kTitleKey, kOrder + 1,
                  L::kTitleFontSize)
      .bold = true;
  BuildPlayerCard(rt, panel, menu);

  // The member pointer `open` is a parameter of this lambda, so the click handler must copy it;
  // `menu` refers to the component itself and can be captured by reference.
  auto big = [&](const char* name, const char* key, engine::Vec3 at, void (MainMenu::*open)()) {
    auto& b = kit::Button(rt, name, &panel, at, L::kPlaySize, key, kOrder + 1,
                          [&menu, open] { (menu.*open)(); });
    // The font size is set on the label afterwards, through the button's child Text, as it is not
    // among the arguments of kit::Button here.
    b.gameObject().GetComponentInChildren<ui::Text>()->fontSize = L::kPlayFontSize;
  };
  big("PlayOfflineButton", kPlayOfflineKey, L::kPlayOffline, &MainMenu::OpenOfflineGame);
  big("PlayOnlineButton", kPlayOnlineKey, L::kPlayOnline, &MainMenu::OpenOnlineGame);

  // A root of its own, apart from the MainMenu screen, so the panels are not children of the
  // content they cover.
  GameObject& panels = rt.CreateObject("Panels");
  Menu& settings = BuildSettingsMenu(rt, &panels, settingsRows);

  struct Road {
    const char* name;
    const char* key;
    std::function<void()> onClick;
  };
  const Road bottom[] = {
      {"SettingsButton", kSettingsKey, [&settings] { settings.Open(); }},
      {"MapButton", kMapKey, [&menu] { menu.OpenMapScene(); }},
      {"LogOutButton", kLogOutKey, [&menu] { menu.OpenLoginScene(); }},
  };
  // Buttons run left to right from kBottomFirstX, kBottomGap apart: x is -540, -200 and 140. A
  // further item in `bottom` would land at 480.
  for (size_t i = 0; i < std::size(bottom); ++i)
    kit::Button(rt, bottom[i].name, &panel,
                {L::kBottomFirstX + static_cast<float>(i) * L::kBottomGap, L::kBottomY, 0},
                L::kBottomSize, bottom[i].key, kOrder + 1, bottom[i].onClick);

  // Taken from the table of x positions, so adding an x there adds a column without a change here.
  const int columns = static_cast<int>(std::size(L::kGridX));
  for (size_t i = 0; i < entries.size(); ++i) {
    const MainMenuEntry& entry = entries[i];
    Menu& entryPanel = entry.buildPanel(rt, panels);
    // Entries fill a row before starting the next. With two columns, entry 5 gets row 2, column 1,
    // which is x 790 and y 330 - 2 * 115 = 100.
    const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
    // The handler captures the panel and not the entry, since `entries` belongs to the caller and
    // is needed only while building.
    auto& b = kit::Button(
        rt, entry.name, &panel, {L::kGridX[column], L::kGridTopY - row * L::kGridRowGap, 0},
        L::kGridButtonSize, entry.key, kOrder + 1, [&entryPanel] { entryPanel.Open(); });
    b.gameObject().GetComponentInChildren<ui::Text>()->fontSize = L::kGridFontSize;
  }
  // Added last, when all the screen's widgets already exist under the panel.
  panel.AddComponent<Orvane::Localization::RightToLeftLayout>();
  return menu;
}
