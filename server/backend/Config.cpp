/*
 * Turns JSON text into a Config, or into an error message when something in it is wrong.
 * ParseConfig refuses unknown keys first, then overwrites the defaults of a fresh Config with the
 * keys that are present. The helper readers throw on a bad value, and the single catch in
 * ParseConfig turns that into the error text. The Config is returned only after the last check, so
 * a half-read one never gets out.
 */
#include "backend/Config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace backend {
namespace {

using nlohmann::json;

// A setting needs an entry here as well as a read in ParseConfig; without the entry, a file that
// uses the key is refused as unknown.
const std::set<std::string> kKnownKeys = {"admin_leagues",
                                          "coupons",
                                          "starting_money",
                                          "token_ttl_seconds",
                                          "vip_room_ttl_minutes",
                                          "max_body_bytes",
                                          "max_picture_bytes",
                                          "pictures_per_account",
                                          "password_ops",
                                          "password_mem_kib",
                                          "io_threads",
                                          "worker_threads",
                                          "password_threads",
                                          "max_picture_side",
                                          "login_failures_per_email",
                                          "login_failures_per_address",
                                          "login_window_seconds"};

template <typename T>
void ReadNumber(const json& j, const char* key, T& out, T minimum) {
  if (!j.contains(key)) return;
  const auto value = j.at(key).get<long long>();
  // Compared as signed long long before the cast, so -1 for a size_t setting is refused instead of
  // wrapping to a huge size.
  if (value < static_cast<long long>(minimum))
    throw std::invalid_argument(std::string(key) + " must be at least " + std::to_string(minimum));
  out = static_cast<T>(value);
}

AdminLeague ReadAdminLeague(const json& j) {
  AdminLeague league{j.at("title").get<std::string>(), j.at("code").get<std::string>(),
                     j.value("image", std::string()), j.value("start_date", std::string()),
                     j.value("end_date", std::string())};
  if (league.code.empty()) throw std::invalid_argument("an admin league needs a code");
  return league;
}

Coupon ReadCoupon(const json& j) {
  Coupon coupon{j.at("code").get<std::string>(), std::nullopt};
  if (coupon.code.empty()) throw std::invalid_argument("a coupon needs a code");
  if (j.contains("expires")) {
    coupon.expires = ParseDate(j.at("expires").get<std::string>());
    // An empty expires means the coupon never runs out, so an unreadable date has to stop the load
    // rather than leave the field empty.
    if (!coupon.expires) throw std::invalid_argument("coupon " + coupon.code + ": bad expires");
  }
  return coupon;
}

}  // namespace

ConfigResult ParseConfig(const std::string& text) {
  try {
    const json j = json::parse(text);
    if (!j.is_object()) return {std::nullopt, "the config must be a JSON object"};
    for (const auto& [key, value] : j.items())
      if (!kKnownKeys.count(key)) return {std::nullopt, "unknown config key: " + key};
    Config c;
    for (const auto& league : j.value("admin_leagues", json::array()))
      c.adminLeagues.push_back(ReadAdminLeague(league));
    for (const auto& coupon : j.value("coupons", json::array()))
      c.coupons.push_back(ReadCoupon(coupon));
    ReadNumber(j, "starting_money", c.startingMoney, 0);
    // T is spelled out where the setting is not an int, since the literal minimum would deduce int
    // and clash with the field's type.
    ReadNumber<std::int64_t>(j, "token_ttl_seconds", c.tokenTtlSeconds, 1);
    ReadNumber(j, "vip_room_ttl_minutes", c.vipRoomTtlMinutes, 1);
    ReadNumber<size_t>(j, "max_body_bytes", c.maxBodyBytes, 1024);
    ReadNumber<size_t>(j, "max_picture_bytes", c.maxPictureBytes, 1024);
    ReadNumber(j, "pictures_per_account", c.picturesPerAccount, 1);
    ReadNumber<unsigned long long>(j, "password_ops", c.passwordOps, 1);
    // 8 KiB is the least memory libsodium accepts for argon2id.
    ReadNumber<size_t>(j, "password_mem_kib", c.passwordMemKiB, 8);
    ReadNumber(j, "io_threads", c.ioThreads, 0);
    ReadNumber(j, "worker_threads", c.workerThreads, 0);
    ReadNumber(j, "password_threads", c.passwordThreads, 0);
    ReadNumber(j, "max_picture_side", c.maxPictureSide, 16);
    ReadNumber(j, "login_failures_per_email", c.loginFailuresPerEmail, 1);
    ReadNumber(j, "login_failures_per_address", c.loginFailuresPerAddress, 1);
    ReadNumber<std::int64_t>(j, "login_window_seconds", c.loginWindowSeconds, 1);
    return {c, {}};
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("bad config: ") + e.what()};
  }
}

ConfigResult LoadConfig(const std::string& path) {
  // An empty path gives the defaults, but an empty file does not: its text fails to parse as JSON
  // and comes back as an error.
  if (path.empty()) return {Config{}, {}};
  std::ifstream in(path);
  if (!in) return {std::nullopt, "cannot read config file " + path};
  std::stringstream text;
  text << in.rdbuf();
  return ParseConfig(text.str());
}

}  // namespace backend
