// Feeds arbitrary text to the shallow JSON reader at every depth it is used with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/helper/StringHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr int kDeepestLayer = 4;
  const int layer = data[0] % (kDeepestLayer + 1);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto members = Orvane::Helper::StringHelper::GetJson(text, layer, true);
  for (const auto& [key, value] : members)
    if (key.size() > text.size() || value.size() > text.size()) __builtin_trap();  // only cut out
  for (const auto& element : Orvane::Helper::StringHelper::GetJsonObjectsFromJsonArray(text))
    if (element.empty() || element.size() > text.size()) __builtin_trap();
  return 0;
}
