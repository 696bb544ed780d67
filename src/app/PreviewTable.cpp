/*
 * Builds a fixed picture of a card table: a background, four fans of eight cards, three lines of
 * text and a quit button. Everything hangs under the table object, so positions are relative to
 * it. Nothing is dealt or played; the one handler wired here asks the runtime to quit.
 */
#include "app/PreviewTable.h"

#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

constexpr engine::Vec2 kCard{120, 176};
constexpr float kFanGap = 70;
constexpr float kFanTilt = 4;
const std::array<const char*, 4> kSuits = {"bastoni", "coppe", "spade", "denari"};
const std::array<const char*, 8> kRanks = {"ace", "king", "queen", "jack", "10", "9", "8", "7"};

// Returns the image so that the caller can go on setting it up, as the quit button does with its
// colour.
ui::Image& AddImage(engine::GameObject& o, const std::string& sprite, engine::Vec2 size) {
  auto& image = o.AddComponent<ui::Image>();
  image.sprite.name = sprite;
  image.size = size;
  return image;
}

void Fan(engine::Runtime& rt, engine::GameObject& table, const char* name, engine::Vec3 at,
         float rotation, bool faceUp, int suitOffset) {
  auto& seat = rt.CreateObject(name, &table);
  // The seat is moved and turned as a whole, so the cards are laid out the same way for all four
  // sides.
  seat.transform().LocalPosition(at);
  seat.transform().LocalRotation({0, 0, rotation});
  constexpr int kHand = 8;
  for (int j = 0; j < kHand; ++j) {
    // The middle of eight places is 3.5, so card 0 sits at x -245, y -21 with a tilt of 14, and
    // card 7 mirrors it at x 245 with a tilt of -14.
    const float m = (kHand - 1) / 2.0f;
    auto& card = rt.CreateObject("Card" + std::to_string(j), &seat);
    card.transform().LocalPosition({(j - m) * kFanGap, -std::abs(m - j) * 6, 0});
    card.transform().LocalRotation({0, 0, (m - j) * kFanTilt});
    // The suit wraps after four cards while the rank runs through once: with offset 0, card 0 is
    // the ace of bastoni and card 4 the 10 of bastoni. The hand may not outgrow the eight ranks.
    const std::string face =
        std::string("cards/faces/") + kSuits[(j + suitOffset) % 4] + "_" + kRanks[j] + ".png";
    AddImage(card, faceUp ? face : "cards/backs/back_0.png", kCard);
  }
}

void Label(engine::Runtime& rt, engine::GameObject& parent, const char* name, const char* text,
           engine::Vec3 at, bool rtl) {
  auto& o = rt.CreateObject(name, &parent);
  o.transform().LocalPosition(at);
  auto& t = o.AddComponent<ui::Text>();
  t.text = text;
  t.rightToLeft = rtl;
  t.size = {900, 70};
  t.fontSize = 48;
}

}  // namespace

void BuildPreviewTable(engine::Runtime& rt) {
  auto& table = rt.CreateObject("Table");
  AddImage(table, "tables/table_0.png", {1920, 1080});
  // The offsets 0 to 3 give the same place in each hand a different suit, so the four hands share
  // no card.
  Fan(rt, table, "PlayerUI", {0, -400, 0}, 0, true, 0);
  Fan(rt, table, "PlayerUI_Up", {0, 430, 0}, 180, false, 1);
  Fan(rt, table, "PlayerUI_Right", {830, 40, 0}, 90, false, 2);
  Fan(rt, table, "PlayerUI_Left", {-830, 40, 0}, -90, false, 3);
  Label(rt, table, "Arabic", "حكم ثاني — الجولة الأولى", {0, 120, 0}, true);
  Label(rt, table, "Mixed", "النتيجة: Hokom 26 بنط", {0, 40, 0}, true);
  Label(rt, table, "English", "First Draw", {0, -40, 0}, false);
  auto& quit = rt.CreateObject("QuitButton", &table);
  quit.transform().LocalPosition({840, 480, 0});
  AddImage(quit, "", {160, 70}).color = {0.6f, 0.1f, 0.1f, 1};
  // The handler holds the runtime by reference, so the runtime has to outlive the button.
  quit.AddComponent<ui::Button>().OnClick.Subscribe([&rt] { rt.Quit(); });
  Label(rt, quit, "Label", "Quit", {}, false);
}

}  // namespace app
