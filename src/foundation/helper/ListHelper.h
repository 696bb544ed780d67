// Utilities over lists (std::vector). Records are turned into JSON through the
// free function `std::string ToJson(const T&)` that each record type provides.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace Orvane::Helper {

namespace detail {
// Outside the class, so that the record's own ToJson is found by
// argument-dependent lookup rather than hidden by ListHelper::ToJson.
template <typename T>
std::string RecordJson(const T& item) {
  return ToJson(item);
}
}  // namespace detail

class ListHelper {
 public:
  template <typename T>
  using Stringifier = std::function<std::string(const T&)>;

  // Swaps each of the first `shuffleCount` positions (all of them when it is
  // negative) with a position picked uniformly from the whole list. This is
  // not Fisher-Yates; the scratch card deals with exactly this procedure.
  // A count above the list's size visits each position once.
  template <typename T>
  static void Shuffle(std::vector<T>& list, int shuffleCount) {
    const int count = static_cast<int>(list.size());
    if (shuffleCount < 0 || shuffleCount > count) shuffleCount = count;
    for (int index = 0; index < shuffleCount; ++index) {
      const int j = engine::Random::Range(0, count);
      std::swap(list[index], list[j]);
    }
  }

  // Removes from `list` every element equal to some element of `removedList`.
  template <typename T>
  static void RemoveAll(std::vector<T>& list, const std::vector<T>& removedList) {
    std::erase_if(list, [&](const T& item) {
      return std::find(removedList.begin(), removedList.end(), item) != removedList.end();
    });
  }

  // "[" + the JSON object of each element joined with ", " + "]".
  template <typename T>
  static std::string ToJson(const std::vector<T>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out += ", ";
      out += detail::RecordJson(list[i]);
    }
    return out + "]";
  }

  // stringifier(element) of each element, the separator between consecutive ones.
  template <typename T>
  static std::string Stringify(const std::vector<T>& list,
                               const std::type_identity_t<Stringifier<T>>& stringifier,
                               const std::string& listItemsSeparator) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out += listItemsSeparator;
      out += stringifier(list[i]);
    }
    return out;
  }
};

}  // namespace Orvane::Helper
