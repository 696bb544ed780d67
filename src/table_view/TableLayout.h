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

// One seat view: where it sits, how it is turned and scaled, and how its fan spreads.
// The fan lies in the view's own (turned, scaled) frame. Everything else is placed by its
// offset from the seat on the screen (canvas units, y up), whatever the view's turn and
// scale, so that labels keep one size and nothing of a seat lands on another's.
struct SeatLayout {
  engine::Vec3 position;
  float rotation;
  float scale;
  float totalCardDistanceMax;
  float maxCardDistance;
  float betweenCardsAngle;
  float betweenCardsYDistance;
  engine::Vec3 collectedBaits;  // the pile of won tricks
  engine::Vec3 deck;            // the deck (and the shown card on it) when this seat deals
  engine::Vec3 photo;           // the dealer marker sits on the photo's upper corner
  engine::Vec3 name;
  engine::Vec3 timerBar;
  engine::Vec3 messageBox;
};

// The local seat, at the bottom, with its hand face up and widest; its photo, name and
// bar to the left of the hand, its pile to the right.
inline constexpr SeatLayout kSeatBottom{.position = {0, -410, 0},
                                        .rotation = 0,
                                        .scale = 1.0f,
                                        .totalCardDistanceMax = 640,
                                        .maxCardDistance = 80,
                                        .betweenCardsAngle = 4,
                                        .betweenCardsYDistance = 6,
                                        .collectedBaits = {420, 10, 0},
                                        .deck = {520, 180, 0},
                                        .photo = {-560, 35, 0},
                                        .name = {-560, -50, 0},
                                        .timerBar = {-560, -95, 0},
                                        .messageBox = {0, 200, 0}};
// The seat opposite, turned half round so its fan opens towards the table; its labels to
// the right of its hand, its pile and deck to the left.
inline constexpr SeatLayout kSeatUp{.position = {0, 430, 0},
                                    .rotation = 180,
                                    .scale = 0.7f,
                                    .totalCardDistanceMax = 320,
                                    .maxCardDistance = 40,
                                    .betweenCardsAngle = 4,
                                    .betweenCardsYDistance = 4,
                                    .collectedBaits = {-330, 20, 0},
                                    .deck = {-450, 0, 0},
                                    .photo = {330, 45, 0},
                                    .name = {330, -40, 0},
                                    .timerBar = {330, -85, 0},
                                    .messageBox = {0, -105, 0}};
// The seat after the local one, on the right, turned a quarter to face the centre; its
// labels below its hand, its pile, deck and bubble towards the centre.
inline constexpr SeatLayout kSeatRight{.position = {780, 40, 0},
                                       .rotation = 90,
                                       .scale = 0.7f,
                                       .totalCardDistanceMax = 320,
                                       .maxCardDistance = 40,
                                       .betweenCardsAngle = 4,
                                       .betweenCardsYDistance = 4,
                                       .collectedBaits = {-190, 80, 0},
                                       .deck = {-180, -140, 0},
                                       .photo = {0, -230, 0},
                                       .name = {0, -310, 0},
                                       .timerBar = {0, -350, 0},
                                       .messageBox = {-190, 175, 0}};
// The seat before the local one, on the left, the mirror of the right one.
inline constexpr SeatLayout kSeatLeft{.position = {-780, 40, 0},
                                      .rotation = -90,
                                      .scale = 0.7f,
                                      .totalCardDistanceMax = 320,
                                      .maxCardDistance = 40,
                                      .betweenCardsAngle = 4,
                                      .betweenCardsYDistance = 4,
                                      .collectedBaits = {190, 80, 0},
                                      .deck = {180, -140, 0},
                                      .photo = {0, -230, 0},
                                      .name = {0, -310, 0},
                                      .timerBar = {0, -350, 0},
                                      .messageBox = {190, 175, 0}};

inline constexpr engine::Vec2 kPhotoSize{110, 110};
inline constexpr engine::Vec2 kTurnMarkSize{150,
                                            150};  // the ring round the photo of the seat to move
inline constexpr engine::Vec2 kNameSize{240, 46};
inline constexpr engine::Vec2 kTimerBarSize{220, 20};
inline constexpr engine::Vec2 kMessageBoxSize{280, 84};
inline constexpr engine::Vec2 kDrawerIconSize{48, 48};
inline constexpr engine::Vec3 kDrawerIconOnPhoto{48, 48, 0};
inline constexpr float kPileScale = 0.4f;  // a won card's size on the screen, of a card's
inline constexpr float kNameFontSize = 34;
inline constexpr float kMessageFontSize = 34;
// The bar of a seat that is not to move is faint; the one of the seat to move is full.
inline constexpr engine::Color kTimerBarIdle{0.6f, 0.6f, 0.6f, 0.35f};
inline constexpr engine::Color kTimerBarTurn{1, 1, 1, 1};
// The led card of the open trick has a glow behind it, this much larger than the card.
inline constexpr float kLedGlowScale = 1.14f;

inline constexpr float kDialogAppearSeconds = 0.2f;

// Decision menus, centred above the bottom hand; each button row fits inside its panel.
inline constexpr engine::Vec3 kMenuPosition{0, 60, 0};
inline constexpr engine::Vec2 kContractMenuSize{900, 440};
inline constexpr engine::Vec2 kSuitMenuSize{900, 320};
inline constexpr engine::Vec2 kDoubleMenuSize{640, 280};
inline constexpr engine::Vec2 kOpenLockedMenuSize{560, 260};
inline constexpr engine::Vec2 kMenuButtonSize{190, 90};
inline constexpr float kMenuButtonGap = 220;  // centre to centre
inline constexpr engine::Vec3 kMenuTitle{0, 150, 0};
inline constexpr engine::Vec2 kMenuTitleSize{700, 60};
inline constexpr engine::Vec3 kMenuButtonsRow{0, -120, 0};
inline constexpr engine::Vec3 kShownCardImage{0, 20, 0};
inline constexpr float kSuitButtonsRow = -40;
inline constexpr float kSuitSymbolAbove = 95;
inline constexpr float kMenuTitleFontSize = 44;
inline constexpr float kButtonFontSize = 34;

// The round summary panel, top left: who holds the contract, the contract, then ours
// and theirs of the round's card points and of the match's game points, each row named.
inline constexpr engine::Vec3 kMiniMenuPosition{-730, 400, 0};
inline constexpr engine::Vec2 kMiniMenuSize{420, 250};
inline constexpr float kMiniMenuColumnCaptions = -120;
inline constexpr float kMiniMenuColumnOurs = 40;
inline constexpr float kMiniMenuColumnTheirs = 145;
inline constexpr float kMiniMenuRowSheria = 95;
inline constexpr float kMiniMenuRowContract = 50;
inline constexpr float kMiniMenuContractX = -40;
inline constexpr float kMiniMenuLockX = 40;
inline constexpr float kMiniMenuDoubleX = 100;
inline constexpr float kMiniMenuRowHeaders = 5;
inline constexpr float kMiniMenuRowRoundPoints = -45;
inline constexpr float kMiniMenuRowTotalBonts = -92;
inline constexpr engine::Vec2 kMiniMenuSheriaSize{390, 42};
inline constexpr engine::Vec2 kMiniMenuCaptionSize{150, 42};
inline constexpr engine::Vec2 kMiniMenuTextSize{105, 42};
inline constexpr engine::Vec2 kMiniMenuSymbolSize{40, 40};
inline constexpr float kMiniMenuFontSize = 32;

// The score screen, over a shade that dims the table and takes its taps.
inline constexpr engine::Vec2 kShadeSize{1920, 1080};
inline constexpr engine::Vec3 kScoreMenuPosition{0, 0, 0};
inline constexpr engine::Vec2 kScoreMenuSize{1000, 840};
inline constexpr engine::Vec3 kScoreTitle{0, 360, 0};
inline constexpr engine::Vec3 kScoreLogo{-380, 360, 0};
inline constexpr engine::Vec2 kScoreLogoSize{90, 90};
inline constexpr engine::Vec3 kScoreMatchResult{0, 295, 0};  // who won the match, at its end
inline constexpr engine::Vec2 kScoreMatchResultSize{900, 56};
inline constexpr engine::Vec3 kScoreResult{0, 235, 0};
inline constexpr float kScoreHeaders = 170;
inline constexpr float kScoreFirstRow = 105;
inline constexpr float kScoreRowStep = -80;
inline constexpr float kScoreColumnLabels = -250;  // each row's caption
inline constexpr float kScoreColumnOurs = 80;
inline constexpr float kScoreColumnTheirs = 300;
inline constexpr engine::Vec2 kScoreCellSize{220, 60};
inline constexpr engine::Vec2 kScoreLabelSize{400, 60};
inline constexpr engine::Vec3 kScoreOkButton{0, -340, 0};
inline constexpr engine::Vec2 kScoreOkButtonSize{280, 90};
inline constexpr float kScoreFontSize = 38;
inline constexpr float kScoreMatchResultFontSize = 42;
inline constexpr engine::Color kMatchResultColour{1, 0.84f, 0.29f, 1};

// The in-game menu, over everything else and over the same shade.
inline constexpr int kOrderSettingsMenu = 60;
inline constexpr engine::Vec3 kSettingsMenuPosition{0, 0, 0};
inline constexpr engine::Vec2 kSettingsMenuSize{900, 600};
inline constexpr engine::Vec3 kSettingsTitle{0, 235, 0};
inline constexpr engine::Vec3 kSettingsNote{0, 165, 0};  // paused offline, or not online
inline constexpr engine::Vec2 kSettingsNoteSize{820, 50};
inline constexpr float kSettingsNoteFontSize = 32;
inline constexpr float kSettingsRowSound = 70;
inline constexpr float kSettingsRowLanguage = -50;
inline constexpr float kSettingsCaptionX = -240;
inline constexpr engine::Vec2 kSettingsCaptionSize{300, 60};
inline constexpr float kSettingsChoiceX = 150;  // the middle of the row's buttons
inline constexpr engine::Vec2 kSettingsSwitchSize{440, 90};
inline constexpr engine::Vec3 kSettingsResumeButton{170, -200, 0};
inline constexpr engine::Vec3 kSettingsMainMenuButton{-170, -200, 0};

// Buttons around the table: the five project buttons bottom right, chat and emoji (online)
// under the settings button.
inline constexpr engine::Vec3 kProjectButtonsRow{700, -470, 0};
inline constexpr float kProjectButtonGap = 92;
inline constexpr engine::Vec2 kProjectButtonSize{80, 80};
inline constexpr engine::Vec2 kProjectCaptionSize{92, 40};
inline constexpr float kProjectCaptionAbove = 64;
inline constexpr float kCaptionFontSize = 32;
// A project the hand holds while it may still be declared: its button lights up.
inline constexpr engine::Color kProjectLit{1, 0.9f, 0.45f, 1};
inline constexpr engine::Vec3 kChatButton{880, 370, 0};
inline constexpr engine::Vec3 kEmojiButton{780, 370, 0};
inline constexpr engine::Vec2 kRoundButtonSize{80, 80};
inline constexpr engine::Vec3 kChatPanel{300, 280, 0};
inline constexpr engine::Vec3 kChatInputField{-70, 0, 0};  // in the chat panel
inline constexpr engine::Vec2 kChatInputFieldSize{520, 70};
inline constexpr engine::Vec3 kChatSendButton{280, 0, 0};
inline constexpr engine::Vec2 kChatSendButtonSize{140, 70};
inline constexpr int kChatCharacterLimit = 120;
inline constexpr engine::Vec3 kEmojiPanel{620, 60, 0};
inline constexpr engine::Vec2 kEmojiPanelSize{560, 480};
inline constexpr engine::Vec2 kEmojiButtonSize{120, 70};
inline constexpr int kEmojiColumns = 4;
inline constexpr engine::Vec3 kSettingsButton{830, 470, 0};
inline constexpr engine::Vec2 kSettingsButtonSize{220, 80};

}  // namespace table_layout
