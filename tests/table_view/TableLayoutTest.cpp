// The table laid out as a person sees it: every part on the canvas and none on another,
// and every button of a panel inside its panel, whatever the language. The canvas is
// scaled whole to the window, so this holds at every window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/ui/Menu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_view/PlayerUI.h"
#include "table_view/ScoreMenu.h"
#include "table_view/SelectDoubleMenu.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SelectHokomOpenLockedMenu.h"
#include "table_view/SelectHokomTypeMenu.h"
#include "table_view/TableLayout.h"
#include "tests/table_view/TableFixture.h"

namespace {

namespace L = table_layout;

// An axis-aligned box with its low corner first. Overlaps is strict, so boxes that only share an
// edge don't overlap: 0 to 10 and 10 to 20 fail the test 10 < 10. Inside is inclusive, so a box
// lies inside itself.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

Box BoxOf(const ui::Widget& w) {
  const ui::Rect r = w.WorldRect();
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// The screen box of a card-sized rect of `size` at `local` in `frame`, turned by `tilt`.
Box TurnedBox(const engine::Transform& frame, engine::Vec3 local, float tilt, engine::Vec2 size) {
  const float a = tilt * std::numbers::pi_v<float> / 180;
  // Starts inside out, so that the first corner sets all four sides.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      const float cx = sx * size.x, cy = sy * size.y;
      // Each corner is turned about the card's centre, then moved to its place in the frame. With
      // a tilt of 90 a card of 2 by 4 has its corner (1, 2) at (-2, 1), which makes a box 4 wide
      // and 2 high.
      const engine::Vec3 corner{local.x + cx * std::cos(a) - cy * std::sin(a),
                                local.y + cx * std::sin(a) + cy * std::cos(a), 0};
      // The frame adds its own position, rotation and scale, so the result is in the same world
      // units as BoxOf.
      const engine::Vec3 p = frame.TransformPoint(corner);
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
  return b;
}

// The name says what a part is and the group whose it is; the overlap test uses both to tell which
// pairs may share a place.
struct Part {
  std::string name;
  std::string group;  // a seat's parts, "menus", or the part itself
  Box box;
};

class TableLayoutTest : public TableFixture {
 protected:
  // Measures the layout as it stands at the call, so it has to be called again after each language
  // change. Hands and piles are computed from the seat's own layout values, so no card needs to be
  // dealt and no menu opened.
  std::vector<Part> Parts() {
    std::vector<Part> parts;
    const char* seats[] = {"PlayerUI", "PlayerUI_Up", "PlayerUI_Right", "PlayerUI_Left"};
    for (const char* seat : seats) {
      auto& view = *rt.Find(std::string("UI_Manager/") + seat)->GetComponent<PlayerUI>();
      const std::string g = seat;
      parts.push_back({g + " photo", g, BoxOf(*view.PlayerPhoto)});
      parts.push_back({g + " name", g, BoxOf(*view.PlayerNameText)});
      parts.push_back({g + " bar", g, BoxOf(*view.TimerBar)});
      parts.push_back({g + " bubble", g, BoxOf(*view.MessageBox->GetComponent<ui::Image>())});
      const engine::Transform& frame = view.transform();
      // Eight places give the fan of a full hand. The z of a place isn't a depth but the card's
      // tilt in degrees, which is why it is passed on as the tilt.
      for (const engine::Vec3& place :
           PlayerUI::FanLayout(8, view.TotalCardDistanceMax, view.MaxCardDistance,
                               view.BetweenCardsAngle, view.BetweenCards_Y_Distance))
        parts.push_back({g + " hand", g, TurnedBox(frame, place, place.z, L::kCardSize)});
      // The pile's cards are drawn smaller or larger by the seat's scalar, so the box takes the
      // scaled size.
      parts.push_back({g + " pile", g,
                       TurnedBox(frame, view.CollectedBaitsContainer->transform().LocalPosition(),
                                 0, L::kCardSize * view.Anim_CompletedBaitsScalar)});
      // The deck lies unscaled at its place, turned with the seat; the shown card lies on it.
      const engine::Vec3 deck = view.DeckPosition->transform().Position();
      engine::Transform& unscaled = rt.CreateObject("DeckProbe").transform();
      unscaled.Position(deck);
      unscaled.Rotation(frame.Rotation());
      parts.push_back({g + " deck", g, TurnedBox(unscaled, {}, 0, L::kCardSize)});
    }
    parts.push_back({"summary panel", "summary panel",
                     BoxOf(*rt.Find("UI_Manager/MiniMenu/Background")->GetComponent<ui::Image>())});
    parts.push_back({"settings button", "settings button",
                     BoxOf(*rt.Find("UI_Manager/SettingsButton")->GetComponent<ui::Image>())});
    for (engine::GameObject* o : rt.Find("UI_Manager/ProjectButtons")->Children())
      parts.push_back({o->Name(), "projects", BoxOf(*o->GetComponent<ui::Widget>())});
    for (Menu* menu : Decisions())
      parts.push_back({menu->gameObject().Name(), "menus", PanelBox(*menu)});
    return parts;
  }
  std::vector<Menu*> Decisions() {
    return {hub->SelectGameTypeDialogue, hub->SelectHokomTypeMenu, hub->SelectDoubleMenu,
            hub->SelectHokomOpenLockedMenu};
  }
  // Measures the visible background, since the menu's own object says nothing about how far the
  // panel reaches.
  static Box PanelBox(Menu& menu) {
    return BoxOf(*menu.gameObject().Find("Panel/Background")->GetComponent<ui::Image>());
  }
  // Opens all six panels together, which a game doesn't do, so that one pass can measure them all.
  // The tick of zero runs a frame without moving the time.
  void OpenEveryPanel() {
    for (Menu* menu : Decisions()) menu->Open();
    hub->ScoreMenu->Open();
    hub->SettingsMenu->Open();
    rt.Tick(0);
  }
};

TEST_F(TableLayoutTest, NothingLiesOnAnotherPartAndAllIsOnTheCanvas) {
  // The canvas is centred on the origin, so its sides lie at plus and minus half its size.
  const Box canvas{-ui::kCanvasWidth / 2, -ui::kCanvasHeight / 2, ui::kCanvasWidth / 2,
                   ui::kCanvasHeight / 2};
  for (int language : {kEnglish, 0}) {
    Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, language);
    // No frame runs between the change of language and the measuring: the layout has to follow the
    // setting at once.
    const std::vector<Part> parts = Parts();
    for (size_t i = 0; i < parts.size(); ++i) {
      const Part& a = parts[i];
      EXPECT_TRUE(a.box.Inside(canvas)) << a.name << " leaves the canvas, language " << language;
      // Starting after i compares each pair once and no part with itself.
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const Part& b = parts[j];
        // A seat's bubble is drawn over its own hand on purpose; the menus open one at a
        // time over the middle of the table; the deck lies at one dealer's place at a time.
        const bool ownBubble =
            a.group == b.group && (a.name.ends_with("bubble") || b.name.ends_with("bubble"));
        const bool decks = a.name.ends_with("deck") && b.name.ends_with("deck");
        // Equal names within a group are the cards of one fan, which overlap by design. Different
        // parts of one seat are still compared, so a hand may not lie on its own pile.
        const bool sameKind =
            a.group == b.group && (a.group == "menus" || a.name == b.name || a.group == "projects");
        if (ownBubble || sameKind || decks) continue;
        EXPECT_FALSE(a.box.Overlaps(b.box))
            << a.name << " lies on " << b.name << ", language " << language;
      }
    }
  }
}

TEST_F(TableLayoutTest, EveryButtonOfAPanelIsInsideIt) {
  OpenEveryPanel();
  std::vector<Menu*> panels = Decisions();
  panels.push_back(hub->ScoreMenu);
  panels.push_back(hub->SettingsMenu);
  for (int language : {kEnglish, 0}) {
    Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, language);
    for (Menu* menu : panels) {
      const Box panel = PanelBox(*menu);
      for (ui::Widget* w : menu->gameObject().GetComponentsInChildren<ui::Widget>()) {
        // A widget named Shade isn't held to the panel. The background is among the widgets
        // checked too, and passes because Inside accepts equal edges.
        if (w->gameObject().Name() == "Shade") continue;
        EXPECT_TRUE(BoxOf(*w).Inside(panel))
            << w->gameObject().Path() << " stands out of its panel, language " << language;
      }
    }
  }
}

// 32 canvas units are 13 pixels at 800x450, the smallest window a text must read in.
TEST_F(TableLayoutTest, EveryTextIsLargeEnoughToReadInASmallWindow) {
  constexpr float kSmallestFont = 32;
  OpenEveryPanel();
  // The font size counts as it is shown, after the scale of all parents: a size of 40 under a
  // scale of 0.5 is 20 and fails.
  for (ui::Text* text : hub->gameObject().GetComponentsInChildren<ui::Text>())
    EXPECT_GE(text->fontSize * text->transform().LossyScale().y, kSmallestFont)
        << text->gameObject().Path();
}

// In Arabic every row reads from the right: what comes first stands rightmost.
TEST_F(TableLayoutTest, RowsRunRightToLeftInArabic) {
  OpenEveryPanel();
  // Each pair names the part read first, then one read after it in the same row. A new row belongs
  // here if it is to be mirrored.
  const std::pair<const char*, const char*> firstAndNext[] = {
      {"SelectGameTypeDialogue/Panel/Hokom_Button", "SelectGameTypeDialogue/Panel/Bas_Button"},
      {"SelectHokomTypeMenu/Panel/Bastoni", "SelectHokomTypeMenu/Panel/Denari"},
      {"SelectDoubleMenu/Panel/Double_Button", "SelectDoubleMenu/Panel/Bas_Button"},
      {"SettingsMenu/Panel/SoundCaption", "SettingsMenu/Panel/GameSoundsSwitch"},
      {"SettingsMenu/Panel/ArabicButton", "SettingsMenu/Panel/EnglishButton"},
      {"ScoreMenu/Panel/BaitsLine/Caption", "ScoreMenu/Panel/BaitsLine/Ours"},
      {"ScoreMenu/Panel/OursHeader", "ScoreMenu/Panel/TheirsHeader"},
      {"MiniMenu/RoundCaption", "MiniMenu/RoundPointsOursText"},
      {"ProjectButtons/P_400_Button", "ProjectButtons/P_Blot_Button"},
  };
  // World positions, so that parts under different parents can be compared.
  auto x = [&](const char* path) {
    return rt.Find(std::string("UI_Manager/") + path)->transform().Position().x;
  };
  for (int language : {kEnglish, 0}) {
    Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, language);
    for (auto [first, next] : firstAndNext)
      EXPECT_EQ(x(first) < x(next), language == kEnglish) << first << ", language " << language;
  }
}

}  // namespace
