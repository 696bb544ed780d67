/*
 * Finds one font file for each script and weight when the set is loaded, and opens a face from
 * those files only when a size is first asked for. LoadSystem fills the file table and starts the
 * FreeType library, and Get depends on both. The set owns its faces and the library, and stops
 * fontconfig when it is destroyed.
 */
#include "platform/sdl/FontSet.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <vector>

#include "platform/engine/Log.h"

namespace sdl {
namespace {

constexpr float kFixed = 64.0f;  // FreeType's 26.6 fixed point

// The file of the first family that fontconfig has under its own name.
std::string FindFile(const std::vector<const char*>& families, bool bold) {
  for (const char* family : families) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* matchedFamily = nullptr;
    FcChar8* path = nullptr;
    // FcFontMatch returns the closest font it has, whatever its family, so the name is compared
    // with the one asked for; without that, a missing Arabic family would yield some other font's
    // file. The path belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(matchedFamily)) == family &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    if (!file.empty()) return file;
  }
  return {};
}

}  // namespace

std::unique_ptr<FontSet> FontSet::LoadSystem() {
  if (!FcInit()) {
    engine::Log::Write("fonts: fontconfig did not start");
    return nullptr;
  }
  const std::vector<const char*> latin = {"Noto Sans", "DejaVu Sans"};
  const std::vector<const char*> arabic = {"Noto Sans Arabic", "Noto Naskh Arabic",
                                           "Noto Sans Arabic UI"};
  std::unique_ptr<FontSet> set(new FontSet);
  for (bool bold : {false, true}) {
    set->files_[{Script::Latin, bold}] = FindFile(latin, bold);
    set->files_[{Script::Arabic, bold}] = FindFile(arabic, bold);
  }
  for (auto& [key, file] : set->files_) {
    if (file.empty()) {
      engine::Log::Write(std::string("fonts: no ") +
                         (key.first == Script::Arabic ? "Arabic" : "Latin") +
                         " font found (install fonts-noto-core)");
      return nullptr;
    }
  }
  if (FT_Init_FreeType(&set->library_) != 0) {
    engine::Log::Write("fonts: FreeType did not start");
    return nullptr;
  }
  return set;
}

FontSet::~FontSet() {
  // The HarfBuzz font holds a reference to its FreeType face, and the library must outlive the
  // faces. library_ is still null when LoadSystem gave up before starting FreeType.
  for (auto& [key, face] : faces_) {
    hb_font_destroy(face.hb);
    FT_Done_Face(face.ft);
  }
  if (library_) FT_Done_FreeType(library_);
  FcFini();
}

const std::string& FontSet::File(Script script, bool bold) const {
  return files_.at({script, bold});
}

Face& FontSet::Get(Script script, bool bold, int pixelSize) {
  const auto key = std::make_tuple(script, bold, pixelSize);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  Face face;
  if (FT_New_Face(library_, File(script, bold).c_str(), 0, &face.ft) != 0) {
    // The file was there a moment ago; fall back to the regular Latin face.
    engine::Log::Write("fonts: cannot open " + File(script, bold));
    // Regular Latin ends this recursion, so a failure there cannot loop.
    if (script != Script::Latin || bold) return Get(Script::Latin, false, pixelSize);
    return faces_.emplace(key, Face{}).first->second;  // draws nothing
  }
  FT_Set_Pixel_Sizes(face.ft, 0, pixelSize);
  face.hb = hb_ft_font_create_referenced(face.ft);
  // The metrics are in 64ths of a pixel and the descender is negative below the baseline: 1216 and
  // -320 give an ascent of 19 and a descent of 5.
  face.ascent = face.ft->size->metrics.ascender / kFixed;
  face.descent = -face.ft->size->metrics.descender / kFixed;
  return faces_.emplace(key, face).first->second;
}

}  // namespace sdl
