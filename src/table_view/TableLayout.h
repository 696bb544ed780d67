// Every placement of the table scene on the 1920x1080 canvas (origin at the centre, y up):
// the four seat views with their fans, piles and deck places, the trick in the middle, the
// decision menus, the summary panel, the score screen and the buttons around the table.
// Sizes are canvas units, angles degrees (counter-clockwise), durations seconds.
#pragma once

#include "platform/engine/Math.h"

namespace table_layout {

// Drawing layers, low to high.
inline constexpr int kOrderTable = 0;
inline constexpr int kOrderCards = 10;
inline constexpr int kOrderSeatInfo = 20;
inline constexpr int kOrderPanels = 30;
inline constexpr int kOrderMenus = 40;
inline constexpr int kOrderScoreMenu = 50;

// A card at scale 1.
inline constexpr engine::Vec2 kCardSize{120, 176};
// Where tricks are created (the match's Ground).
inline constexpr engine::Vec3 kGroundPosition{0, 40, 0};

// One seat view: where it sits, how it is turned, how its fan spreads, and where its
// parts lie in the view's own frame.
struct SeatLayout {
  engine::Vec3 position;
  float rotation;
  float scale;
  float totalCardDistanceMax;
  float maxCardDistance;
  float betweenCardsAngle;
  float betweenCardsYDistance;
  engine::Vec3 collectedBaits;  // the pile of won tricks
  engine::Vec3 deck;            // the deck when this seat deals
  engine::Vec3 photo;
  engine::Vec3 name;
  engine::Vec3 timerBar;
  engine::Vec3 messageBox;
  engine::Vec3 drawerIcon;
};

// The local seat, at the bottom, with its hand face up and widest.
inline constexpr SeatLayout kSeatBottom{.position = {0, -410, 0},
                                        .rotation = 0,
                                        .scale = 1.0f,
                                        .totalCardDistanceMax = 640,
                                        .maxCardDistance = 80,
                                        .betweenCardsAngle = 4,
                                        .betweenCardsYDistance = 6,
                                        .collectedBaits = {420, 80, 0},
                                        .deck = {-430, 150, 0},
                                        .photo = {-560, -40, 0},
                                        .name = {-560, 45, 0},
                                        .timerBar = {-560, -112, 0},
                                        .messageBox = {0, 190, 0},
                                        .drawerIcon = {-430, 40, 0}};
// The seat opposite, turned half round so its fan opens towards the table; its labels
// are placed in the turned frame and kept upright.
inline constexpr SeatLayout kSeatUp{.position = {0, 430, 0},
                                    .rotation = 180,
                                    .scale = 0.7f,
                                    .totalCardDistanceMax = 320,
                                    .maxCardDistance = 40,
                                    .betweenCardsAngle = 4,
                                    .betweenCardsYDistance = 4,
                                    .collectedBaits = {420, 60, 0},
                                    .deck = {-430, 170, 0},
                                    .photo = {-380, -40, 0},
                                    .name = {-380, 60, 0},
                                    .timerBar = {-380, -120, 0},
                                    .messageBox = {0, 200, 0},
                                    .drawerIcon = {-250, 40, 0}};
// The seat after the local one, on the right, turned a quarter to face the centre.
inline constexpr SeatLayout kSeatRight{.position = {780, 40, 0},
                                       .rotation = 90,
                                       .scale = 0.7f,
                                       .totalCardDistanceMax = 320,
                                       .maxCardDistance = 40,
                                       .betweenCardsAngle = 4,
                                       .betweenCardsYDistance = 4,
                                       .collectedBaits = {-320, 90, 0},
                                       .deck = {300, 170, 0},
                                       .photo = {0, -110, 0},
                                       .name = {100, -110, 0},
                                       .timerBar = {-100, -110, 0},
                                       .messageBox = {0, 330, 0},
                                       .drawerIcon = {200, 40, 0}};
// The seat before the local one, on the left.
inline constexpr SeatLayout kSeatLeft{.position = {-780, 40, 0},
                                      .rotation = -90,
                                      .scale = 0.7f,
                                      .totalCardDistanceMax = 320,
                                      .maxCardDistance = 40,
                                      .betweenCardsAngle = 4,
                                      .betweenCardsYDistance = 4,
                                      .collectedBaits = {320, 90, 0},
                                      .deck = {-300, 170, 0},
                                      .photo = {0, -110, 0},
                                      .name = {-100, -110, 0},
                                      .timerBar = {100, -110, 0},
                                      .messageBox = {0, 330, 0},
                                      .drawerIcon = {-200, 40, 0}};

inline constexpr engine::Vec2 kPhotoSize{110, 110};
inline constexpr engine::Vec2 kNameSize{260, 50};
inline constexpr engine::Vec2 kTimerBarSize{260, 16};
inline constexpr engine::Vec2 kMessageBoxSize{320, 90};
inline constexpr engine::Vec2 kDrawerIconSize{56, 56};
inline constexpr engine::Vec2 kPileSize{90, 130};
inline constexpr float kNameFontSize = 30;
inline constexpr float kMessageFontSize = 34;

inline constexpr float kDialogAppearSeconds = 0.2f;

// Decision menus, centred above the bottom hand.
inline constexpr engine::Vec3 kMenuPosition{0, 60, 0};
inline constexpr engine::Vec2 kContractMenuSize{960, 440};
inline constexpr engine::Vec2 kSuitMenuSize{760, 300};
inline constexpr engine::Vec2 kDoubleMenuSize{640, 280};
inline constexpr engine::Vec2 kOpenLockedMenuSize{560, 260};
inline constexpr engine::Vec2 kMenuButtonSize{200, 90};
inline constexpr float kMenuButtonGap = 230;  // centre to centre
inline constexpr engine::Vec3 kMenuTitle{0, 150, 0};
inline constexpr engine::Vec2 kMenuTitleSize{700, 60};
inline constexpr engine::Vec3 kMenuButtonsRow{0, -120, 0};
inline constexpr engine::Vec3 kShownCardImage{0, 20, 0};
inline constexpr float kMenuTitleFontSize = 44;
inline constexpr float kButtonFontSize = 34;

// The round summary panel, top left.
inline constexpr engine::Vec3 kMiniMenuPosition{-760, 420, 0};
inline constexpr engine::Vec2 kMiniMenuSize{380, 220};
inline constexpr float kMiniMenuColumnOurs = -80;
inline constexpr float kMiniMenuColumnTheirs = 80;
inline constexpr float kMiniMenuRowSheria = 85;
inline constexpr float kMiniMenuRowContract = 45;
inline constexpr float kMiniMenuRowHeaders = 5;
inline constexpr float kMiniMenuRowRoundPoints = -40;
inline constexpr float kMiniMenuRowTotalBonts = -85;
inline constexpr engine::Vec2 kMiniMenuTextSize{150, 40};
inline constexpr engine::Vec2 kMiniMenuSymbolSize{40, 40};
inline constexpr float kMiniMenuFontSize = 28;

// The score screen.
inline constexpr engine::Vec3 kScoreMenuPosition{0, 0, 0};
inline constexpr engine::Vec2 kScoreMenuSize{1000, 800};
inline constexpr engine::Vec3 kScoreTitle{0, 330, 0};
inline constexpr engine::Vec3 kScoreLogo{-380, 330, 0};
inline constexpr engine::Vec2 kScoreLogoSize{90, 90};
inline constexpr engine::Vec3 kScoreResult{0, 265, 0};
inline constexpr float kScoreHeaders = 205;
inline constexpr float kScoreFirstRow = 145;
inline constexpr float kScoreRowStep = -85;
inline constexpr float kScoreColumnLabels = -250;  // each row's caption
inline constexpr float kScoreColumnOurs = 80;
inline constexpr float kScoreColumnTheirs = 300;
inline constexpr engine::Vec2 kScoreCellSize{220, 60};
inline constexpr engine::Vec2 kScoreLabelSize{400, 60};
inline constexpr engine::Vec3 kScoreOkButton{0, -320, 0};
inline constexpr engine::Vec2 kScoreOkButtonSize{280, 90};
inline constexpr float kScoreFontSize = 38;

// The in-game menu, over everything else.
inline constexpr int kOrderSettingsMenu = 60;
inline constexpr engine::Vec3 kSettingsMenuPosition{0, 0, 0};
inline constexpr engine::Vec2 kSettingsMenuSize{900, 560};
inline constexpr engine::Vec3 kSettingsTitle{0, 210, 0};
inline constexpr float kSettingsRowSound = 90;
inline constexpr float kSettingsRowLanguage = -30;
inline constexpr float kSettingsCaptionX = -240;
inline constexpr engine::Vec2 kSettingsCaptionSize{300, 60};
inline constexpr float kSettingsChoiceX = 180;  // the middle of the row's buttons
inline constexpr engine::Vec2 kSettingsSwitchSize{440, 90};
inline constexpr engine::Vec3 kSettingsResumeButton{0, -180, 0};

// Buttons around the table, bottom right: the five project buttons, chat and emoji.
inline constexpr engine::Vec3 kProjectButtonsRow{560, -250, 0};
inline constexpr float kProjectButtonGap = 90;
inline constexpr engine::Vec2 kProjectButtonSize{80, 80};
inline constexpr float kProjectCaptionAbove = 60;
inline constexpr float kCaptionFontSize = 24;
inline constexpr engine::Vec3 kChatButton{880, -470, 0};
inline constexpr engine::Vec3 kEmojiButton{780, -470, 0};
inline constexpr engine::Vec2 kRoundButtonSize{80, 80};
inline constexpr engine::Vec3 kChatPanel{520, -380, 0};
inline constexpr engine::Vec3 kChatInputField{-70, 0, 0};  // in the chat panel
inline constexpr engine::Vec2 kChatInputFieldSize{520, 70};
inline constexpr engine::Vec3 kChatSendButton{280, 0, 0};
inline constexpr engine::Vec2 kChatSendButtonSize{140, 70};
inline constexpr int kChatCharacterLimit = 120;
inline constexpr engine::Vec3 kEmojiPanel{620, -110, 0};
inline constexpr engine::Vec2 kEmojiPanelSize{560, 480};
inline constexpr engine::Vec2 kEmojiButtonSize{120, 70};
inline constexpr int kEmojiColumns = 4;
inline constexpr engine::Vec3 kSettingsButton{830, 470, 0};
inline constexpr engine::Vec2 kSettingsButtonSize{220, 80};

}  // namespace table_layout
