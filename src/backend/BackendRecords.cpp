// JSON readers of the records only the backend exchanges.
#include "backend/JsonFields.h"

namespace backend_json {

// Reads into a local record and moves it to out only when all fields succeed, so a refused value
// leaves out untouched. The readers below keep the same rule.
bool Read(const json& v, JoinLeagueData& out) {
  if (!v.is_object()) return false;
  JoinLeagueData r;
  if (!Field(v, "room_code", r.room_code) || !Field(v, "league_started", r.league_started))
    return false;
  out = std::move(r);
  return true;
}

bool Read(const json& v, AdminLeagueInfo& out) {
  if (!v.is_object()) return false;
  AdminLeagueInfo r;
  if (!Field(v, "title", r.title) || !Field(v, "code", r.code) || !Field(v, "image", r.image) ||
      !Field(v, "start_date", r.start_date) || !Field(v, "end_date", r.end_date))
    return false;
  out = std::move(r);
  return true;
}

bool Read(const json& v, MapMarker& out) {
  if (!v.is_object()) return false;
  MapMarker r;
  // One unreadable coordinate refuses the marker, so no half-read position gets out.
  if (!Field(v, "x", r.x) || !Field(v, "y", r.y) || !Field(v, "label", r.label)) return false;
  out = std::move(r);
  return true;
}

bool Read(const json& v, RoomInfo& out) {
  if (!v.is_object()) return false;
  RoomInfo r;
  if (!Field(v, "room_code", r.room_code) || !Field(v, "prize_amount", r.prize_amount) ||
      !Field(v, "tax", r.tax) || !Field(v, "card_cover", r.card_cover) ||
      !Field(v, "table_cover", r.table_cover) ||
      !Field(v, "player_profiles_json", r.player_profiles_json))
    return false;
  // Runs after all fields have been read, so no work goes into a refused room. The list's pointers
  // must not be null; an empty list is accepted.
  for (auto& p : r.player_profiles_json) p->GenerateProductsArray();
  out = std::move(r);
  return true;
}

}  // namespace backend_json
