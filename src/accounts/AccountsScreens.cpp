// Builders of the profile, leaderboard and friends screens; objects carry the names of
// the fields that hold them, so scripts and tests find them by path.
#include <string>

#include "accounts/AccountsLayout.h"
#include "accounts/FriendsMenu.h"
#include "accounts/LeaderboardItem.h"
#include "accounts/LeaderboardMenu.h"
#include "accounts/ProfileMenu.h"
#include "accounts/ScreenParts.h"
#include "accounts/WinnerItem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/WidgetFactory.h"

namespace L = accounts_layout;
using engine::GameObject;
using engine::Runtime;
using engine::Vec2;
using namespace screen_parts;

namespace {

constexpr const char* kDefaultImage = ui::kPanelSprite;

template <typename M>
M& ScreenWithTitle(Runtime& rt, const std::string& name, GameObject* parent, int order,
                   const std::string& titleKey, GameObject*& panel) {
  M& menu = Menu::Build<M>(rt, name, parent);
  panel = menu.gameObject().Find(Menu::kPanelName);
  Backdrop(rt, panel, L::kScreenSize, order);
  if (!titleKey.empty())
    KeyedLabel(rt, "Title", panel, L::kTitle, L::kTitleSize, order + 1, titleKey).fontSize =
        L::kTitleFontSize;
  KeyedButton(rt, "CloseButton", panel, L::kCloseButton, L::kSmallButtonSize, order + 1, "Close",
              [&menu] { menu.Close(); });
  return menu;
}

// A caption and the text that shows its value, in one row.
ui::Text& Row(Runtime& rt, GameObject* parent, const std::string& name, const std::string& key,
              float captionX, float valueX, float y, Vec2 captionSize, Vec2 valueSize, int order) {
  KeyedLabel(rt, name + "_Caption", parent, {captionX, y}, captionSize, order, key);
  return Label(rt, name, parent, {valueX, y}, valueSize, order);
}

// The face of a row: photo, name and rate; the row's object opens the profile.
template <typename Item>
Item& ItemFace(Runtime& rt, GameObject& object, Vec2 photoAt, Vec2 photoSize, Vec2 nameAt,
               Vec2 nameSize, Vec2 rateAt, int order) {
  auto& item = object.AddComponent<Item>();
  item.PlayerPhoto_Image = &ui::MakeImage(rt, "PlayerPhoto_Image", &object, photoAt, photoSize,
                                          kDefaultPhoto, order + 1);
  item.Name_Text = &Label(rt, "Name_Text", &object, nameAt, nameSize, order + 1);
  item.Rate_Text = &Label(rt, "Rate_Text", &object, rateAt, L::kRowNumberSize, order + 1);
  return item;
}

LeaderboardItem& BuildListRow(Runtime& rt, GameObject& parent, int order) {
  GameObject& object = Place(rt, "LeaderboardItem", &parent, {});
  ui::Image& background =
      ui::MakeImage(rt, "Background", &object, {}, L::kRowSize, ui::kButtonSprite, order);
  auto& item =
      ItemFace<LeaderboardItem>(rt, object, {L::kRowPhotoX, 0}, L::kRowPhotoSize, {L::kRowNameX, 0},
                                L::kRowNameSize, {L::kRowRateX, 0}, order);
  item.Level_Text =
      &Label(rt, "Level_Text", &object, {L::kRowLevelX, 0}, L::kRowNumberSize, order + 1);
  item.Order_Text =
      &Label(rt, "Order_Text", &object, {L::kRowOrderX, 0}, L::kRowNumberSize, order + 1);
  auto& button = object.AddComponent<ui::Button>();
  button.size = L::kRowSize;
  button.order = order;
  background.raycastTarget = true;
  button.OnClick.Subscribe([&item] { item.OpenProfile(); });
  return item;
}

}  // namespace

ProfileMenu& BuildProfileMenu(Runtime& rt, GameObject* parent) {
  const int order = L::kOrderProfile, front = order + 1;
  GameObject* panel = nullptr;
  auto& menu = ScreenWithTitle<ProfileMenu>(rt, "ProfileMenu", parent, order, "", panel);
  menu.DefaultProfilePhoto = {kDefaultPhoto};
  menu.DefaultImagePhoto = {kDefaultImage};
  KeyedButton(rt, "ProfileTabButton", panel, L::kProfileTabButton, L::kButtonSize, front, "Profile",
              [&menu] { menu.OpenProfileTab(); });
  KeyedButton(rt, "StaticsTabButton", panel, L::kStaticsTabButton, L::kButtonSize, front,
              "Statistics", [&menu] { menu.OpenStaticsTab(); });

  GameObject& tab = Place(rt, "ProfileTab", panel, {});
  menu.ProfileTab = &tab;
  menu.ProfilePhoto =
      &ui::MakeImage(rt, "ProfilePhoto", &tab, L::kPhoto, L::kPhotoSize, kDefaultPhoto, front);
  menu.UserName_RTL = &Label(rt, "UserName_RTL", &tab, L::kName, L::kNameSize, front);
  menu.UserName_RTL->bold = true;
  auto& field = ui::InputField::Create(rt, "UserName_InputField", &tab);
  field.gameObject().transform().LocalPosition({L::kNameField.x, L::kNameField.y, 0});
  field.size = L::kNameSize;
  field.order = front;
  field.characterLimit = ProfileMenu::kNameCharacterLimit;
  for (ui::Text* text : {field.textComponent, field.placeholder}) {
    text->size = L::kNameSize;
    text->order = front + 1;
    text->rightToLeft = true;
  }
  auto& fieldBack = field.gameObject().AddComponent<ui::Image>();
  fieldBack.size = L::kNameSize;
  fieldBack.color = {0, 0, 0, 0.45f};
  fieldBack.order = front;
  field.gameObject().SetActive(false);
  menu.UserName_InputField = &field;
  menu.EditPlayerNameButton =
      &KeyedButton(rt, "EditPlayerNameButton", &tab, L::kEditNameButton, L::kButtonSize, front,
                   "Change name", [&menu] { menu.ChangePlayerName(); });
  menu.AddFriendButton = &KeyedButton(rt, "AddFriendButton", &tab, L::kFriendButton, L::kButtonSize,
                                      front, "Add friend", [&menu] { menu.AddFriend(); });
  menu.RemoveFriendButton =
      &KeyedButton(rt, "RemoveFriendButton", &tab, L::kFriendButton, L::kButtonSize, front,
                   "Remove friend", [&menu] { menu.RemoveFriend(); });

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
    menu.*c.value = &Row(rt, &tab, c.name, c.key, L::kCurrencyCaptionX, L::kCurrencyValueX, c.y,
                         L::kCaptionSize, L::kValueSize, front);
    ui::Button& shortcut =
        ui::MakeButton(rt, c.storeButton, &tab, {L::kStoreButtonX, c.y}, L::kStoreButtonSize, front,
                       "+", [&menu, open = c.open] { (menu.*open)(); });
    menu.*c.shortcut = &shortcut;
  }
  for (int i = 0; i < PlayerProfile::kImageSlots; ++i) {
    ui::Image& slot = ui::MakeImage(rt, "Image_" + std::to_string(i), &tab,
                                    {L::kImagesFirstX + L::kImagesGap * i, L::kImagesRow},
                                    L::kImageSize, kDefaultImage, front);
    slot.preserveAspect = true;
    Tappable(slot, {});  // the screen binds each slot to its upload when it starts
    menu.Images.push_back(&slot);
  }

  GameObject& stats = Place(rt, "StaticsTab", panel, {});
  menu.StaticsTab = &stats;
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
  float y = L::kStatsFirstRow;
  for (const Statistic& s : statistics) {
    menu.*s.value = &Row(rt, &stats, s.name, s.key, L::kStatsCaptionX, L::kStatsValueX, y,
                         L::kStatsCellSize, L::kStatsCellSize, front);
    y -= L::kStatsRowGap;
  }
  stats.SetActive(false);
  return menu;
}

LeaderboardMenu& BuildLeaderboardMenu(Runtime& rt, ProfileMenu* profileMenu, GameObject* parent) {
  const int order = L::kOrderLists;
  GameObject* panel = nullptr;
  auto& menu =
      ScreenWithTitle<LeaderboardMenu>(rt, "LeaderboardMenu", parent, order, "Leaderboard", panel);
  menu.ProfileMenu = profileMenu;
  for (int i = 0; i < L::kPodiumPlaces; ++i) {
    GameObject& place = Place(rt, "WinnerItem_" + std::to_string(i), panel, L::kPodium[i]);
    auto& item = ItemFace<WinnerItem>(
        rt, place, {}, L::kPodiumPhotoSize, {0, L::kPodiumNameBelow}, L::kPodiumNameSize,
        {L::kPodiumPhotoSize.x / 2, L::kPodiumPhotoSize.y / 2}, order);
    Label(rt, "Place", &place, {-L::kPodiumPhotoSize.x / 2, L::kPodiumPhotoSize.y / 2},
          L::kRowNumberSize, order + 2, std::to_string(i + 1))
        .bold = true;
    Tappable(*item.PlayerPhoto_Image, [&item] { item.OpenProfile(); });
    menu.WinnerItems.push_back(&item);
  }
  auto& list = ui::ScrollList::Create(rt, "LeaderboardItems", L::kListSize, panel);
  list.gameObject().transform().LocalPosition({L::kList.x, L::kList.y, 0});
  list.rowHeight = L::kRowHeight;
  list.order = order;
  for (int j = 0; j < L::kListRows; ++j) {
    LeaderboardItem& row = BuildListRow(rt, list.AddRow("Row"), order);
    row.Order_Text->text = std::to_string(L::kPodiumPlaces + j + 1);
    menu.LeaderboardItems.push_back(&row);
  }
  return menu;
}

FriendsMenu& BuildFriendsMenu(Runtime& rt, ProfileMenu* profileMenu, GameObject* parent) {
  const int order = L::kOrderLists;
  GameObject* panel = nullptr;
  auto& menu = ScreenWithTitle<FriendsMenu>(rt, "FriendsMenu", parent, order, "Friends", panel);
  menu.ProfileMenu = profileMenu;
  GameObject& none = Place(rt, "NoFriendsMenu", panel, {});
  KeyedLabel(rt, "NoFriendsText", &none, {}, L::kTitleSize, order + 1, "No friends yet");
  menu.NoFriendsMenu = &none;
  auto& list = ui::ScrollList::Create(rt, "FriendsScroll", L::kFriendsListSize, panel);
  list.gameObject().transform().LocalPosition({L::kFriendsList.x, L::kFriendsList.y, 0});
  list.rowHeight = L::kRowHeight;
  list.order = order;
  menu.FriendsScroll = &list;
  menu.FriendsContainer = list.Content();
  menu.FriendItemTemplate = [&rt, order](GameObject& row) -> LeaderboardItem& {
    return BuildListRow(rt, row, order);
  };
  menu.DisplayFriends(false);
  return menu;
}
