// A shallow JSON reader that picks values out of backend responses without a
// record type for each. It scans characters and counts braces and brackets;
// it does not look inside string values, so commas, braces and brackets in
// strings count like any other (a value "a,b" reads as a).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace Orvane::Helper {

namespace detail {
// The record's own reader, `bool FromJson(const std::string&, T&)`, found by
// argument-dependent lookup.
template <typename T>
bool RecordFromJson(const std::string& text, T& out) {
  return FromJson(text, out);
}
}  // namespace detail

class StringHelper {
 public:
  // Keys and values of the objects at brace depth `objectLayer` (1: the
  // outermost object's members). Strings come without quotes, numbers and
  // literals as written, nested objects and arrays as their raw text. A text
  // whose keys repeat or outnumber its values is unreadable: the result is
  // empty and one line is logged. With `debug`, each pair is logged as key:value.
  static std::map<std::string, std::string> GetJson(const std::string& jsonText, int objectLayer,
                                                    bool debug = false);

  // The element texts of the first array in the text (strings without their
  // quotes); "[]" gives none.
  static std::vector<std::string> GetJsonObjectsFromJsonArray(const std::string& jsonText);

  // Each element of the first array read into a T, in order; an element that
  // does not read is left out with a log line.
  template <typename T>
  static std::vector<T> GetObjectsFormJsonArray(const std::string& jsonText) {
    std::vector<T> out;
    for (const auto& element : GetJsonObjectsFromJsonArray(jsonText)) {
      T item{};
      if (detail::RecordFromJson(element, item))
        out.push_back(std::move(item));
      else
        engine::Log::Write("StringHelper : unreadable array element " + element);
    }
    return out;
  }
};

}  // namespace Orvane::Helper
