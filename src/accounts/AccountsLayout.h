// Placements of the account screens, in canvas units (1920 x 1080, origin at the
// centre, y up), and their drawing layers.
#pragma once

#include "platform/engine/Math.h"

namespace accounts_layout {

using engine::Vec2;
using engine::Vec3;

// Over the main menu's panels; the lists open the profile screen over themselves, and the
// gallery (90) and the dialogs (100) come over all of them.
inline constexpr int kOrderLists = 60;
inline constexpr int kOrderProfile = 70;

inline constexpr Vec2 kScreenSize{1500, 960};
inline constexpr Vec3 kTitle{0, 410};
inline constexpr Vec2 kTitleSize{700, 80};
inline constexpr float kTitleFontSize = 48;
inline constexpr Vec2 kButtonSize{340, 84};

// Profile screen.
inline constexpr Vec3 kProfileTabButton{-190, 410};
inline constexpr Vec3 kStaticsTabButton{190, 410};
inline constexpr Vec3 kPhoto{-470, 170};
inline constexpr Vec2 kPhotoSize{280, 280};
inline constexpr Vec3 kName{-470, -30};
inline constexpr Vec2 kNameSize{560, 80};
inline constexpr Vec3 kNameField{-470, -125};
inline constexpr Vec3 kEditNameButton{-470, -225};
inline constexpr Vec3 kFriendButton{-470, -330};
inline constexpr float kCurrencyCaptionX = 20;
inline constexpr float kCurrencyValueX = 300;
inline constexpr float kStoreButtonX = 520;
inline constexpr float kMoneyRow = 260, kJewelryRow = 160, kVipRow = 60;
inline constexpr Vec2 kCaptionSize{360, 70};
inline constexpr Vec2 kValueSize{280, 70};
inline constexpr Vec2 kStoreButtonSize{90, 70};
inline constexpr float kImagesRow = -200;
inline constexpr float kImagesFirstX = 20, kImagesGap = 250;
inline constexpr Vec2 kImageSize{220, 220};
// Statistics tab.
inline constexpr float kStatsCaptionX = -260, kStatsValueX = 260;
inline constexpr float kStatsFirstRow = 250, kStatsRowGap = 110;
inline constexpr Vec2 kStatsCellSize{500, 80};

// Leaderboard: three podium places over a list of rows.
inline constexpr int kPodiumPlaces = 3;
inline constexpr int kListRows = 10;
inline constexpr Vec3 kPodium[kPodiumPlaces] = {{0, 280}, {-420, 240}, {420, 220}};
inline constexpr Vec2 kPodiumPhotoSize{170, 170};
inline constexpr float kPodiumNameBelow = -115;
inline constexpr Vec2 kPodiumNameSize{380, 60};
inline constexpr Vec3 kList{0, -210};
inline constexpr Vec2 kListSize{1300, 400};
inline constexpr Vec3 kFriendsList{0, -40};
inline constexpr Vec2 kFriendsListSize{1300, 720};
inline constexpr float kRowHeight = 90;
inline constexpr Vec2 kRowSize{1300, 90};
inline constexpr float kRowOrderX = -590, kRowPhotoX = -500, kRowNameX = -180;
inline constexpr float kRowLevelX = 330, kRowRateX = 520;
inline constexpr Vec2 kRowPhotoSize{80, 80};
inline constexpr Vec2 kRowNameSize{520, 70};
inline constexpr Vec2 kRowNumberSize{150, 70};

}  // namespace accounts_layout
