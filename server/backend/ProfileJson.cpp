/*
 * Turns accounts into JSON in layers: the public form is the base, the owner's form adds the
 * private fields on top of it, and the list form applies the public one to each account.
 */
#include "backend/ProfileJson.h"

#include <nlohmann/json.hpp>

namespace backend {

// The picture URLs keep upload order, so the last one, the newest upload, doubles as
// profile_photo_url. An account without pictures gets an empty string there, and one without a VIP
// expiry gets an empty vipExpirayDate.
nlohmann::json PublicProfileJson(const Account& a, const PictureStore& pictures) {
  nlohmann::json urls = nlohmann::json::array();
  for (const auto& name : a.pictures) urls.push_back(pictures.Url(name));
  return {
      {"id", a.id},
      {"name", a.name},
      {"created_at", FormatIsoUtc(a.createdAt)},
      {"lastLogin", FormatIsoUtc(a.lastLogin)},
      {"money", a.money},
      {"jewelery", a.jewelery},
      {"totalMoney", a.totalMoney},
      {"vipExpirayDate", a.vipExpiry ? FormatIsoLocal(*a.vipExpiry) : std::string()},
      {"league_points", a.leaguePoints},
      {"winCount", a.winCount},
      {"loseCount", a.loseCount},
      {"withdrawCount", a.withdrawCount},
      {"products", a.products},
      {"profile_photo_url", urls.empty() ? std::string() : urls.back().get<std::string>()},
      {"images_urls", urls},
  };
}

nlohmann::json OwnProfileJson(const Account& a, const PictureStore& pictures) {
  nlohmann::json profile = PublicProfileJson(a, pictures);
  profile["email"] = a.email;
  profile["fcm_token"] = a.fcmToken;
  profile["friends_ids"] = a.friendsIds;
  return profile;
}

nlohmann::json PublicProfilesJson(const std::vector<Account>& accounts,
                                  const PictureStore& pictures) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& a : accounts) list.push_back(PublicProfileJson(a, pictures));
  return list;
}

}  // namespace backend
