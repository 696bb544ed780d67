/*
 * Builds the object tree of the table view in code and wires it together. BuildTableView makes the
 * UI_Manager root, has the other builders hang seats, panels and menus under it, and stores what
 * they return in the hub's fields; the sound player stands beside that root. Each builder creates
 * objects at their layout places, fills its component's pointers, subscribes the taps and adds the
 * Arabic mirroring last. Tap callbacks hold references to these components, so the components have
 * to live as long as the buttons that call them.
 */
#include "table_view/TableViewScene.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "accounts/ProfileMenu.h"
#include "economy/MessagesStore.h"
#include "foundation/localization/LocalizationKeys.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/localization/RightToLeftLayout.h"
#include "foundation/ui/Menu.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "table_view/DialogeAnimController.h"
#include "table_view/MiniMenu.h"
#include "table_view/PlayerUI.h"
#include "table_view/ScoreLine.h"
#include "table_view/ScoreMenu.h"
#include "table_view/SeatNameLabel.h"
#include "table_view/SelectDoubleMenu.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SelectHokomOpenLockedMenu.h"
#include "table_view/SelectHokomTypeMenu.h"
#include "table_view/SettingsMenu.h"
#include "table_view/SoundManager.h"
#include "table_view/TableAssets.h"
#include "table_view/TableMarks.h"
#include "table_view/UI_Manager.h"

namespace L = table_layout;
using engine::GameObject;
using engine::Runtime;
using engine::Vec2;
using engine::Vec3;

namespace {

// Fixed numbers, so each client that builds this scene gives the same network id to the same
// object. The two must stay different from each other.
constexpr int kMiniMenuViewId = 20;
constexpr int kSoundManagerViewId = 21;
// Screen labels of the translation table.
constexpr const char* kOpenKey = "Open";
constexpr const char* kLockedKey = "Locked";
constexpr const char* kOursKey = "Us";
constexpr const char* kTheirsKey = "Them";
constexpr const char* kOkKey = "Ok";
constexpr const char* kSettingsKey = "Settings";
constexpr const char* kSoundKey = "Sound";
constexpr const char* kLanguageKey = "Language";
constexpr const char* kArabicKey = "Arabic";
constexpr const char* kEnglishKey = "English";
constexpr const char* kResumeKey = "Resume";
constexpr const char* kMainMenuKey = "Main menu";
constexpr const char* kTricksKey = "Tricks";
constexpr const char* kGroundKey = "Ground";
constexpr const char* kProjectsKey = "Projects";
constexpr const char* kCardPointsKey = "Card Points";
constexpr const char* kGamePointsKey = "Game Points";
constexpr const char* kRoundKey = "Round";
constexpr const char* kMatchTotalKey = "Match Total";
constexpr const char* kEmojis[] = {"😀", "😂", "😎", "😢", "😡", "👍", "👏", "🤔"};

// The position is local to the parent, so an object under a turned or scaled parent is turned and
// scaled with it.
GameObject& MakeObject(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at) {
  GameObject& object = rt.CreateObject(name, parent);
  object.transform().LocalPosition(at);
  return object;
}

// Pictures let taps through by default; a caller that wants one to catch taps sets raycastTarget
// on the returned image, as the panel backgrounds do. Pictures chosen during play are built with
// an empty path.
ui::Image& MakeImage(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at, Vec2 size,
                     const std::string& sprite, int order) {
  auto& image = MakeObject(rt, name, parent, at).AddComponent<ui::Image>();
  image.size = size;
  image.sprite = {sprite};
  image.order = order;
  image.raycastTarget = false;
  return image;
}

// The text given here is just the first content. A label that follows the language also needs
// Localize, which adds the translation key to the same object.
ui::Text& MakeText(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at, Vec2 size,
                   float fontSize, int order, const std::string& text = "") {
  auto& label = MakeObject(rt, name, parent, at).AddComponent<ui::Text>();
  label.size = size;
  label.fontSize = fontSize;
  label.order = order;
  label.rightToLeft = true;
  label.text = text;
  return label;
}

// A button with its label as a child "<name>_Text", calling `onClick` when tapped.
ui::Button& MakeButton(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at, Vec2 size,
                       int order, const std::string& label, std::function<void()> onClick) {
  GameObject& object = MakeObject(rt, name, parent, at);
  auto& background = object.AddComponent<ui::Image>();
  background.size = size;
  background.sprite = {table_assets::kButton};
  background.order = order;
  auto& button = object.AddComponent<ui::Button>();
  button.size = size;
  button.order = order;
  // The label fills the whole button and is its child, which is how callers find it again with
  // GetComponentInChildren.
  MakeText(rt, name + "_Text", &object, {}, size, L::kButtonFontSize, order, label);
  // An empty function is not subscribed, so a button can be built without an action, as the emoji
  // buttons are.
  if (onClick) button.OnClick.Subscribe(std::move(onClick));
  return button;
}

// A menu's object and its first child, the panel its animations show and hide. The panel
// is opaque and takes every tap aimed at what it covers; a modal one also dims the whole
// table under a shade that takes the table's taps. Its row of widgets runs right to left
// in Arabic.
enum class Modal { No, Yes };
// The caller passes a null panel pointer and gets it back set; its widgets go under that panel,
// not under the menu object, so that they appear and hide together with it.
template <typename M>
M& MakeMenu(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at, Vec2 size, int order,
            GameObject*& panel, Modal modal = Modal::No) {
  M& menu = Menu::Build<M>(rt, name, parent);
  menu.gameObject().transform().LocalPosition(at);
  panel = menu.gameObject().Find(Menu::kPanelName);
  // The shade hangs under the panel, so the menu's own offset is taken back to keep it centred on
  // the canvas: a menu at (0, 60) would need its shade at (0, -60). The modal menus here stand at
  // the origin, where the shift is zero.
  if (modal == Modal::Yes)
    MakeImage(rt, "Shade", panel, at * -1.f, L::kShadeSize, table_assets::kShade, order)
        .raycastTarget = true;
  MakeImage(rt, "Background", panel, {}, size, table_assets::kPanel, order).raycastTarget = true;
  // The panel grows in each time it appears.
  panel->AddComponent<engine::Animator>().AddState(DialogeAnimController::kAppearState,
                                                   {L::kDialogAppearSeconds, ""});
  // The controller plays the state registered just above, so both components sit on the panel and
  // share the state's name.
  panel->AddComponent<DialogeAnimController>().DialogeScreen = panel;
  return menu;
}

// Mirrors the object's children in Arabic; added once they are placed.
void RightToLeft(GameObject& row) {
  row.AddComponent<Orvane::Localization::RightToLeftLayout>();
}

// x of the i-th of `count` buttons centred in a row.
float RowX(int i, int count, float gap) {
  // Four buttons with gap 220 stand at -330, -110, 110 and 330; two stand at -110 and 110; a
  // single one stands at 0.
  return (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * gap;
}

// Returns the added component so that a menu can keep it and work with the key rather than the
// text, as ScoreMenu does with its title and InGameMenu with its note.
Orvane::Localization::LocalizedTMP& Localize(ui::Text& text, const std::string& key) {
  auto& localized = text.gameObject().AddComponent<Orvane::Localization::LocalizedTMP>();
  localized.key = key;
  return localized;
}

// A button whose label follows the language: the key's text, rendered again on a change.
ui::Button& MakeKeyedButton(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at,
                            Vec2 size, int order, const std::string& key,
                            std::function<void()> onClick) {
  // The key doubles as the first text, then the localized component added to the label child takes
  // over.
  auto& button = MakeButton(rt, name, parent, at, size, order, key, std::move(onClick));
  Localize(*button.gameObject().GetComponentInChildren<ui::Text>(), key);
  return button;
}

// The "Us" and "Them" captions over two columns.
void ColumnHeaders(Runtime& rt, GameObject* parent, float y, float ours, float theirs, Vec2 size,
                   float fontSize, int order) {
  // Callers add these before they mirror the parent, so the two captions change sides together
  // with the columns below them.
  Localize(MakeText(rt, "OursHeader", parent, {ours, y, 0}, size, fontSize, order, kOursKey),
           kOursKey);
  Localize(MakeText(rt, "TheirsHeader", parent, {theirs, y, 0}, size, fontSize, order, kTheirsKey),
           kTheirsKey);
}

// A score row: its localized caption, then ours and theirs.
ScoreLine& MakeScoreLine(Runtime& rt, const std::string& name, const char* captionKey,
                         GameObject* parent, float y) {
  // The row object stands at x 0 and its cells carry the column offsets, so the cells line up with
  // headers placed directly in the panel at the same x.
  GameObject& row = MakeObject(rt, name, parent, {0, y, 0});
  auto& line = row.AddComponent<ScoreLine>();
  Localize(MakeText(rt, "Caption", &row, {L::kScoreColumnLabels, 0, 0}, L::kScoreLabelSize,
                    L::kScoreFontSize, L::kOrderScoreMenu, captionKey),
           captionKey);
  line.Ours = &MakeText(rt, "Ours", &row, {L::kScoreColumnOurs, 0, 0}, L::kScoreCellSize,
                        L::kScoreFontSize, L::kOrderScoreMenu, "0");
  line.Thiers = &MakeText(rt, "Thiers", &row, {L::kScoreColumnTheirs, 0, 0}, L::kScoreCellSize,
                          L::kScoreFontSize, L::kOrderScoreMenu, "0");
  // Mirroring the panel moves the row as one child, and at x 0 it stays where it is. The row needs
  // its own mirroring to swap the caption and the two columns.
  RightToLeft(row);
  return line;
}

engine::Sprite Sprite(const char* path) {
  return {path};
}

// A round button of the table shows its own picture instead of the plain shape.
ui::Button& WithPicture(ui::Button& button, const char* picture) {
  // MakeButton puts the background image on the button's own object, so the lookup finds that
  // image and the tap area keeps its size.
  button.gameObject().GetComponent<ui::Image>()->sprite = Sprite(picture);
  return button;
}

}  // namespace

namespace {

// An offset on the screen from the seat, in the seat view's own turned and scaled frame.
Vec3 InSeatFrame(const L::SeatLayout& layout, Vec3 onScreen) {
  // Undoes the view's turn, then its scale, so that applying both again gives the wanted offset.
  // For the right seat (90 degrees, scale 0.7) the pile offset (-190, 80) becomes (80, 190) and
  // then about (114, 271). The scale must not be zero, and z is dropped.
  const float a = -layout.rotation * std::numbers::pi_v<float> / 180;
  const float c = std::cos(a), s = std::sin(a);
  return Vec3{c * onScreen.x - s * onScreen.y, s * onScreen.x + c * onScreen.y, 0} *
         (1 / layout.scale);
}

// Keeps an object of a seat view upright and at the screen's own size.
void Upright(GameObject& object, const L::SeatLayout& layout) {
  // Cancels the transform of a direct parent: under the right seat the object gets -90 degrees and
  // a scale of about 1.43. Used on a child deeper down, below one already made upright, it would
  // turn and enlarge twice.
  object.transform().LocalRotation({0, 0, -layout.rotation});
  object.transform().LocalScale(Vec3::One() * (1 / layout.scale));
}

}  // namespace

// Builds one seat from its layout. The view object carries the turn and scale that the card fan
// needs. Labels go under an upright Info child and use screen offsets as they are; whatever hangs
// directly on the view has its offset converted by InSeatFrame first.
PlayerUI& BuildPlayerUI(Runtime& rt, GameObject* parent, const std::string& name,
                        const L::SeatLayout& layout) {
  GameObject& object = MakeObject(rt, name, parent, layout.position);
  object.transform().LocalRotation({0, 0, layout.rotation});
  object.transform().LocalScale(Vec3::One() * layout.scale);
  auto& view = object.AddComponent<PlayerUI>();
  view.TotalCardDistanceMax = layout.totalCardDistanceMax;
  view.MaxCardDistance = layout.maxCardDistance;
  view.BetweenCardsAngle = layout.betweenCardsAngle;
  view.BetweenCards_Y_Distance = layout.betweenCardsYDistance;
  // The view's scale multiplies whatever lies in it, so it is divided out: 0.4 / 0.7 is about
  // 0.57, which the view shrinks back to 0.4 on the screen.
  view.Anim_CompletedBaitsScalar = L::kPileScale / layout.scale;

  // The seat's labels: upright at the screen's size however the view is turned, placed
  // by their offsets on the screen.
  GameObject& info = MakeObject(rt, "Info", &object, {});
  Upright(info, layout);
  // The ring shares the photo's centre and is 150 wide against 110, so 20 units of it show on each
  // side.
  auto& ring = MakeImage(rt, "TurnMark", &info, layout.photo, L::kTurnMarkSize,
                         table_assets::kTurnRing, L::kOrderSeatInfo);
  view.TurnMark = &ring.gameObject();
  view.TurnMark->SetActive(false);
  view.PlayerPhoto = &MakeImage(rt, "PlayerPhoto", &info, layout.photo, L::kPhotoSize,
                                table_assets::kDefaultPhoto, L::kOrderSeatInfo);
  // MakeImage switched tap catching off; the photo needs it on because it also carries the profile
  // button added below.
  view.PlayerPhoto->raycastTarget = true;
  view.PlayerNameText = &MakeText(rt, "PlayerNameText", &info, layout.name, L::kNameSize,
                                  L::kNameFontSize, L::kOrderSeatInfo);
  view.NameLabel = &view.PlayerNameText->gameObject().AddComponent<SeatNameLabel>();
  view.TimerBar = &MakeImage(rt, "TimerBar", &info, layout.timerBar, L::kTimerBarSize,
                             table_assets::kTimerBar, L::kOrderSeatInfo);
  view.TimerBar->fillMethod = ui::Image::FillMethod::Horizontal;
  // The bar starts full and in the faint idle colour; it is filled along its width.
  view.TimerBar->fillAmount = 1;
  view.TimerBar->color = L::kTimerBarIdle;

  // The pile and the deck stay in the turned frame, so cards put there lie at the seat's angle.
  // Just their places are converted from screen offsets.
  view.CollectedBaitsContainer = &MakeObject(rt, "CollectedBaitsContainer", &object,
                                             InSeatFrame(layout, layout.collectedBaits));
  view.DeckPosition = &MakeObject(rt, "DeckPosition", &object, InSeatFrame(layout, layout.deck));

  // The bubble is a direct child of the view, so its place is converted and its turn and scale are
  // cancelled separately. The message text hangs under the bubble and inherits both.
  auto& bubble = MakeImage(rt, "MessageBox", &object, InSeatFrame(layout, layout.messageBox),
                           L::kMessageBoxSize, table_assets::kBubble, L::kOrderPanels);
  Upright(bubble.gameObject(), layout);
  view.MessageBox = &bubble.gameObject();
  view.MessageText = &MakeText(rt, "MessageText", view.MessageBox, {}, L::kMessageBoxSize,
                               L::kMessageFontSize, L::kOrderPanels);
  view.MessageBox->SetActive(false);

  // The marker's offset is added while both values are still screen offsets, so it lands on the
  // upper right corner of the photo for every seat. For the right seat (0, -230) plus (48, 48)
  // gives (48, -182), which is then converted.
  auto& marker = MakeImage(rt, "DrawerIcon", &object,
                           InSeatFrame(layout, layout.photo + L::kDrawerIconOnPhoto),
                           L::kDrawerIconSize, table_assets::kDrawerIcon, L::kOrderSeatInfo);
  Upright(marker.gameObject(), layout);
  view.DrawerIcon = &marker.gameObject();
  view.DrawerIcon->SetActive(false);

  // Tapping the photo opens the seat's profile.
  auto& photoButton = view.PlayerPhoto->gameObject().AddComponent<ui::Button>();
  photoButton.size = L::kPhotoSize;
  photoButton.order = L::kOrderSeatInfo;
  // The capture refers to the component itself, not to the local name, so it stays valid after
  // this function returns for as long as the view exists.
  photoButton.OnClick.Subscribe([&view] { view.OpenPlayerProfile(); });
  return view;
}

SelectGameTypeMenu& BuildSelectGameTypeMenu(Runtime& rt, GameObject* parent) {
  GameObject* panel = nullptr;
  auto& menu = MakeMenu<SelectGameTypeMenu>(rt, "SelectGameTypeDialogue", parent, L::kMenuPosition,
                                            L::kContractMenuSize, L::kOrderMenus, panel);
  // The three levels are stacked without touching: the title spans y 120 to 180, the card -68 to
  // 108 and the buttons -165 to -75.
  menu.Title = &MakeText(rt, "Title", panel, L::kMenuTitle, L::kMenuTitleSize,
                         L::kMenuTitleFontSize, L::kOrderMenus);
  Localize(*menu.Title, "");
  menu.ShownCard_Image = &MakeImage(rt, "ShownCard_Image", panel, L::kShownCardImage, L::kCardSize,
                                    "", L::kOrderMenus);
  // The outer buttons stand at 330 from the centre and reach 330 + 95 = 425, inside the panel's
  // half width of 450. A fifth button at this gap would reach 535 and stick out.
  constexpr int kButtons = 4;
  auto at = [](int i) {
    return L::kMenuButtonsRow + Vec3{RowX(i, kButtons, L::kMenuButtonGap), 0, 0};
  };
  // Built without MakeKeyedButton because the menu also keeps this label: it is looked up, given
  // its own name and then localized by hand.
  menu.Hokom_Button =
      &MakeButton(rt, "Hokom_Button", panel, at(0), L::kMenuButtonSize, L::kOrderMenus,
                  LocalizationKeys::Hokom, [&menu] { menu.SelectHokom(); });
  menu.Hokom_Text = menu.Hokom_Button->gameObject().GetComponentInChildren<ui::Text>();
  menu.Hokom_Text->gameObject().Name("Hokom_Text");
  Localize(*menu.Hokom_Text, LocalizationKeys::Hokom);
  MakeKeyedButton(rt, "San_Button", panel, at(1), L::kMenuButtonSize, L::kOrderMenus,
                  LocalizationKeys::San, [&menu] { menu.SelectSan(); });
  menu.Ashkal_Button =
      &MakeKeyedButton(rt, "Ashkal_Button", panel, at(2), L::kMenuButtonSize, L::kOrderMenus,
                       LocalizationKeys::Ashkal, [&menu] { menu.SelectAshkal(); });
  menu.Bas_Button =
      &MakeKeyedButton(rt, "Bas_Button", panel, at(3), L::kMenuButtonSize, L::kOrderMenus,
                       LocalizationKeys::Bas, [&menu] { menu.SelectBas(); });
  // Comes after the last widget, because the mirroring is meant for children already in place. The
  // title and the card stand at x 0 and keep their place.
  RightToLeft(*panel);
  return menu;
}

SelectHokomTypeMenu& BuildSelectHokomTypeMenu(Runtime& rt, GameObject* parent) {
  GameObject* panel = nullptr;
  auto& menu = MakeMenu<SelectHokomTypeMenu>(rt, "SelectHokomTypeMenu", parent, L::kMenuPosition,
                                             L::kSuitMenuSize, L::kOrderMenus, panel);
  // Ties together what one button needs: the name used for both the object and the translation
  // key, the menu field that receives the button, and the method its tap calls.
  struct Suit {
    const char* name;
    ui::Button* SelectHokomTypeMenu::*field;
    void (SelectHokomTypeMenu::*select)();
  };
  // The order is that of kSuitSymbols, because the loop uses the same index for both. Moving one
  // row alone would put the wrong symbol on a button.
  const Suit suits[] = {
      {LocalizationKeys::Bastoni, &SelectHokomTypeMenu::Bastoni,
       &SelectHokomTypeMenu::SelectBastoni},
      {LocalizationKeys::Coppe, &SelectHokomTypeMenu::Coppe, &SelectHokomTypeMenu::SelectCoppe},
      {LocalizationKeys::Spade, &SelectHokomTypeMenu::Spade, &SelectHokomTypeMenu::SelectSpade},
      {LocalizationKeys::Denari, &SelectHokomTypeMenu::Denari, &SelectHokomTypeMenu::SelectDenari}};
  const int count = static_cast<int>(std::size(suits));
  for (int i = 0; i < count; ++i) {
    const Suit& suit = suits[i];
    // The method pointer is copied into the callback because the suits array is gone once this
    // function returns, while the menu is captured by reference.
    auto& button = MakeKeyedButton(rt, suit.name, panel,
                                   {RowX(i, count, L::kMenuButtonGap), L::kSuitButtonsRow, 0},
                                   L::kMenuButtonSize, L::kOrderMenus, suit.name,
                                   [&menu, select = suit.select] { (menu.*select)(); });
    // The symbol is a child of its button, so mirroring the row keeps the two together. It is 95
    // by 45 and centred 95 above the button, which leaves 27.5 units between them.
    MakeImage(rt, "Symbol", &button.gameObject(), {0, L::kSuitSymbolAbove, 0},
              L::kMenuButtonSize * 0.5f, table_assets::kSuitSymbols[i], L::kOrderMenus);
    menu.*suit.field = &button;
  }
  RightToLeft(*panel);
  return menu;
}

SelectDoubleMenu& BuildSelectDoubleMenu(Runtime& rt, GameObject* parent) {
  GameObject* panel = nullptr;
  auto& menu = MakeMenu<SelectDoubleMenu>(rt, "SelectDoubleMenu", parent, L::kMenuPosition,
                                          L::kDoubleMenuSize, L::kOrderMenus, panel);
  // The label starts with the text from MatchText. It is kept in Double_Text, so it is renamed and
  // localized here, as for the Hokom button.
  auto& doubleButton = MakeButton(
      rt, "Double_Button", panel, {RowX(0, 2, L::kMenuButtonGap), 0, 0}, L::kMenuButtonSize,
      L::kOrderMenus, MatchText(LocalizationKeys::Double), [&menu] { menu.SelectDouble(); });
  menu.Double_Text = doubleButton.gameObject().GetComponentInChildren<ui::Text>();
  menu.Double_Text->gameObject().Name("Double_Text");
  Localize(*menu.Double_Text, LocalizationKeys::Double);
  // The pair stands at -110 and 110, which leaves 30 units between the two buttons, each 190 wide.
  MakeKeyedButton(rt, "Bas_Button", panel, {RowX(1, 2, L::kMenuButtonGap), 0, 0},
                  L::kMenuButtonSize, L::kOrderMenus, LocalizationKeys::Bas,
                  [&menu] { menu.SelectBas(); });
  RightToLeft(*panel);
  return menu;
}

SelectHokomOpenLockedMenu& BuildSelectHokomOpenLockedMenu(Runtime& rt, GameObject* parent) {
  GameObject* panel = nullptr;
  // This menu shares its place with the other decision menus, so it is drawn one layer higher, at
  // 41. Its buttons must use the same raised layer, or its own background would cover them.
  auto& menu =
      MakeMenu<SelectHokomOpenLockedMenu>(rt, "SelectHokomOpenLockedMenu", parent, L::kMenuPosition,
                                          L::kOpenLockedMenuSize, L::kOrderMenus + 1, panel);
  MakeKeyedButton(rt, "Open_Button", panel, {RowX(0, 2, L::kMenuButtonGap), 0, 0},
                  L::kMenuButtonSize, L::kOrderMenus + 1, kOpenKey, [&menu] { menu.SelectOpen(); });
  MakeKeyedButton(rt, "Locked_Button", panel, {RowX(1, 2, L::kMenuButtonGap), 0, 0},
                  L::kMenuButtonSize, L::kOrderMenus + 1, kLockedKey,
                  [&menu] { menu.SelectLocked(); });
  RightToLeft(*panel);
  return menu;
}

// Unlike the menus, this panel has no separate child to show and hide: the background, the texts
// and the mirroring all sit on the one object, which also carries the network view.
MiniMenu& BuildMiniMenu(Runtime& rt, GameObject* parent) {
  GameObject& object = MakeObject(rt, "MiniMenu", parent, L::kMiniMenuPosition);
  object.AddComponent<room::NetworkView>(kMiniMenuViewId, "MiniMenu");
  auto& panel = object.AddComponent<MiniMenu>();
  MakeImage(rt, "Background", &object, {}, L::kMiniMenuSize, table_assets::kPanel, L::kOrderPanels)
      .raycastTarget = true;
  auto text = [&](const char* name, float x, float y, const char* initial, Vec2 size) {
    return &MakeText(rt, name, &object, {x, y, 0}, size, L::kMiniMenuFontSize, L::kOrderPanels,
                     initial);
  };
  // The two number columns are 105 apart and their boxes 105 wide, so the boxes meet at x 92.5
  // without overlapping.
  auto value = [&](const char* name, float x, float y) {
    return text(name, x, y, "0", L::kMiniMenuTextSize);
  };
  // The name gets a SeatNameLabel on its own text object, the same component the seat views use
  // for theirs.
  panel.SheriaName = text("SheriaName", 0, L::kMiniMenuRowSheria, "", L::kMiniMenuSheriaSize);
  panel.SheriaName->gameObject().AddComponent<SeatNameLabel>();
  panel.GameTypeText = text("GameTypeText", L::kMiniMenuContractX, L::kMiniMenuRowContract, "",
                            L::kMiniMenuCaptionSize);
  panel.DoubleValueText = text("DoubleValueText", L::kMiniMenuDoubleX, L::kMiniMenuRowContract, "",
                               L::kMiniMenuTextSize);
  panel.RoundPointsOursText =
      value("RoundPointsOursText", L::kMiniMenuColumnOurs, L::kMiniMenuRowRoundPoints);
  panel.RoundPointsTheirsText =
      value("RoundPointsTheirsText", L::kMiniMenuColumnTheirs, L::kMiniMenuRowRoundPoints);
  panel.TotalBontsOursText =
      value("TotalBontsOursText", L::kMiniMenuColumnOurs, L::kMiniMenuRowTotalBonts);
  panel.TotalBontsTheirsText =
      value("TotalBontsTheirsText", L::kMiniMenuColumnTheirs, L::kMiniMenuRowTotalBonts);
  // Each row says what it counts: this round's card points, the match's game points.
  for (auto [name, key, y] :
       {std::tuple{"RoundCaption", kRoundKey, L::kMiniMenuRowRoundPoints},
        std::tuple{"MatchCaption", kMatchTotalKey, L::kMiniMenuRowTotalBonts}})
    Localize(*text(name, L::kMiniMenuColumnCaptions, y, key, L::kMiniMenuCaptionSize), key);
  // Uses the same two column positions as the numbers, so each caption stands over its column in
  // both directions of reading.
  ColumnHeaders(rt, &object, L::kMiniMenuRowHeaders, L::kMiniMenuColumnOurs,
                L::kMiniMenuColumnTheirs, L::kMiniMenuTextSize, L::kMiniMenuFontSize,
                L::kOrderPanels);
  // The trump symbol takes the same spot as GameTypeText. It starts hidden below, as does the
  // lock, so that the place is free until a contract is shown.
  panel.HokomTypeImage =
      &MakeImage(rt, "HokomTypeImage", &object, {L::kMiniMenuContractX, L::kMiniMenuRowContract, 0},
                 L::kMiniMenuSymbolSize, "", L::kOrderPanels);
  panel.LockImage =
      &MakeImage(rt, "LockImage", &object, {L::kMiniMenuLockX, L::kMiniMenuRowContract, 0},
                 L::kMiniMenuSymbolSize, table_assets::kLock, L::kOrderPanels);
  panel.HokomTypeImage->gameObject().SetActive(false);
  panel.LockImage->gameObject().SetActive(false);
  // The indexes follow the CardType order of the symbol table; the suit menu relies on the same
  // order.
  panel.Bastoni = Sprite(table_assets::kSuitSymbols[0]);
  panel.Coppe = Sprite(table_assets::kSuitSymbols[1]);
  panel.Spade = Sprite(table_assets::kSuitSymbols[2]);
  panel.Denari = Sprite(table_assets::kSuitSymbols[3]);
  RightToLeft(object);
  return panel;
}

ScoreMenu& BuildScoreMenu(Runtime& rt, GameObject* parent) {
  GameObject* panel = nullptr;
  auto& menu = MakeMenu<ScoreMenu>(rt, "ScoreMenu", parent, L::kScoreMenuPosition,
                                   L::kScoreMenuSize, L::kOrderScoreMenu, panel, Modal::Yes);
  menu.LogoImage =
      &MakeImage(rt, "LogoImage", panel, L::kScoreLogo, L::kScoreLogoSize, "", L::kOrderScoreMenu);
  auto& title = MakeText(rt, "Title", panel, L::kScoreTitle, L::kMenuTitleSize,
                         L::kMenuTitleFontSize, L::kOrderScoreMenu);
  // The menu keeps the localized component, not the text, so the title is set through its key.
  menu.Title = &Localize(title, "");
  menu.MatchResult_Text =
      &MakeText(rt, "MatchResult_Text", panel, L::kScoreMatchResult, L::kScoreMatchResultSize,
                L::kScoreMatchResultFontSize, L::kOrderScoreMenu);
  menu.MatchResult_Text->color = L::kMatchResultColour;
  menu.MatchResult_Text->bold = true;
  // Hidden at first because this line is for the end of the match; the result line below it is
  // visible from the start.
  menu.MatchResult_Text->gameObject().SetActive(false);
  menu.Result_Text = &MakeText(rt, "Result_Text", panel, L::kScoreResult, L::kMenuTitleSize,
                               L::kScoreFontSize, L::kOrderScoreMenu);
  // The three arrays are read with one index and must keep the same order and length. That index
  // also sets the height: the rows stand at y 105, 25, -55, -135 and -215, and the last ends at
  // -245, above the OK button, whose top is at -295.
  const char* rows[] = {"BaitsLine", "GroundLine", "ProjectsLine", "PointsLine", "ScoreLine"};
  const char* captions[] = {kTricksKey, kGroundKey, kProjectsKey, kCardPointsKey, kGamePointsKey};
  ScoreLine* ScoreMenu::*fields[] = {&ScoreMenu::BaitsLine, &ScoreMenu::GroundLine,
                                     &ScoreMenu::ProjectsLine, &ScoreMenu::PointsLine,
                                     &ScoreMenu::ScoreLine};
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    menu.*fields[i] = &MakeScoreLine(rt, rows[i], captions[i], panel,
                                     L::kScoreFirstRow + L::kScoreRowStep * static_cast<float>(i));
  auto& ok = MakeButton(rt, "OK_Button", panel, L::kScoreOkButton, L::kScoreOkButtonSize,
                        L::kOrderScoreMenu, kOkKey, [&menu] { menu.OnClick_OK(); });
  // The label is renamed, and its localized component is kept so that the menu can give the button
  // another key.
  auto* okText = ok.gameObject().GetComponentInChildren<ui::Text>();
  okText->gameObject().Name("OK_ButtonText");
  menu.OK_ButtonText = &Localize(*okText, kOkKey);
  // These captions are direct children of the panel and are mirrored by it, while each row mirrors
  // its own cells; equal x values keep them in line either way.
  ColumnHeaders(rt, panel, L::kScoreHeaders, L::kScoreColumnOurs, L::kScoreColumnTheirs,
                L::kScoreCellSize, L::kScoreFontSize, L::kOrderScoreMenu);
  menu.BastoniLogo = Sprite(table_assets::kSuitLogos[0]);
  menu.CoppeLogo = Sprite(table_assets::kSuitLogos[1]);
  menu.SpadeLogo = Sprite(table_assets::kSuitLogos[2]);
  menu.DenariLogo = Sprite(table_assets::kSuitLogos[3]);
  RightToLeft(*panel);
  return menu;
}

InGameMenu& BuildInGameMenu(Runtime& rt, GameObject* parent) {
  GameObject* panel = nullptr;
  auto& menu = MakeMenu<InGameMenu>(rt, "SettingsMenu", parent, L::kSettingsMenuPosition,
                                    L::kSettingsMenuSize, L::kOrderSettingsMenu, panel, Modal::Yes);
  Localize(MakeText(rt, "Title", panel, L::kSettingsTitle, L::kMenuTitleSize, L::kMenuTitleFontSize,
                    L::kOrderSettingsMenu, kSettingsKey),
           kSettingsKey);
  // The note starts with the paused text, and the menu keeps the component so that it can change
  // the key.
  menu.Note = &Localize(MakeText(rt, "Note", panel, L::kSettingsNote, L::kSettingsNoteSize,
                                 L::kSettingsNoteFontSize, L::kOrderSettingsMenu),
                        InGameMenu::kPausedNoteKey);
  // The field holds the localized component, so the text is fetched back from the same object to
  // set its colour.
  menu.Note->gameObject().GetComponent<ui::Text>()->color = L::kMatchResultColour;
  auto caption = [&](const char* name, const char* key, float y) {
    Localize(MakeText(rt, name, panel, {L::kSettingsCaptionX, y, 0}, L::kSettingsCaptionSize,
                      L::kButtonFontSize, L::kOrderSettingsMenu, key),
             key);
  };
  caption("SoundCaption", kSoundKey, L::kSettingsRowSound);
  // The label gets its localized component separately because the menu keeps it, so the words on
  // the switch can change while the button stays.
  menu.GameSoundsSwitch = &MakeButton(
      rt, "GameSoundsSwitch", panel, {L::kSettingsChoiceX, L::kSettingsRowSound, 0},
      L::kSettingsSwitchSize, L::kOrderSettingsMenu, "", [&menu] { menu.ToggleGameSounds(); });
  menu.GameSoundsLabel =
      &Localize(*menu.GameSoundsSwitch->gameObject().GetComponentInChildren<ui::Text>(), "");
  caption("LanguageCaption", kLanguageKey, L::kSettingsRowLanguage);
  // The language buttons stand at 150 - 110 = 40 and 150 + 110 = 260. Together they span -55 to
  // 355, just inside the sound switch above, which spans -70 to 370.
  const float half = L::kMenuButtonGap / 2;
  // The flag passed to OnSelectLanguage is false for Arabic and true for English.
  menu.ArabicButton = &MakeKeyedButton(rt, "ArabicButton", panel,
                                       {L::kSettingsChoiceX - half, L::kSettingsRowLanguage, 0},
                                       L::kMenuButtonSize, L::kOrderSettingsMenu, kArabicKey,
                                       [&menu] { menu.OnSelectLanguage(false); });
  menu.EnglishButton = &MakeKeyedButton(rt, "EnglishButton", panel,
                                        {L::kSettingsChoiceX + half, L::kSettingsRowLanguage, 0},
                                        L::kMenuButtonSize, L::kOrderSettingsMenu, kEnglishKey,
                                        [&menu] { menu.OnSelectLanguage(true); });
  MakeKeyedButton(rt, "ResumeButton", panel, L::kSettingsResumeButton, L::kScoreOkButtonSize,
                  L::kOrderSettingsMenu, kResumeKey, [&menu] { menu.Close(); });
  // Leaving the match for the main menu.
  MakeKeyedButton(rt, "MainMenuButton", panel, L::kSettingsMainMenuButton, L::kScoreOkButtonSize,
                  L::kOrderSettingsMenu, kMainMenuKey, [] {
                    // The manager is looked up at the tap, not when the menu is built, so the
                    // button does nothing while no match exists.
                    if (GameManager::manager) GameManager::manager->GoToMainMenu();
                  });
  RightToLeft(*panel);
  return menu;
}

// Calls and effects get one audio source each, on separate channels. The voice source shares the
// object with SoundManager; the effects source sits on a child and is passed on through
// SoundsAudio.
SoundManager& BuildSoundManager(Runtime& rt) {
  GameObject& object = rt.CreateObject("SoundManager");
  object.AddComponent<room::NetworkView>(kSoundManagerViewId, "SoundManager");
  object.AddComponent<engine::AudioSource>().channel = "voice";
  GameObject& effects = rt.CreateObject("SoundsAudio", &object);
  auto& effectsChannel = effects.AddComponent<engine::AudioSource>();
  effectsChannel.channel = "effects";
  auto& player = object.AddComponent<SoundManager>();
  player.SoundsAudio = &effectsChannel;
  // Walks the values from 0 to kSoundCount - 1, so Sounds must number its entries without gaps and
  // ClipField must give a field for each of them, since the result is written through directly.
  for (int value = 0; value < kSoundCount; ++value) {
    const auto sound = static_cast<Sounds>(value);
    *player.ClipField(value) = {table_assets::SoundClip(sound)};
  }
  return player;
}

// The messages may be null, which leaves the panel with the emojis alone. The pointer is kept in
// the hub, so the store has to outlive it.
UI_Manager& BuildTableView(Runtime& rt, const MessagesStore* messages) {
  GameObject& root = rt.CreateObject("UI_Manager");
  auto& hub = root.AddComponent<UI_Manager>();
  hub.PlayerUI = &BuildPlayerUI(rt, &root, "PlayerUI", L::kSeatBottom);
  hub.PlayerUI_Up = &BuildPlayerUI(rt, &root, "PlayerUI_Up", L::kSeatUp);
  hub.PlayerUI_Right = &BuildPlayerUI(rt, &root, "PlayerUI_Right", L::kSeatRight);
  hub.PlayerUI_Left = &BuildPlayerUI(rt, &root, "PlayerUI_Left", L::kSeatLeft);
  hub.MiniMenu = &BuildMiniMenu(rt, &root);

  // Project buttons: the label shows "1" once the local seat has declared the project.
  struct Project {
    const char* name;
    ProjectType type;
    const char* key;
    ui::Text* UI_Manager::*label;
    void (UI_Manager::*select)();
  };
  // The order is the order on the screen, left to right before mirroring: x -184, -92, 0, 92 and
  // 184 around the row's place at 700. The last button's edge is then at 924, inside the canvas
  // edge at 960.
  const Project projects[] = {{"P_400", ProjectType::P_400, LocalizationKeys::P_400,
                               &UI_Manager::P_400_RTL, &UI_Manager::SelectProject_400},
                              {"P_100", ProjectType::P_100, LocalizationKeys::P_100,
                               &UI_Manager::P_100_RTL, &UI_Manager::SelectProject_100},
                              {"P_50", ProjectType::P_50, LocalizationKeys::P_50,
                               &UI_Manager::P_50_RTL, &UI_Manager::SelectProject_50},
                              {"P_Sara", ProjectType::Sara, LocalizationKeys::Sara,
                               &UI_Manager::P_Sara_RTL, &UI_Manager::SelectProject_Sara},
                              {"P_Blot", ProjectType::Blot, LocalizationKeys::Blot,
                               &UI_Manager::P_Blot_RTL, &UI_Manager::SelectProject_Blot}};
  auto& marks = root.AddComponent<TableMarks>();
  GameObject& projectRow = MakeObject(rt, "ProjectButtons", &root, L::kProjectButtonsRow);
  const int count = static_cast<int>(std::size(projects));
  for (int i = 0; i < count; ++i) {
    const Project& p = projects[i];
    const Vec3 at{RowX(i, count, L::kProjectButtonGap), 0, 0};
    // The member pointer is copied into the callback because the projects array is local to this
    // function.
    auto& button =
        MakeButton(rt, std::string(p.name) + "_Button", &projectRow, at, L::kProjectButtonSize,
                   L::kOrderPanels, "0", [&hub, select = p.select] { (hub.*select)(); });
    button.interactable = false;  // lit while the hand holds the project and may declare it
    // TableMarks gets the type, the button and its background image, which it needs to switch and
    // tint the button during play.
    marks.ProjectButtons.push_back(
        {p.type, &button, button.gameObject().GetComponent<ui::Image>()});
    auto* label = button.gameObject().GetComponentInChildren<ui::Text>();
    label->gameObject().Name(std::string(p.name) + "_RTL");
    hub.*p.label = label;
    // The caption is a sibling of the button, not its child, so looking for the button's label
    // finds the count. Sharing the button's x keeps it above the button when the row is mirrored.
    auto& caption = MakeText(rt, std::string(p.name) + "_Caption", &projectRow,
                             at + Vec3{0, L::kProjectCaptionAbove, 0}, L::kProjectCaptionSize,
                             L::kCaptionFontSize, L::kOrderPanels, p.key);
    Localize(caption, p.key);
  }
  RightToLeft(projectRow);
  // Behind every card, so the cards played after it cover it.
  marks.LedCardGlow = &MakeImage(rt, "LedCardGlow", &root, {}, L::kCardSize, table_assets::kLedGlow,
                                 L::kOrderCards - 1);
  // Off until TableMarks finds an open trick; it then sets the place, turn and size, so the values
  // given here are placeholders.
  marks.LedCardGlow->gameObject().SetActive(false);

  // Emoji and ready-made messages: each button sends its own label.
  GameObject& emojiPanel = MakeObject(rt, "EmojiPanel", &root, L::kEmojiPanel);
  MakeImage(rt, "Background", &emojiPanel, {}, L::kEmojiPanelSize, table_assets::kPanel,
            L::kOrderPanels);
  hub.EmojiPanel = &emojiPanel;
  int slot = 0;
  // Emojis and messages share one counter, so messages go on where the emojis end. Columns stand
  // at x -195, -65, 65 and 195, and rows start at y 170 and go down by 70. The eight emojis fill
  // two rows, so the first message lands at (-195, 30). Six rows, 24 places, fit the panel; a
  // seventh would pass its lower edge.
  auto nextPlace = [&slot] {
    const int column = slot % L::kEmojiColumns, row = slot / L::kEmojiColumns;
    ++slot;
    return Vec3{RowX(column, L::kEmojiColumns, L::kEmojiButtonSize.x + 10),
                L::kEmojiPanelSize.y / 2 - L::kEmojiButtonSize.y * (static_cast<float>(row) + 1),
                0};
  };
  for (const char* emoji : kEmojis)
    MakeButton(rt, "Emoji", &emojiPanel, nextPlace(), L::kEmojiButtonSize, L::kOrderPanels + 1,
               emoji, {});
  hub.MessagesStore = messages;
  std::vector<GameObject*>* lists[] = {
      &hub.Messages_1_PredefinedText, &hub.Messages_2_PredefinedText,
      &hub.Messages_3_PredefinedText, &hub.Messages_4_PredefinedText,
      &hub.Messages_5_PredefinedText, &hub.Messages_6_PredefinedText};
  if (messages) {
    // The hub has six lists, so further packages are left out, and with fewer packages the
    // remaining lists stay empty. Both sizes are taken as int, since std::min needs one type.
    const int packages = std::min<int>(std::size(lists), messages->MessagesPackages.size());
    for (int i = 0; i < packages; ++i)
      for (const std::string& key : messages->MessagesPackages[i].PredefinedMessagesKeys)
        lists[i]->push_back(
            &MakeKeyedButton(rt, "Messages_" + std::to_string(i + 1) + "_PredefinedText",
                             &emojiPanel, nextPlace(), L::kEmojiButtonSize, L::kOrderPanels + 1,
                             key, {})
                 .gameObject());
  }
  // Hidden once it is filled; the emoji button below switches it on and off.
  emojiPanel.SetActive(false);
  hub.EmojiButton =
      &MakeButton(rt, "EmojiButton", &root, L::kEmojiButton, L::kRoundButtonSize, L::kOrderPanels,
                  "", [&emojiPanel] { emojiPanel.SetActive(!emojiPanel.ActiveSelf()); });
  // The chat line: typed in the field, said by the local seat from the send button.
  GameObject& chatPanel = MakeObject(rt, "ChatPanel", &root, L::kChatPanel);
  // Create makes the field's own object under the panel, so its place, size and layer are set
  // afterwards instead of through MakeObject.
  auto& field = ui::InputField::Create(rt, "ChatMessageInputField", &chatPanel);
  field.gameObject().transform().LocalPosition(L::kChatInputField);
  field.size = L::kChatInputFieldSize;
  field.order = L::kOrderPanels + 1;
  field.characterLimit = L::kChatCharacterLimit;
  hub.ChatMessageInputField = &field;
  MakeButton(rt, "SendChatButton", &chatPanel, L::kChatSendButton, L::kChatSendButtonSize,
             L::kOrderPanels + 1, "", [&chatPanel, &field] {
               // SendChatMessage is given no text, so the field is cleared after the call, not
               // before. The field is emptied and the panel closed even when no match is there to
               // send to.
               if (GameManager::manager) GameManager::manager->SendChatMessage();
               field.text("");
               chatPanel.SetActive(false);
             });
  chatPanel.SetActive(false);
  hub.ChatButton = &WithPicture(
      MakeButton(rt, "ChatButton", &root, L::kChatButton, L::kRoundButtonSize, L::kOrderPanels, "",
                 [&chatPanel, &field] {
                   chatPanel.SetActive(!chatPanel.ActiveSelf());
                   // The state is read after the switch, so the field takes the typing focus when
                   // the panel opens and not when it closes.
                   if (chatPanel.ActiveSelf()) field.ActivateInputField();
                 }),
      table_assets::kChat);
  MakeKeyedButton(rt, "SettingsButton", &root, L::kSettingsButton, L::kSettingsButtonSize,
                  L::kOrderPanels, kSettingsKey, [&hub] {
                    // The settings menu is built further down, after this button. The callback
                    // reads the hub's field at the tap, so the order of building does not matter.
                    if (hub.SettingsMenu) hub.SettingsMenu->Open();
                  });

  // Each menu is built under the same root, which stays at the origin, so the layout's places are
  // canvas places.
  hub.SelectGameTypeDialogue = &BuildSelectGameTypeMenu(rt, &root);
  hub.SelectHokomTypeMenu = &BuildSelectHokomTypeMenu(rt, &root);
  hub.SelectDoubleMenu = &BuildSelectDoubleMenu(rt, &root);
  hub.SelectHokomOpenLockedMenu = &BuildSelectHokomOpenLockedMenu(rt, &root);
  hub.ScoreMenu = &BuildScoreMenu(rt, &root);
  hub.SettingsMenu = &BuildInGameMenu(rt, &root);
  // A seat's photo shows its player here.
  ProfileMenu& profile = BuildProfileMenu(rt, &root);
  hub.ProfileMenu = &profile;
  // The hub gets a function next to the menu pointer, so a seat can show a profile without knowing
  // the menu's type.
  hub.ShowProfileInProfileMenu = [&profile](PlayerProfilePtr p) { profile.PlayerProfile(p); };
  // The returned reference is not needed here: the runtime created the object, without a parent,
  // so it is not part of the hub's tree.
  BuildSoundManager(rt);
  return hub;
}
