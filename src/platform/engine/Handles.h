// Pictures and sounds as named handles: the logic compares them, only the SDL
// renderer turns them into pixels and samples.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

// An asset path kept once for the process: copying or comparing one is a pointer's work
// (the table swaps every card's face and back all the time). It reads as a std::string.
class AssetName {
 public:
  AssetName() : text_(&None()) {}
  AssetName(std::string_view text);
  AssetName(const std::string& text) : AssetName(std::string_view(text)) {}
  AssetName(const char* text) : AssetName(std::string_view(text)) {}

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }
  bool empty() const { return text_->empty(); }

  // The same path is the same kept text.
  friend bool operator==(AssetName a, AssetName b) { return a.text_ == b.text_; }
  friend bool operator==(AssetName a, const std::string& b) { return *a.text_ == b; }
  friend bool operator==(AssetName a, const char* b) { return *a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& out, AssetName name);

 private:
  static const std::string& None();
  const std::string* text_;
};

struct Sprite {
  AssetName name;  // asset path below assets/, "" for none
  bool IsNone() const { return name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct AudioClip {
  std::string name;  // asset path below assets/, "" for none
  bool IsNone() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
