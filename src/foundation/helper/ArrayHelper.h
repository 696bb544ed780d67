// Utilities over arrays (any sized range: std::vector, std::array, C arrays).
#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

class ArrayHelper {
 public:
  template <typename T>
  using Stringifier = std::function<std::string(const T&)>;

  template <typename Array, typename T>
  static bool Contains(const Array& array, const T& item) {
    for (const auto& element : array)
      if (element == item) return true;
    return false;
  }

  // stringifier(element) of each element, the separator between consecutive
  // ones; "" for an empty array.
  template <typename Array,
            typename T = std::decay_t<decltype(*std::begin(std::declval<Array&>()))>>
  static std::string Stringify(const Array& array,
                               const std::type_identity_t<Stringifier<T>>& stringifier,
                               const std::string& arrayItemsSeparator) {
    std::string out;
    bool first = true;
    for (const auto& element : array) {
      if (!first) out += arrayItemsSeparator;
      out += stringifier(element);
      first = false;
    }
    return out;
  }
};
