/*
 * Keeps an account record's products, friends, VIP time and picture, and converts the record to
 * and from JSON. Products live twice, as comma-separated text and as an array;
 * GenerateProductsArray rebuilds the array from the text, and AddProduct brings both in line. The
 * own profile passes through LocalProfileStore, which calls ToJson and FromJson here and keeps the
 * credentials apart.
 */
#include "backend/PlayerProfile.h"

#include <algorithm>
#include <sstream>

#include "backend/BackendManager.h"
#include "backend/JsonFields.h"
#include "backend/LocalProfileStore.h"
#include "platform/engine/Clock.h"

using backend_json::Field;
using backend_json::json;

namespace {

constexpr char kProductSeparator = ',';
constexpr int64_t kTicksPerDay = engine::Clock::kTicksPerSecond * 60 * 60 * 24;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // std::getline reports no empty piece after a final separator, so it is added here: "a,b," gives
  // "a", "b" and "". Empty text gives no parts at all.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace

// Empty text leaves the array alone, so products known only from the array survive.
void PlayerProfile::GenerateProductsArray() {
  if (!products.empty()) productsArray = Split(products, kProductSeparator);
}

// Looks in productsArray only; a record that carries just the text needs GenerateProductsArray
// first.
bool PlayerProfile::HasProduct(Product product) const {
  const std::string name = ProductName(product);
  return std::find(productsArray.begin(), productsArray.end(), name) != productsArray.end();
}

// Rebuilding the array first keeps products that so far stand only in the text: with "A,B" and an
// empty array, adding C gives "A,B,C" and not "C". A product already owned is not added twice.
void PlayerProfile::AddProduct(Product product) {
  GenerateProductsArray();
  if (!HasProduct(product)) productsArray.push_back(ProductName(product));
  products = Join(productsArray, kProductSeparator);
}

bool PlayerProfile::HasFriend(int friendId) const {
  return std::find(friends_ids.begin(), friends_ids.end(), friendId) != friends_ids.end();
}

void PlayerProfile::AddFriend(int friendId) {
  if (!HasFriend(friendId)) friends_ids.push_back(friendId);
}

void PlayerProfile::RemoveFriend(int friendId) {
  auto it = std::find(friends_ids.begin(), friends_ids.end(), friendId);
  if (it != friends_ids.end()) friends_ids.erase(it);
}

// Replaces the whole list. Null entries are skipped, and ids are taken as they come, without
// AddFriend's check for duplicates.
void PlayerProfile::GenerateFriendsArray(const std::vector<PlayerProfilePtr>& friends) {
  friends_ids.clear();
  for (const auto& f : friends)
    if (f) friends_ids.push_back(f->id);
}

int PlayerProfile::GetVipRemainingDays() const {
  // Zero ticks mean no VIP time and must be caught before the subtraction, which would give a huge
  // negative day count. Otherwise 36 hours left give 1, and 12 hours before or after the expiry
  // both give 0.
  if (vipExpirayDateTicks == 0) return -1;
  // Integer division truncates toward zero, as whole days of a time span do.
  return static_cast<int>((vipExpirayDateTicks - engine::Clock::NowTicks()) / kTicksPerDay);
}

std::string PlayerProfile::VipExpirayDateString() const {
  const auto date = engine::Clock::DateFromTicks(vipExpirayDateTicks);
  return std::to_string(date.day) + "-" + std::to_string(date.month) + "-" +
         std::to_string(date.year);
}

// Fills gaps only: products and VIP time the record already has win over the stored ones.
void PlayerProfile::AddLocallySavedInfo() {
  const auto stored = LocalProfileStore::Load();
  if (!stored) return;
  if (productsArray.empty()) productsArray = stored->productsArray;
  if (vipExpirayDateTicks == 0) vipExpirayDateTicks = stored->vipExpirayDateTicks;
}

void PlayerProfile::SaveAdditionalData() {
  // Must come before the save, which overwrites the stored profile and with it the values to be
  // taken over.
  AddLocallySavedInfo();
  SaveLocalPlayerProfile();
}

void PlayerProfile::SaveLocalPlayerProfile() const {
  LocalProfileStore::Save(*this);
}

void PlayerProfile::DeleteLocalPlayerProfile() {
  LocalProfileStore::Delete();
}

PlayerProfilePtr PlayerProfile::LoadLocalPlayerProfile() {
  // The result is owned by a shared_ptr, which GetProfilePhoto needs to find the record again. A
  // guest is only returned, not stored.
  if (auto stored = LocalProfileStore::Load()) return std::make_shared<PlayerProfile>(*stored);
  auto guest = std::make_shared<PlayerProfile>();
  guest->money = kGuestMoney;
  guest->totalMoney = kGuestMoney;
  guest->name = "Guest";
  return guest;
}

void PlayerProfile::GetProfilePhoto(std::function<void(const engine::Sprite&)> onSuccess,
                                    std::function<void(const Error&)> onError,
                                    std::function<void()> onSpriteNotFound) {
  // A picture fetched earlier is answered at once, inside this call; a fetched one comes through
  // the callback below.
  if (!ProfilePhoto.IsNone()) {
    if (onSuccess) onSuccess(ProfilePhoto);
    return;
  }
  if (profile_photo_url.empty()) {
    if (onSpriteNotFound) onSpriteNotFound();
    return;
  }
  if (!BackendManager::S) {
    if (onError) onError(Error{{}, "The backend client is not running"});
    return;
  }
  // The record may be gone when the picture arrives; keep only what it owns weakly.
  BackendManager::S->GetImage(
      profile_photo_url,
      [self = weak_from_this(), onSuccess](engine::Sprite picture) {
        // A record that is gone, or was never owned by a shared_ptr, cannot be locked: the picture
        // still reaches onSuccess but is not cached.
        if (auto profile = self.lock()) profile->ProfilePhoto = picture;
        if (onSuccess) onSuccess(picture);
      },
      onError);
}

std::string PlayerProfile::ToJson(JsonForm form, int indent) const {
  // True for Stored and Logged, so only Full writes the real credentials.
  const bool secretsOut = form != JsonForm::Full;
  json j = json::object();
  // The json type keeps insertion order, so the order of these assignments is the order of the
  // keys in the text.
  j["id"] = id;
  j["name"] = name;
  j["email"] = email;
  if (form != JsonForm::Logged) {
    j["password"] = secretsOut ? std::string() : password;
    j["access_token"] = secretsOut ? std::string() : access_token;
  }
  j["created_at"] = created_at;
  j["lastLogin"] = lastLogin;
  j["money"] = money;
  j["jewelery"] = jewelery;
  j["totalMoney"] = totalMoney;
  j["vipExpirayDateTicks"] = vipExpirayDateTicks;
  j["vipExpirayDate"] = vipExpirayDate;
  j["fcm_token"] = fcm_token;
  j["league_points"] = league_points;
  j["winCount"] = winCount;
  j["loseCount"] = loseCount;
  j["withdrawCount"] = withdrawCount;
  j["products"] = products;
  j["productsArray"] = productsArray;
  j["friends_ids"] = friends_ids;
  j["profile_photo_url"] = profile_photo_url;
  j["images_urls"] = images_urls;
  // Text that is not UTF-8 is written with replacement characters instead of failing.
  return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::optional<PlayerProfile> PlayerProfile::FromJson(const std::string& text) {
  const json j = backend_json::ParseObject(text);
  if (j.is_discarded()) return std::nullopt;
  return backend_json::ProfileFromJson(j);
}

std::optional<PlayerProfile> backend_json::ProfileFromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  // Fields go into a local record and the && chain stops at the first value of a wrong type, so a
  // half-read profile never gets out. A "money" of null leaves 0, while a "money" of "12" as text
  // rejects the whole record.
  PlayerProfile p;
  const bool ok =
      Field(j, "id", p.id) && Field(j, "name", p.name) && Field(j, "email", p.email) &&
      Field(j, "password", p.password) && Field(j, "access_token", p.access_token) &&
      Field(j, "created_at", p.created_at) && Field(j, "lastLogin", p.lastLogin) &&
      Field(j, "money", p.money) && Field(j, "jewelery", p.jewelery) &&
      Field(j, "totalMoney", p.totalMoney) &&
      Field(j, "vipExpirayDateTicks", p.vipExpirayDateTicks) &&
      Field(j, "vipExpirayDate", p.vipExpirayDate) && Field(j, "fcm_token", p.fcm_token) &&
      Field(j, "league_points", p.league_points) && Field(j, "winCount", p.winCount) &&
      Field(j, "loseCount", p.loseCount) && Field(j, "withdrawCount", p.withdrawCount) &&
      Field(j, "products", p.products) && Field(j, "productsArray", p.productsArray) &&
      Field(j, "friends_ids", p.friends_ids) &&
      Field(j, "profile_photo_url", p.profile_photo_url) && Field(j, "images_urls", p.images_urls);
  if (!ok) return std::nullopt;
  return p;
}
