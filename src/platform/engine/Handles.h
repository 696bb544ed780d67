// Pictures and sounds as named handles: the logic compares them, only the SDL
// renderer turns them into pixels and samples.
#pragma once

#include <string>

namespace engine {

struct Sprite {
  std::string name;  // asset path below assets/, "" for none
  bool IsNone() const { return name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct AudioClip {
  std::string name;  // asset path below assets/, "" for none
  bool IsNone() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
