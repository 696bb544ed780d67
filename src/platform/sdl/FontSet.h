// The faces text is drawn with, found through fontconfig: Noto Sans for Latin
// script and digits, Noto Sans Arabic (or Noto Naskh Arabic) for Arabic, each
// regular and bold. A face is opened once per pixel size and kept.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace sdl {

enum class Script { Latin, Arabic };

// One face at one pixel size, ready for HarfBuzz and FreeType.
struct Face {
  FT_FaceRec_* ft = nullptr;
  hb_font_t* hb = nullptr;
  float ascent = 0;   // pixels above the baseline
  float descent = 0;  // pixels below it
};

class FontSet {
 public:
  // Looks the fonts up; returns nullptr (and logs why) when a script has no font.
  static std::unique_ptr<FontSet> LoadSystem();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  Face& Get(Script script, bool bold, int pixelSize);
  const std::string& File(Script script, bool bold) const;

 private:
  FontSet() = default;
  FT_LibraryRec_* library_ = nullptr;
  std::map<std::pair<Script, bool>, std::string> files_;
  std::map<std::tuple<Script, bool, int>, Face> faces_;
};

}  // namespace sdl
