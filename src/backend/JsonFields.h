// Reading and writing record fields with nlohmann::json, for the records' .cpp files only
// (keeps the heavy header out of public ones). A key that is missing or null keeps the
// field's default; a value of the wrong type makes the whole record unreadable.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AdminLeagueInfo.h"
#include "backend/JoinLeagueData.h"
#include "backend/MapMarker.h"
#include "backend/PlayerProfile.h"
#include "backend/RoomInfo.h"

namespace backend_json {

// Ordered, so that written records keep their declaration order and logged answers theirs.
using json = nlohmann::ordered_json;

inline bool Read(const json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}
inline bool Read(const json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}
inline bool Read(const json& value, int64_t& out) {
  if (value.is_number_integer()) {
    out = value.get<int64_t>();
    return true;
  }
  return false;
}
inline bool Read(const json& value, int& out) {
  int64_t wide = 0;
  if (!Read(value, wide) || wide < std::numeric_limits<int>::min() ||
      wide > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(wide);
  return true;
}
inline bool Read(const json& value, float& out) {
  if (!value.is_number()) return false;
  out = value.get<float>();
  return true;
}
// Records; defined next to the code that owns each.
bool Read(const json& value, JoinLeagueData& out);
bool Read(const json& value, AdminLeagueInfo& out);
bool Read(const json& value, MapMarker& out);
bool Read(const json& value, RoomInfo& out);

// A profile object; defined with the profile's other JSON code.
std::optional<PlayerProfile> ProfileFromJson(const json& value);
inline bool Read(const json& value, PlayerProfilePtr& out) {
  auto profile = ProfileFromJson(value);
  if (!profile) return false;
  out = std::make_shared<PlayerProfile>(std::move(*profile));
  return true;
}

template <typename T>
bool Read(const json& value, std::vector<T>& out) {
  if (!value.is_array()) return false;
  std::vector<T> items;
  for (const auto& element : value) {
    T item{};
    if (!Read(element, item)) return false;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

// Reads object[key] into `out` when present; false only for a value of the wrong type.
template <typename T>
bool Field(const json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  return Read(*it, out);
}

// The text as a JSON object, or a discarded value when it is not one.
inline json ParseObject(const std::string& text) {
  json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_object()) return json(json::value_t::discarded);
  return parsed;
}

}  // namespace backend_json
