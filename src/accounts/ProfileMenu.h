// The profile screen: one player's name, photo, three more pictures, currencies, VIP
// state and statistics, in two tabs. On the own profile it offers the store shortcuts
// and, to owners of ChangeName, the name change; on the own profile empty picture slots
// take an upload; on another player's profile it adds or removes that player as a friend.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/PlayerProfile.h"
#include "foundation/ui/Menu.h"
#include "platform/engine/Handles.h"

namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui

class StoreMenu;

class ProfileMenu : public Menu {
 public:
  // Pictures are scaled down to this many pixels before they are uploaded.
  static constexpr int kMaxPictureSize = 512;
  // The longest name the backend accepts.
  static constexpr int kNameCharacterLimit = 40;

  engine::GameObject* ProfileTab = nullptr;
  engine::GameObject* StaticsTab = nullptr;
  ui::Text* UserName_RTL = nullptr;
  ui::InputField* UserName_InputField = nullptr;
  ui::Image* ProfilePhoto = nullptr;
  engine::Sprite DefaultProfilePhoto;
  engine::Sprite DefaultImagePhoto;
  std::vector<ui::Image*> Images;
  ui::Text* MoneyAmount_TMP = nullptr;
  ui::Text* JeweleryAmount_TMP = nullptr;
  ui::Text* VIP_TMP = nullptr;
  ui::Text* RegisteredFrom_RTL = nullptr;
  ui::Text* LastLogin_RTL = nullptr;
  ui::Text* TotalMoney_RTL = nullptr;
  ui::Text* WinRate_RTL = nullptr;
  ui::Text* LoseRate_RTL = nullptr;
  ui::Text* PlayDuration_RTL = nullptr;
  ui::Button* EditPlayerNameButton = nullptr;
  // The store screen, or none where the scene has no store.
  ::StoreMenu* StoreMenu = nullptr;
  ui::Button* MoneyStoreButton = nullptr;
  ui::Button* JewleryStoreButton = nullptr;
  ui::Button* VipStoreButton = nullptr;
  ui::Button* AddFriendButton = nullptr;
  ui::Button* RemoveFriendButton = nullptr;
  bool IsFriend = false;

  PlayerProfilePtr PlayerProfile() const { return _playerProfile; }
  // Shows `profile` (none: the guest screen) and redraws.
  void PlayerProfile(PlayerProfilePtr profile);

  void OpenProfileTab();
  void OpenStaticsTab();
  void UpdateUI();
  void SetPlayerImages();
  void OpenMeonyStore();
  void OpenJewelryStore();
  void Open_VIP_Store();
  // First press opens the name field; the next one sends the typed name.
  void ChangePlayerName();
  void AddFriend();
  void RemoveFriend();
  void UploadImage(int imageIndex);
  bool UploadAvailable(int imageIndex) const;

  // "66.66667%": count / games × 100 in seven significant digits; "0%" without games.
  static std::string RateText(int count, int games);

 protected:
  void Start() override;
  // Redraws, closes the store and shows the profile tab whenever the screen opens.
  void OnMenuOpened() override;

 private:
  bool ShowsOwnProfile() const;
  void OpenStore(int tab);
  void ShowFriendControls();
  void ChangeFriendship(bool add);
  void ShowNameField(bool shown);
  // Calls `show` with a downloaded picture while `profile` is still the one shown.
  void Download(const std::string& url, PlayerProfilePtr profile,
                std::function<void(const engine::Sprite&)> show,
                std::function<void(const std::string&)> failed);

  PlayerProfilePtr _playerProfile;
};

// The screen, its two tabs and every widget, hidden, under `parent`.
ProfileMenu& BuildProfileMenu(engine::Runtime& runtime, engine::GameObject* parent = nullptr);
