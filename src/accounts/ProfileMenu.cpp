/*
 * Draws the player held in _playerProfile and sends name, friend and picture changes to the
 * backend. Setting a profile or opening the screen runs UpdateUI, which fills the texts and
 * pictures and decides which buttons show; with no profile it draws a guest. What is offered
 * depends on comparing the shown profile with the session profile kept in Bundle. Backend answers
 * come later, so callbacks that touch the screen go through WhileAlive, and those that set
 * pictures also check that the same profile is still shown.
 */
#include "accounts/ProfileMenu.h"

#include <cstdio>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "economy/StoreMenu.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kGuestName = "Guest";
constexpr const char* kChangeNameKey = "Change name";
constexpr const char* kSaveNameKey = "Save";
constexpr const char* kEmptyNameKey = "The name can not be empty";

// Null when there is no Bundle, so callers test the result before they read from it.
PlayerProfilePtr SessionProfile() {
  return Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
}

// Falls back to the key itself when there is no localization manager or the translation is empty,
// so a message still has readable text.
std::string Translated(const std::string& key) {
  const std::string text =
      LocalizationManager::current ? LocalizationManager::current->getLocalizedText(key) : "";
  return text.empty() ? key : text;
}

void ShowError(const std::string& message) {
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(message, 3);
}

void Show(ui::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void SetText(ui::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// Only spaces and tabs count as blank. An empty string is blank too, because the search finds
// nothing in it.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

void ProfileMenu::Start() {
  Menu::Start();
  // A guest is given no profile here, so the screen keeps its guest form until someone sets one.
  if (Bundle::S && !Bundle::S->IsGuest()) PlayerProfile(SessionProfile());
  // The index is captured by value, so a tap uploads to the slot it was made on. Empty slots and
  // pictures without a Button component get no handler.
  for (int i = 0; i < static_cast<int>(Images.size()); ++i)
    if (auto* slot = Images[i] ? Images[i]->gameObject().GetComponent<ui::Button>() : nullptr)
      slot->OnClick.Subscribe([this, i] { UploadImage(i); });
}

void ProfileMenu::PlayerProfile(PlayerProfilePtr profile) {
  // Stored before the redraw, because UpdateUI takes no argument and reads this field.
  _playerProfile = std::move(profile);
  UpdateUI();
}

void ProfileMenu::OnMenuOpened() {
  UpdateUI();
  if (StoreMenu && StoreMenu->IsOpen()) StoreMenu->Close();
  OpenProfileTab();
}

void ProfileMenu::OpenProfileTab() {
  if (ProfileTab) ProfileTab->SetActive(true);
  if (StaticsTab) StaticsTab->SetActive(false);
}

void ProfileMenu::OpenStaticsTab() {
  if (ProfileTab) ProfileTab->SetActive(false);
  if (StaticsTab) StaticsTab->SetActive(true);
}

std::string ProfileMenu::RateText(int count, int games) {
  // No games played yet is no rate at all, shown as none won and none lost.
  if (games <= 0) return "0%";
  // The casts come before the division: with integers, 1 win in 4 games would give 0, while this
  // gives 0.25 and then "25%". The format also drops trailing zeros.
  const float rate = static_cast<float>(count) / static_cast<float>(games) * 100;
  char text[32];
  std::snprintf(text, sizeof text, "%.7g%%", static_cast<double>(rate));
  return text;
}

// Compares ids and not pointers, so a separately loaded copy of the session's profile still counts
// as the own one. False when either profile is absent.
bool ProfileMenu::ShowsOwnProfile() const {
  PlayerProfilePtr session = SessionProfile();
  return session && _playerProfile && session->id == _playerProfile->id;
}

void ProfileMenu::UpdateUI() {
  const PlayerProfilePtr& p = _playerProfile;
  if (p) {
    SetText(UserName_RTL, p->name);
    SetPlayerImages();
    SetText(MoneyAmount_TMP, std::to_string(p->money));
    SetText(JeweleryAmount_TMP, std::to_string(p->jewelery));
    // Zero remaining days still shows as VIP; only a negative number does not.
    SetText(VIP_TMP, p->GetVipRemainingDays() >= 0 ? "VIP" : "NOT VIP");
    SetText(RegisteredFrom_RTL, p->created_at);
    SetText(LastLogin_RTL, p->lastLogin);
    SetText(TotalMoney_RTL, std::to_string(p->totalMoney));
    // Both rates share this divisor, so they complement each other: 3 wins and 1 loss give 4
    // games, 75% and 25%.
    const int games = p->winCount + p->loseCount;
    SetText(WinRate_RTL, RateText(p->winCount, games));
    SetText(LoseRate_RTL, RateText(p->loseCount, games));
  } else {
    SetText(UserName_RTL, kGuestName);
    if (ProfilePhoto) ProfilePhoto->sprite = DefaultProfilePhoto;
    for (ui::Image* slot : Images)
      if (slot) slot->sprite = DefaultImagePhoto;
    SetText(MoneyAmount_TMP, "0");
    SetText(JeweleryAmount_TMP, "0");
    SetText(VIP_TMP, "NOT VIP");
    SetText(RegisteredFrom_RTL, "");
  }

  const bool own = ShowsOwnProfile();
  // Without a store OpenStore returns at once, so the shortcuts are hidden even on the own
  // profile.
  const bool shortcuts = own && StoreMenu;
  for (ui::Button* b : {MoneyStoreButton, JewleryStoreButton, VipStoreButton}) Show(b, shortcuts);
  ShowFriendControls();

  // The rename control belongs to the own profile and works for owners of the name change.
  if (EditPlayerNameButton) {
    Show(EditPlayerNameButton, own);
    // A true own already proves that the session profile is not null, so the product check is
    // reached only with a profile behind it.
    EditPlayerNameButton->interactable = own && SessionProfile()->HasProduct(Product::ChangeName);
  }
  // A name field left open on the own profile is put away once another player or a guest is shown.
  if (!own) ShowNameField(false);
}

void ProfileMenu::ShowFriendControls() {
  PlayerProfilePtr session = SessionProfile();
  // With either profile absent there is no friendship to look up, so the state falls back to not a
  // friend with the add button showing.
  if (!session || !_playerProfile) {
    IsFriend = false;
    Show(AddFriendButton, true);
    Show(RemoveFriendButton, false);
    return;
  }
  IsFriend = session->HasFriend(_playerProfile->id);
  const bool own = session->id == _playerProfile->id;
  // On the own profile both buttons are hidden; on another player's exactly one of them shows.
  Show(AddFriendButton, !own && !IsFriend);
  Show(RemoveFriendButton, !own && IsFriend);
}

void ProfileMenu::Download(const std::string& url, PlayerProfilePtr profile,
                           std::function<void(const engine::Sprite&)> show,
                           std::function<void(const std::string&)> failed) {
  // The failure is reported before returning, so a caller still gets to put its default picture in
  // place.
  if (!BackendManager::S) return failed("no backend");
  // The answer may come after the screen is gone or shows someone else.
  BackendManager::S->GetImage(
      url,
      WhileAlive(*this,
                 [profile, show](ProfileMenu& menu, engine::Sprite s) {
                   // This compares pointers, so an answer is also dropped when the same player has
                   // since been set again as a new profile object.
                   if (menu._playerProfile == profile) show(s);
                 }),
      WhileAlive(*this, [profile, failed](ProfileMenu& menu, const Error& error) {
        if (menu._playerProfile == profile) failed(error.message);
      }));
}

// Picks the source of a picture in a fixed order: a sprite already in the profile, then a download
// if there is an address, then the default. The default is also what a failed download leaves.
void ProfileMenu::SetPlayerImages() {
  PlayerProfilePtr p = _playerProfile;
  if (!p) return;
  if (ProfilePhoto) {
    if (!p->ProfilePhoto.IsNone()) {
      ProfilePhoto->sprite = p->ProfilePhoto;
    } else if (p->profile_photo_url.empty()) {
      ProfilePhoto->sprite = DefaultProfilePhoto;
    } else {
      // The callbacks hold the bare widget pointer. That relies on Download, which runs them
      // either at once or later only while this menu is alive and still shows this profile.
      ui::Image* photo = ProfilePhoto;
      Download(
          p->profile_photo_url, p, [photo](const engine::Sprite& s) { photo->sprite = s; },
          [this, photo](const std::string& message) {
            engine::Log::Write(message);
            photo->sprite = DefaultProfilePhoto;
          });
    }
  }
  // The last three slots carry the pictures.
  const int slots = static_cast<int>(Images.size());
  // Starts so that at most kImageSlots slots at the end are filled; with 4 slots and 3 pictures i
  // would run from 1 to 3, and with fewer slots than pictures it starts at 0. The same i indexes
  // the profile's lists, without an offset.
  for (int i = std::max(0, slots - PlayerProfile::kImageSlots); i < slots; ++i) {
    ui::Image* slot = Images[i];
    if (!slot) continue;
    // The profile's two lists may be shorter than the slots, so the bound is tested before the
    // element is read.
    const bool cached = i < static_cast<int>(p->Images.size()) && !p->Images[i].IsNone();
    const bool listed = i < static_cast<int>(p->images_urls.size()) && !p->images_urls[i].empty();
    if (cached) {
      slot->sprite = p->Images[i];
    } else if (listed) {
      Download(
          p->images_urls[i], p, [slot](const engine::Sprite& s) { slot->sprite = s; },
          [this, slot, i](const std::string& message) {
            engine::Log::Write("images " + std::to_string(i) + " : Error >>> " + message);
            slot->sprite = DefaultImagePhoto;
          });
    } else {
      slot->sprite = DefaultImagePhoto;
    }
  }
}

// Shared by the three shortcuts. This screen closes before the store opens, and OnMenuOpened does
// the reverse, so opening one puts the other away.
void ProfileMenu::OpenStore(int tab) {
  if (!StoreMenu) return;
  StoreMenu->CurrentTabIndex(tab);
  Close();
  StoreMenu->Open();
}

void ProfileMenu::OpenMeonyStore() {
  OpenStore(::StoreMenu::kMoneyTab);
}
void ProfileMenu::OpenJewelryStore() {
  OpenStore(::StoreMenu::kJewelryTab);
}
void ProfileMenu::Open_VIP_Store() {
  OpenStore(::StoreMenu::kVipTab);
}

// The field's visibility is also the rename state: ChangePlayerName reads it to tell the opening
// press from the saving one. The button label is switched here too, so it stays in step with the
// field.
void ProfileMenu::ShowNameField(bool shown) {
  if (!UserName_InputField) return;
  UserName_InputField->gameObject().SetActive(shown);
  if (shown) {
    // Filled without notifying, so putting in the current name does not count as typing by the
    // user.
    UserName_InputField->SetTextWithoutNotify(_playerProfile ? _playerProfile->name : "");
    UserName_InputField->ActivateInputField();
  }
  if (auto* label = EditPlayerNameButton
                        ? EditPlayerNameButton->gameObject()
                              .GetComponentInChildren<Orvane::Localization::LocalizedTMP>()
                        : nullptr)
    label->setKey(shown ? kSaveNameKey : kChangeNameKey);
}

void ProfileMenu::ChangePlayerName() {
  PlayerProfilePtr session = SessionProfile();
  // UpdateUI puts the same conditions on the button; repeating them here keeps them in force
  // whoever calls this method.
  if (!session || !ShowsOwnProfile() || !session->HasProduct(Product::ChangeName)) return;
  if (!UserName_InputField) return;
  if (!UserName_InputField->gameObject().ActiveSelf()) {
    ShowNameField(true);
    return;
  }
  const std::string name = UserName_InputField->text();
  // The backend refuses an empty name, and every later update would carry it.
  if (IsBlank(name)) return ShowError(Translated(kEmptyNameKey));
  // The name goes on the session profile first, because that object is what the update request is
  // given.
  session->name = name;
  if (!BackendManager::S) return;
  BackendManager::S->UpdatePlayerProfile(session->access_token, session,
                                         WhileAlive(*this,
                                                    [name](ProfileMenu& menu) {
                                                      SetText(menu.UserName_RTL, name);
                                                      menu.ShowNameField(false);
                                                    }),
                                         [](const Error& error) { ShowError(error.message); });
}

void ProfileMenu::AddFriend() {
  ChangeFriendship(true);
}

void ProfileMenu::RemoveFriend() {
  ChangeFriendship(false);
}

void ProfileMenu::ChangeFriendship(bool add) {
  PlayerProfilePtr session = SessionProfile();
  if (!_playerProfile || !session || !BackendManager::S) return;
  // The two buttons swap only once the backend confirms. A failure is written to the log and
  // leaves them as they were.
  auto done = WhileAlive(*this, [add](ProfileMenu& menu) {
    Show(menu.AddFriendButton, !add);
    Show(menu.RemoveFriendButton, add);
  });
  auto failed = [add](const Error& error) {
    engine::Log::Write((add ? "AddFriend" : "RemoveFriend") + std::string(" >>> ERROR >> ") +
                       error.message);
  };
  if (add)
    BackendManager::S->AddFriend(session->access_token, _playerProfile->id, done, failed);
  else
    BackendManager::S->RemoveFriend(session->access_token, _playerProfile->id, done, failed);
}

// A slot is free when its index lies past the end of the address list: with 2 addresses, slots 0
// and 1 are taken and slot 2 is free. With no profile or no addresses, any index passes, so
// UploadImage checks the range itself.
bool ProfileMenu::UploadAvailable(int imageIndex) const {
  return !_playerProfile || _playerProfile->images_urls.empty() ||
         imageIndex >= static_cast<int>(_playerProfile->images_urls.size());
}

void ProfileMenu::UploadImage(int imageIndex) {
  // The upload joins the session's own account, so it only fills the own profile's slots,
  // and a slot that already shows an uploaded picture keeps it.
  PlayerProfilePtr profile = _playerProfile;
  PlayerProfilePtr session = SessionProfile();
  // The order matters: the ownership test proves both profiles are present, and the range tests
  // come before the element is read, so a negative or too large index ends here.
  if (!ShowsOwnProfile() || !UploadAvailable(imageIndex) || imageIndex < 0 ||
      imageIndex >= static_cast<int>(profile->Images.size()) ||
      !profile->Images[imageIndex].IsNone())
    return;
  gallery::PickerTexts texts{
      Translated("Choose a picture"), Translated("Or type the path of a picture"),
      Translated("Open picture"), Translated("Cancel"), Translated("No pictures found")};
  // The slot shows the picture once the server has it, if the screen still shows the profile.
  auto uploaded =
      [show = WhileAlive(*this,
                         [profile, imageIndex](ProfileMenu& menu, const engine::Sprite& sprite) {
                           if (menu._playerProfile == profile &&
                               imageIndex < static_cast<int>(menu.Images.size()))
                             menu.Images[imageIndex]->sprite = sprite;
                         }),
       profile, imageIndex](const engine::Sprite& sprite) {
        // The profile keeps the sprite even if the screen has gone meanwhile; only the drawing
        // goes through the guarded callback. A later redraw then finds it in the profile and needs
        // no download.
        profile->Images[imageIndex] = sprite;
        show(sprite);
      };
  gallery::GalleryPicker::Get(gameObject().runtime())
      .PickImage(
          kMaxPictureSize, texts,
          [uploaded, token = session->access_token](gallery::PickedPicture picture) {
            // Tested here and not before the picker opens, because the person may take any time to
            // choose and the backend is needed only now.
            if (!BackendManager::S) return;
            // The token was copied when the picker opened, so the upload belongs to the session
            // that asked for it. The sprite travels along and is shown only after the server
            // accepts the file.
            BackendManager::S->UploadFile(
                token, picture.png, [uploaded, sprite = picture.sprite] { uploaded(sprite); },
                [](const Error& error) {
                  ShowError("Can not upload the image to the server !\n" + error.message);
                });
          },
          [](const std::string& error) {
            ShowError("Can not pick the image fronm Gallery !\n" + error);
          });
}
