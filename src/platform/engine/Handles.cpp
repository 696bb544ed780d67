#include "platform/engine/Handles.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

namespace engine {
namespace {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Kept for the whole process (never freed, so a name outlives every static that holds one);
// a set's elements stay where they are as it grows.
struct Names {
  std::mutex mutex;
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};
Names& KeptNames() {
  static Names* names = new Names;
  return *names;
}

}  // namespace

AssetName::AssetName(std::string_view text) : text_(&None()) {
  if (text.empty()) return;
  Names& names = KeptNames();
  std::lock_guard lock(names.mutex);
  auto it = names.texts.find(text);
  if (it == names.texts.end()) it = names.texts.emplace(text).first;
  text_ = &*it;
}

const std::string& AssetName::None() {
  static const std::string* none = new std::string;
  return *none;
}

std::ostream& operator<<(std::ostream& out, AssetName name) {
  return out << name.str();
}

}  // namespace engine
