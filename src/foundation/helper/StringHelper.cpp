/*
 * Splits JSON text into pieces of text without building a tree. Both public functions walk the
 * characters once, counting open braces and brackets to tell separators of the wanted level from
 * nested ones, and cut the pieces out by index. Clean then strips each piece, so a quoted "5" and
 * a bare 5 come out the same, and a nested object or array stays as raw JSON that can be parsed in
 * turn.
 */
#include "foundation/helper/StringHelper.h"

#include <string_view>

namespace Orvane::Helper {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

// White space trimmed at both ends, then every quote removed from both ends.
std::string Clean(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return "";
  text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
  // Runs after the trimming, so white space inside the quotes is kept. Text made only of quotes
  // gives an empty string.
  const auto open = text.find_first_not_of('"');
  if (open == std::string_view::npos) return "";
  return std::string(text.substr(open, text.find_last_not_of('"') - open + 1));
}

}  // namespace

// Returns the elements of the outermost array as text. For [{"a":1},{"b":2}] the comma at brace
// depth 0 and bracket depth 1 ends the first element and the final bracket ends the second; commas
// inside an object or a nested array are passed over.
std::vector<std::string> StringHelper::GetJsonObjectsFromJsonArray(const std::string& jsonText) {
  std::vector<std::string> out;
  int braceDepth = 0, bracketDepth = 0;
  size_t elementStart = 0;
  for (size_t i = 0; i < jsonText.size(); ++i) {
    const char c = jsonText[i];
    if (c == '{') ++braceDepth;
    if (c == '[') {
      if (bracketDepth == 0) {
        elementStart = i + 1;
        bracketDepth = 1;
      } else {
        ++bracketDepth;
        continue;  // a nested array's opening bracket never ends an element
      }
    }
    if (braceDepth == 0 && bracketDepth == 1 && (c == ',' || c == ']')) {
      std::string element =
          Clean(std::string_view(jsonText).substr(elementStart, i - elementStart));
      // Drops what Clean reduces to nothing, so "[]" yields an empty list.
      if (!element.empty()) out.push_back(std::move(element));
      elementStart = i + 1;
    }
    // Closing characters are counted after the check above, so the array's own closing bracket is
    // still seen at depth 1 and can end the last element.
    if (c == ']') --bracketDepth;
    if (c == '}') --braceDepth;
  }
  return out;
}

// Collects the key and value pairs found at brace depth `objectLayer`, where 1 is the outermost
// object. For {"a":1,"b":{"c":2}} layer 1 gives a = 1 and b = {"c":2}, while layer 2 gives c = 2.
// Objects lying at the same depth share one result, so a key they have in common counts as a
// repeat.
std::map<std::string, std::string> StringHelper::GetJson(const std::string& jsonText,
                                                         int objectLayer, bool debug) {
  // Marks that no key or value is open; 0 would not do, as it is a valid index.
  constexpr long kClosed = -1;
  std::vector<std::string> keys, values;
  int braceDepth = 0, bracketDepth = 0;
  long keyStart = kClosed, valueStart = kClosed;
  for (size_t i = 0; i < jsonText.size(); ++i) {
    const char c = jsonText[i];
    if (c == '{') ++braceDepth;
    if (braceDepth == objectLayer) {
      // While a value is open its quotes are ignored, so only the quotes around a key toggle
      // keyStart.
      if (c == '"' && valueStart == kClosed) {
        if (keyStart == kClosed) {
          keyStart = static_cast<long>(i);
        } else {
          keys.push_back(Clean(std::string_view(jsonText).substr(keyStart, i - keyStart + 1)));
          keyStart = kClosed;
        }
      }
      if (c == ':') valueStart = static_cast<long>(i) + 1;
      if (c == '[') ++bracketDepth;
      // A comma inside an array does not end the value, because bracketDepth is then above 0. The
      // closing brace ends the object's last value, and is still seen at this layer since the
      // depth drops only afterwards.
      if (bracketDepth == 0 && (c == ',' || c == '}') && valueStart != kClosed) {
        values.push_back(Clean(std::string_view(jsonText).substr(valueStart, i - valueStart)));
        valueStart = kClosed;
      }
      if (c == ']') --bracketDepth;
    }
    if (c == '}') --braceDepth;
  }

  std::map<std::string, std::string> result;
  // A value is stored only at its comma or closing brace, so text cut off as in {"a":1 leaves one
  // key and no value, and the result is empty.
  if (keys.size() > values.size()) {
    engine::Log::Write("StringHelper : unreadable JSON, " + std::to_string(keys.size()) +
                       " keys but " + std::to_string(values.size()) + " values");
    return {};
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    // One repeated key discards the whole map, not just the second pair.
    if (!result.emplace(keys[i], values[i]).second) {
      engine::Log::Write("StringHelper : unreadable JSON, the key \"" + keys[i] + "\" repeats");
      return {};
    }
    if (debug) engine::Log::Write(keys[i] + ":" + values[i]);
  }
  return result;
}

}  // namespace Orvane::Helper
