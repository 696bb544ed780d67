// Builders of the profile, leaderboard and friends screens; objects carry the names of
// the fields that hold them, so scripts and tests find them by path.
#include <string>

#include "accounts/AccountsLayout.h"
#include "accounts/FriendsMenu.h"
#include "accounts/LeaderboardItem.h"
#include "accounts/LeaderboardMenu.h"
#include "accounts/ProfileMenu.h"
#include "accounts/WinnerItem.h"
#include "foundation/localization/RightToLeftLayout.h"
#include "foundation/ui/ScreenKit.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollList.h"

namespace L = accounts_layout;
using engine::GameObject;
using engine::Runtime;
using engine::Vec2;
using engine::Vec3;
using Orvane::Localization::RightToLeftLayout;

namespace {

constexpr const char* kDefaultPhoto = "ui/table/default_photo.png";
constexpr const char* kDefaultImage = kit::kPanelSprite;
// Under the panel's see-through picture, so the screen behind does not show through.
constexpr engine::Color kScreenColour{0.06f, 0.19f, 0.13f, 1};
// Taken off the whole width and height, not off each side: the 1500 x 960 screen gets a shade of
// 1450 x 910, which leaves 25 units free on every side.
constexpr float kScreenInset = 50;
constexpr engine::Color kRowColour{1, 1, 1, 0.08f};

// A panel with its title; the widgets go under the returned content.
template <typename M>
M& Screen(Runtime& rt, const std::string& name, GameObject* parent, int order,
          const std::string& titleKey, GameObject*& content) {
  M& menu = kit::Panel<M>(rt, name, parent, L::kScreenSize, order);
  // Goes back through the reference parameter, because the return value is already the menu;
  // callers use it as the parent of their widgets.
  content = &kit::Content(menu);
  content->AddComponent<RightToLeftLayout>();
  // One layer below the panel's picture, so the profile screen (70) has its shade at 69 and the
  // lists (60) have theirs at 59. Titles and widgets go above, from order + 1.
  kit::Fill(rt, "Shade", content, {},
            {L::kScreenSize.x - kScreenInset, L::kScreenSize.y - kScreenInset}, kScreenColour,
            order - 1);
  // The profile screen passes an empty key: its two tab buttons stand at y 410, where the title
  // would be.
  if (!titleKey.empty())
    kit::KeyedLabel(rt, "Title", content, L::kTitle, L::kTitleSize, titleKey, order + 1,
                    L::kTitleFontSize);
  return menu;
}

// A text of outside data (a name, a date), shaped right to left when it is Arabic.
ui::Text& Value(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at, Vec2 size,
                int order) {
  ui::Text& text = kit::Label(rt, name, parent, at, size, "", order);
  text.rightToLeft = true;
  return text;
}

// A caption and the text that shows its value, in one row.
ui::Text& Row(Runtime& rt, GameObject* parent, const std::string& name, const std::string& key,
              float captionX, float valueX, float y, Vec2 captionSize, Vec2 valueSize, int order) {
  // The caption takes the suffix so that the plain name belongs to the value alone: "VIP_TMP"
  // finds the amount, "VIP_TMP_Caption" its label.
  kit::KeyedLabel(rt, name + "_Caption", parent, {captionX, y}, captionSize, key, order);
  return Value(rt, name, parent, {valueX, y}, valueSize, order);
}

// Turns a picture into a button of the same size and layer. Both are copied at the time of the
// call, so a picture resized later needs its button resized too. An empty onClick is allowed and
// leaves the button without a handler.
ui::Button& Tappable(ui::Image& picture, std::function<void()> onClick) {
  picture.raycastTarget = true;
  auto& button = picture.gameObject().AddComponent<ui::Button>();
  button.size = picture.size;
  button.order = picture.order;
  if (onClick) button.OnClick.Subscribe(std::move(onClick));
  return button;
}

// A list row: the whole row is the button that opens its player's profile.
LeaderboardItem& BuildListRow(Runtime& rt, GameObject& parent, int order) {
  // Builds one row for both the leaderboard and the friend list. The texts start empty and the
  // photo with the default picture; whoever owns the list gives the item its profile and its
  // ProfileMenu afterwards.
  GameObject& object = kit::Object(rt, "LeaderboardItem", &parent);
  object.AddComponent<RightToLeftLayout>();
  ui::Image& background = kit::Fill(rt, "Background", &object, {}, L::kRowSize, kRowColour, order);
  auto& item = object.AddComponent<LeaderboardItem>();
  // The widgets sit one layer above the row's background, which would otherwise compete with them
  // at the same order.
  item.PlayerPhoto_Image = &kit::Picture(rt, "PlayerPhoto_Image", &object, {L::kRowPhotoX, 0},
                                         L::kRowPhotoSize, kDefaultPhoto, order + 1);
  item.Name_Text = &Value(rt, "Name_Text", &object, {L::kRowNameX, 0}, L::kRowNameSize, order + 1);
  item.Rate_Text =
      &kit::Label(rt, "Rate_Text", &object, {L::kRowRateX, 0}, L::kRowNumberSize, "", order + 1);
  item.Level_Text =
      &kit::Label(rt, "Level_Text", &object, {L::kRowLevelX, 0}, L::kRowNumberSize, "", order + 1);
  // The leaderboard writes its number here once, while building; the friend list leaves it empty.
  item.Order_Text =
      &kit::Label(rt, "Order_Text", &object, {L::kRowOrderX, 0}, L::kRowNumberSize, "", order + 1);
  auto& button = object.AddComponent<ui::Button>();
  button.size = L::kRowSize;
  button.order = order;
  background.raycastTarget = true;
  // The reference to the item stays valid for the handler because the item and the button are
  // components of the same object.
  button.OnClick.Subscribe([&item] { item.OpenProfile(); });
  return item;
}

ui::ScrollList& List(Runtime& rt, const std::string& name, GameObject* parent, Vec3 at, Vec2 size,
                     int order) {
  auto& list = ui::ScrollList::Create(rt, name, size, parent);
  list.gameObject().transform().LocalPosition(at);
  // Has to match the height in kRowSize, also 90. At that height the friend list's 720 units hold
  // 8 rows, and the leaderboard's 400 hold a little over 4, so its ten rows need scrolling.
  list.rowHeight = L::kRowHeight;
  list.order = order;
  return list;
}

}  // namespace

ProfileMenu& BuildProfileMenu(Runtime& rt, GameObject* parent) {
  // Builds both tabs at once and stores each widget in the menu's field for it, so the menu can
  // fill them later. The click handlers keep a reference to the menu, whose panel holds the
  // buttons.
  const int order = L::kOrderProfile, front = order + 1;
  GameObject* panel = nullptr;
  auto& menu = Screen<ProfileMenu>(rt, "ProfileMenu", parent, order, "", panel);
  menu.DefaultProfilePhoto = {kDefaultPhoto};
  menu.DefaultImagePhoto = {kDefaultImage};
  kit::Button(rt, "ProfileTabButton", panel, L::kProfileTabButton, L::kButtonSize, "Profile", front,
              [&menu] { menu.OpenProfileTab(); });
  kit::Button(rt, "StaticsTabButton", panel, L::kStaticsTabButton, L::kButtonSize, "Statistics",
              front, [&menu] { menu.OpenStaticsTab(); });

  GameObject& tab = kit::Object(rt, "ProfileTab", panel);
  tab.AddComponent<RightToLeftLayout>();
  menu.ProfileTab = &tab;
  menu.ProfilePhoto =
      &kit::Picture(rt, "ProfilePhoto", &tab, L::kPhoto, L::kPhotoSize, kDefaultPhoto, front);
  menu.ProfilePhoto->preserveAspect = true;
  menu.UserName_RTL = &Value(rt, "UserName_RTL", &tab, L::kName, L::kNameSize, front);
  menu.UserName_RTL->bold = true;
  auto& field =
      kit::Input(rt, "UserName_InputField", &tab, L::kNameField, L::kNameSize, "Name", front);
  // Taken from the menu's own constant, so the field and the menu cannot disagree on the length of
  // a name.
  field.characterLimit = ProfileMenu::kNameCharacterLimit;
  // Set by hand because this text comes with the input field and not from Value, which does it for
  // the others.
  field.textComponent->rightToLeft = true;
  // Starts hidden, so the screen first shows the name only as text.
  field.gameObject().SetActive(false);
  menu.UserName_InputField = &field;
  menu.EditPlayerNameButton =
      &kit::Button(rt, "EditPlayerNameButton", &tab, L::kEditNameButton, L::kButtonSize,
                   "Change name", front, [&menu] { menu.ChangePlayerName(); });
  // Add and remove share one position, kFriendButton, so only one of them should be active at a
  // time. Nothing here chooses between them; that depends on whose profile the menu shows.
  menu.AddFriendButton = &kit::Button(rt, "AddFriendButton", &tab, L::kFriendButton, L::kButtonSize,
                                      "Add friend", front, [&menu] { menu.AddFriend(); });
  menu.RemoveFriendButton =
      &kit::Button(rt, "RemoveFriendButton", &tab, L::kFriendButton, L::kButtonSize,
                   "Remove friend", front, [&menu] { menu.RemoveFriend(); });

  // One row of the currency block. The pointers to members let a single loop fill three different
  // fields of the menu and bind three different methods; a new currency needs one more entry here
  // and its row position in the layout.
  struct Currency {
    const char* name;
    const char* key;
    float y;
    ui::Text* ProfileMenu::*value;
    const char* storeButton;
    ui::Button* ProfileMenu::*shortcut;
    void (ProfileMenu::*open)();
  };
  const Currency currencies[] = {
      {"MoneyAmount_TMP", "Money", L::kMoneyRow, &ProfileMenu::MoneyAmount_TMP, "MoneyStoreButton",
       &ProfileMenu::MoneyStoreButton, &ProfileMenu::OpenMeonyStore},
      {"JeweleryAmount_TMP", "Jewelry", L::kJewelryRow, &ProfileMenu::JeweleryAmount_TMP,
       "JewleryStoreButton", &ProfileMenu::JewleryStoreButton, &ProfileMenu::OpenJewelryStore},
      {"VIP_TMP", "VIP", L::kVipRow, &ProfileMenu::VIP_TMP, "VipStoreButton",
       &ProfileMenu::VipStoreButton, &ProfileMenu::Open_VIP_Store}};
  for (const Currency& c : currencies) {
    // Reads as menu.*(c.value), since the dot binds tighter than the pointer to member: the entry
    // names the field, and the menu supplies the object.
    menu.*c.value = &Row(rt, &tab, c.name, c.key, L::kCurrencyCaptionX, L::kCurrencyValueX, c.y,
                         L::kCaptionSize, L::kValueSize, front);
    // The method pointer is copied into the handler because the table is local to this function
    // and gone by the time of a click.
    menu.*c.shortcut =
        &kit::TextButton(rt, c.storeButton, &tab, {L::kStoreButtonX, c.y}, L::kStoreButtonSize, "+",
                         front, [&menu, open = c.open] { (menu.*open)(); });
  }
  for (int i = 0; i < PlayerProfile::kImageSlots; ++i) {
    // Slot i is centred at x = 20 + 250 * i, so slot 1 stands at 270. With pictures 220 wide, 30
    // units stay free between neighbours.
    ui::Image& slot = kit::Picture(rt, "Image_" + std::to_string(i), &tab,
                                   {L::kImagesFirstX + L::kImagesGap * i, L::kImagesRow},
                                   L::kImageSize, kDefaultImage, front);
    slot.preserveAspect = true;
    Tappable(slot, {});  // the screen binds each slot to its upload when it starts
    // Added in slot order, so the index in Images equals the number in the object's name.
    menu.Images.push_back(&slot);
  }

  GameObject& stats = kit::Object(rt, "StaticsTab", panel);
  stats.AddComponent<RightToLeftLayout>();
  menu.StaticsTab = &stats;
  // Same scheme as the currencies, without a shortcut button: the field named here receives the
  // text that shows the value.
  struct Statistic {
    const char* name;
    const char* key;
    ui::Text* ProfileMenu::*value;
  };
  const Statistic statistics[] = {
      {"RegisteredFrom_RTL", "Registered", &ProfileMenu::RegisteredFrom_RTL},
      {"LastLogin_RTL", "Last login", &ProfileMenu::LastLogin_RTL},
      {"TotalMoney_RTL", "Total money", &ProfileMenu::TotalMoney_RTL},
      {"WinRate_RTL", "Win rate", &ProfileMenu::WinRate_RTL},
      {"LoseRate_RTL", "Loss rate", &ProfileMenu::LoseRate_RTL}};
  // Each row lies 110 units below the one before, so the five stand at 250, 140, 30, -80 and -190.
  // A sixth would come at -300.
  float y = L::kStatsFirstRow;
  for (const Statistic& s : statistics) {
    menu.*s.value = &Row(rt, &stats, s.name, s.key, L::kStatsCaptionX, L::kStatsValueX, y,
                         L::kStatsCellSize, L::kStatsCellSize, front);
    y -= L::kStatsRowGap;
  }
  // Both tabs occupy the same panel, so only one may show; the screen starts on the profile tab.
  stats.SetActive(false);
  return menu;
}

LeaderboardMenu& BuildLeaderboardMenu(Runtime& rt, ProfileMenu* profileMenu, GameObject* parent) {
  // Creates every place and row up front and hides them; filling the ranking later only assigns
  // profiles and switches objects on, and builds nothing.
  const int order = L::kOrderLists;
  GameObject* panel = nullptr;
  auto& menu = Screen<LeaderboardMenu>(rt, "LeaderboardMenu", parent, order, "Leaderboard", panel);
  menu.ProfileMenu = profileMenu;
  for (int i = 0; i < L::kPodiumPlaces; ++i) {
    // The index is the rank: place 0 stands in the middle and highest at y 280, place 1 to the
    // left at 240, place 2 to the right at 220.
    GameObject& place = kit::Object(rt, "WinnerItem_" + std::to_string(i), panel, L::kPodium[i]);
    place.AddComponent<RightToLeftLayout>();
    auto& item = place.AddComponent<WinnerItem>();
    // The photo is the place's button; the name under it belongs to it.
    item.PlayerPhoto_Image = &kit::Picture(rt, "PlayerPhoto_Image", &place, {}, L::kPodiumPhotoSize,
                                           kDefaultPhoto, order + 1);
    Tappable(*item.PlayerPhoto_Image, [&item] { item.OpenProfile(); });
    // Placed relative to the photo, its parent. The photo is 170 high and ends at -85; a name 60
    // high centred at -115 begins exactly there.
    item.Name_Text = &Value(rt, "Name_Text", &item.PlayerPhoto_Image->gameObject(),
                            {0, L::kPodiumNameBelow}, L::kPodiumNameSize, order + 1);
    // Centred on the photo's upper right corner, (85, 85); the place number below takes the upper
    // left one, (-85, 85).
    item.Rate_Text =
        &kit::Label(rt, "Rate_Text", &place, {L::kPodiumPhotoSize.x / 2, L::kPodiumPhotoSize.y / 2},
                    L::kRowNumberSize, "", order + 1);
    // No field keeps this text, because a place's number never changes whichever player stands on
    // it. It lies one layer above the photo.
    kit::Label(rt, "Place", &place, {-L::kPodiumPhotoSize.x / 2, L::kPodiumPhotoSize.y / 2},
               L::kRowNumberSize, std::to_string(i + 1), order + 2)
        .bold = true;
    menu.WinnerItems.push_back(&item);
    place.SetActive(false);  // until the server names its player
  }
  auto& list = List(rt, "LeaderboardItems", panel, L::kList, L::kListSize, order);
  for (int j = 0; j < L::kListRows; ++j) {
    LeaderboardItem& row = BuildListRow(rt, list.AddRow("Row"), order);
    // The count goes on after the podium: row 0 shows 4 and row 9 shows 13. It is written only
    // here, since Fill uses the UpdateUI overload that leaves the number alone.
    row.Order_Text->text = std::to_string(L::kPodiumPlaces + j + 1);
    row.gameObject().SetActive(false);
    menu.LeaderboardItems.push_back(&row);
  }
  return menu;
}

FriendsMenu& BuildFriendsMenu(Runtime& rt, ProfileMenu* profileMenu, GameObject* parent) {
  const int order = L::kOrderLists;
  GameObject* panel = nullptr;
  auto& menu = Screen<FriendsMenu>(rt, "FriendsMenu", parent, order, "Friends", panel);
  menu.ProfileMenu = profileMenu;
  GameObject& none = kit::Object(rt, "NoFriendsMenu", panel);
  kit::KeyedLabel(rt, "NoFriendsText", &none, {}, L::kTitleSize, "No friends yet", order + 1);
  menu.NoFriendsMenu = &none;
  auto& list = List(rt, "FriendsScroll", panel, L::kFriendsList, L::kFriendsListSize, order);
  menu.FriendsScroll = &list;
  menu.FriendsContainer = list.Content();
  // Called later, once per friend, so it copies the local order; the runtime is kept by reference
  // and must outlive the menu.
  menu.FriendItemTemplate = [&rt, order](GameObject& row) -> LeaderboardItem& {
    return BuildListRow(rt, row, order);
  };
  // Must come after the two fields are set, since DisplayFriends skips whichever is null. The
  // screen thus starts on its empty state.
  menu.DisplayFriends(false);
  return menu;
}
