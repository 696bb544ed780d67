// Where the main menu's pieces sit, in canvas units (origin at the centre, y up).
#pragma once

#include "platform/engine/Math.h"

namespace main_menu_layout {

inline constexpr engine::Color kBackground{0.05f, 0.22f, 0.16f, 1};
inline constexpr engine::Color kCardColour{0, 0, 0, 0.35f};
inline constexpr engine::Vec2 kCanvas{1920, 1080};

// The player's card, top left.
inline constexpr engine::Vec3 kCard{-640, 380, 0};
inline constexpr engine::Vec2 kCardSize{560, 220};
inline constexpr engine::Vec3 kPhoto{-830, 380, 0};
inline constexpr engine::Vec2 kPhotoSize{160, 160};
inline constexpr engine::Vec3 kName{-560, 440, 0};
inline constexpr engine::Vec2 kNameSize{340, 64};
inline constexpr float kNameFontSize = 44;
inline constexpr float kCaptionX = -640, kValueX = -440;
inline constexpr float kMoneyY = 370, kJewelryY = 310;
inline constexpr engine::Vec2 kCaptionSize{220, 50}, kValueSize{160, 50};
inline constexpr float kCountFontSize = 36;

// The two roads into a match, centre.
inline constexpr engine::Vec3 kTitle{0, 420, 0};
inline constexpr engine::Vec2 kTitleSize{600, 120};
inline constexpr float kTitleFontSize = 96;
inline constexpr engine::Vec3 kPlayOffline{-200, 80, 0};
inline constexpr engine::Vec3 kPlayOnline{-200, -70, 0};
inline constexpr engine::Vec2 kPlaySize{560, 130};
inline constexpr float kPlayFontSize = 48;

// Settings, Map and Log out along the bottom.
inline constexpr float kBottomY = -440;
inline constexpr float kBottomGap = 340;
inline constexpr float kBottomFirstX = -540;
inline constexpr engine::Vec2 kBottomSize{300, 100};

// The entries' grid, right: two columns, top down.
inline constexpr float kGridX[] = {480, 790};
inline constexpr float kGridTopY = 330;
inline constexpr float kGridRowGap = 115;
inline constexpr engine::Vec2 kGridButtonSize{280, 96};
inline constexpr float kGridFontSize = 32;

}  // namespace main_menu_layout
