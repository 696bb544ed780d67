// The names the match gives its seats (the person's, and the computer's by place) and
// the translation key under which the screen shows each: the seats keep these names,
// what a person reads follows the interface's language.
#pragma once

#include <string_view>

namespace seat_names {

inline constexpr const char* kLocal = "اللاعب";
inline constexpr const char* kNext = "كمبيوتر 1";
inline constexpr const char* kOpposite = "كمبيوتر 2";
inline constexpr const char* kPrevious = "كمبيوتر 3";

// The translation key of a default seat name, or "" for any other name.
inline std::string_view DisplayKey(std::string_view name) {
  struct Entry {
    const char* name;
    const char* key;
  };
  constexpr Entry kKeys[] = {{kLocal, "Seat Player"},
                             {kNext, "Seat Computer 1"},
                             {kOpposite, "Seat Computer 2"},
                             {kPrevious, "Seat Computer 3"}};
  for (const Entry& e : kKeys)
    if (name == e.name) return e.key;
  return {};
}

}  // namespace seat_names
