// The account record. Its JSON form uses the field names as keys, in declaration order;
// readers ignore unknown keys and keep defaults for missing ones. `ProfilePhoto` and
// `Images` are run-time caches and never stored or exchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/Product.h"
#include "platform/engine/Handles.h"

struct Error;

class PlayerProfile : public std::enable_shared_from_this<PlayerProfile> {
 public:
  // Picture slots of the profile screen.
  static constexpr int kImageSlots = 3;
  static constexpr int kGuestMoney = 4000;

  int id = 0;
  std::string name;
  std::string email;
  std::string password;
  std::string access_token;
  std::string created_at;
  std::string lastLogin;
  int money = 0;
  int jewelery = 0;
  int totalMoney = 0;
  int64_t vipExpirayDateTicks = 0;
  std::string vipExpirayDate;
  std::string fcm_token;
  int league_points = 0;
  int winCount = 0;
  int loseCount = 0;
  int withdrawCount = 0;
  std::string products;
  std::vector<std::string> productsArray;
  std::vector<int> friends_ids;
  std::string profile_photo_url;
  std::vector<std::string> images_urls;
  engine::Sprite ProfilePhoto;
  std::vector<engine::Sprite> Images = std::vector<engine::Sprite>(kImageSlots);

  void GenerateProductsArray();
  bool HasProduct(Product product) const;
  void AddProduct(Product product);

  bool HasFriend(int id) const;
  void AddFriend(int friendId);
  void RemoveFriend(int friendId);
  void GenerateFriendsArray(const std::vector<std::shared_ptr<PlayerProfile>>& friends);

  // Whole days until the VIP expiry, truncated toward zero; -1 when never VIP.
  int GetVipRemainingDays() const;
  // day-month-year without leading zeros ("5-3-2025").
  std::string VipExpirayDateString() const;

  // Takes products and VIP time from the stored own profile where this one has none.
  void AddLocallySavedInfo();
  // AddLocallySavedInfo, then stores this record as the own profile.
  void SaveAdditionalData();
  // The stored own profile, or a new guest.
  static std::shared_ptr<PlayerProfile> LoadLocalPlayerProfile();
  // Stores this record as the own profile as it is (credentials go to the credential store).
  void SaveLocalPlayerProfile() const;
  // Deletes the stored own profile and its credentials.
  static void DeleteLocalPlayerProfile();

  void GetProfilePhoto(std::function<void(const engine::Sprite&)> onSuccess,
                       std::function<void(const Error&)> onError,
                       std::function<void()> onSpriteNotFound);

  // Full: every field. Stored: password and access_token written empty (they live in the
  // credential store). Logged: those two left out.
  enum class JsonForm { Full, Stored, Logged };
  // indent < 0 gives one line.
  std::string ToJson(JsonForm form = JsonForm::Full, int indent = -1) const;
  // Nothing for text that is not a JSON object or has a value of the wrong type.
  static std::optional<PlayerProfile> FromJson(const std::string& text);
};

using PlayerProfilePtr = std::shared_ptr<PlayerProfile>;
