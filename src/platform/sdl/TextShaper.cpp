/*
 * Decodes a line to code points, lets FriBidi assign each one an embedding level, and cuts the
 * text into runs of equal level and script. The runs are then put into visual order and shaped one
 * after another by HarfBuzz, with a single pen moving from left to right across them. Indices stay
 * in logical order throughout; only the list of runs is reordered. The glyphs returned point at
 * faces owned by the FontSet, which must therefore outlive the result.
 */
#include "platform/sdl/TextShaper.h"

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>

namespace sdl {
namespace {

// An advance of 640 units is thus 10 pixels.
constexpr float kFixed = 64.0f;  // HarfBuzz positions from hb-ft are 26.6
constexpr uint32_t kReplacement = 0xFFFD;

bool IsArabic(uint32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

// Spaces and punctuation take the script of the text around them.
bool IsNeutral(FriBidiCharType type) {
  // Combining marks are neither strong nor numbers, so they count as neutral and stay in the run
  // of the letter before them.
  return !FRIBIDI_IS_STRONG(type) && !FRIBIDI_IS_NUMBER(type);
}

struct Run {
  int start = 0, length = 0;
  int level = 0;
  Script script = Script::Latin;
};

// Levels and types must hold one entry per code point. The runs come back in logical order,
// without gaps, and are never empty.
std::vector<Run> SplitRuns(const std::vector<uint32_t>& text,
                           const std::vector<FriBidiCharType>& types,
                           const std::vector<FriBidiLevel>& levels, const Face& arabic) {
  const int n = static_cast<int>(text.size());
  std::vector<Script> scripts(n, Script::Latin);
  // Neutrals follow the previous strong script; leading neutrals the first one.
  int firstStrong = -1;
  for (int i = 0; i < n; ++i) {
    // For "(" before an Arabic letter, the bracket starts as Latin and is changed to Arabic once
    // firstStrong is known to be 1.
    if (IsNeutral(types[i])) {
      if (i > 0) scripts[i] = scripts[i - 1];
      continue;
    }
    // Digits get here too, since numbers are not neutral: ASCII digits become Latin, and digits
    // inside the Arabic blocks stay Arabic.
    scripts[i] = IsArabic(text[i]) ? Script::Arabic : Script::Latin;
    if (firstStrong < 0) firstStrong = i;
  }
  // With neutrals alone firstStrong is still -1, the loop does nothing and the text stays Latin.
  for (int i = 0; i < firstStrong; ++i) scripts[i] = scripts[firstStrong];
  // Punctuation the Arabic face lacks (dashes, symbols) comes from the Latin one.
  for (int i = 0; i < n; ++i)
    if (scripts[i] == Script::Arabic && !IsArabic(text[i]) &&
        (!arabic.ft || FT_Get_Char_Index(arabic.ft, text[i]) == 0))
      scripts[i] = Script::Latin;

  std::vector<Run> runs;
  for (int i = 0; i < n; ++i) {
    // A change of either level or script starts a new run, because a run is shaped with one
    // direction and one face.
    if (runs.empty() || runs.back().level != levels[i] || runs.back().script != scripts[i])
      runs.push_back({i, 0, levels[i], scripts[i]});
    ++runs.back().length;
  }
  return runs;
}

// Rule L2 of the bidi algorithm on whole runs: from the highest level down to the
// lowest odd one, reverse every stretch of runs at that level or above.
void ReorderRuns(std::vector<Run>& runs) {
  if (runs.empty()) return;
  // If no level is odd, minOdd stays at 1000 and the loop below does not run, leaving
  // left-to-right text as it is.
  int maxLevel = 0, minOdd = 1000;
  for (auto& r : runs) {
    maxLevel = std::max(maxLevel, r.level);
    if (r.level % 2) minOdd = std::min(minOdd, r.level);
  }
  // Levels 0, 1, 2, 1 for runs A B C D: level 2 reverses C alone, then level 1 reverses B C D,
  // giving A D C B.
  for (int level = maxLevel; level >= minOdd && level > 0; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= level) ++j;
      std::reverse(runs.begin() + i, runs.begin() + j);
      i = j;
    }
  }
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xE  ? 2
                : (b >> 3) == 0x1E ? 3
                                   : -1;
    // A sequence cut off by the end of the string also lands here, which keeps the reads of s[i +
    // k] in bounds.
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for C3 A9 it is 0x1F, leaving 3, and (3 << 6) | 0x29
    // gives U+00E9.
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(ok ? c : kReplacement);
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

ShapedLine ShapeLine(FontSet& fonts, std::string_view utf8, int pixelSize, bool bold,
                     bool rightToLeft) {
  ShapedLine line;
  std::vector<uint32_t> text = DecodeUtf8(utf8);
  const int n = static_cast<int>(text.size());
  // Taking the larger metrics of both scripts keeps the line height the same whatever the text
  // contains, even when it is empty.
  for (Script s : {Script::Latin, Script::Arabic}) {
    const Face& f = fonts.Get(s, bold, pixelSize);
    line.ascent = std::max(line.ascent, f.ascent);
    line.descent = std::max(line.descent, f.descent);
  }
  if (n == 0) {
    line.rightToLeft = rightToLeft;
    return line;
  }

  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  fribidi_get_bidi_types(text.data(), n, types.data());
  fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
  // FRIBIDI_PAR_ON leaves the choice to the first strong character; the call below writes the
  // resolved direction back into base.
  FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) ==
      0)
    std::fill(levels.begin(), levels.end(), rightToLeft ? 1 : 0);  // out of memory: one run
  line.rightToLeft = FRIBIDI_IS_RTL(base);

  std::vector<Run> runs =
      SplitRuns(text, types, levels, fonts.Get(Script::Arabic, bold, pixelSize));
  ReorderRuns(runs);

  hb_buffer_t* buffer = hb_buffer_create();
  float pen = 0;
  for (const Run& run : runs) {
    Face& face = fonts.Get(run.script, bold, pixelSize);
    // Without a HarfBuzz font the run is left out and takes up no width.
    if (!face.hb) continue;
    hb_buffer_clear_contents(buffer);
    // The whole text is context, so letters join across a run's edges.
    hb_buffer_add_utf32(buffer, text.data(), n, run.start, run.length);
    // HarfBuzz returns right-to-left runs already in visual order, so the pen can advance
    // rightwards for both directions.
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script == Script::Arabic ? HB_SCRIPT_ARABIC : HB_SCRIPT_LATIN);
    // Fills in only what is still unset, here the language; the direction and script set above
    // stay.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned g = 0; g < count; ++g) {
      // Offsets move just this glyph, while the advance moves the pen for those after it. Clusters
      // index the whole line, not the run.
      line.glyphs.push_back({&face, info[g].codepoint, pen + pos[g].x_offset / kFixed,
                             pos[g].y_offset / kFixed, static_cast<int>(info[g].cluster)});
      pen += pos[g].x_advance / kFixed;
    }
  }
  hb_buffer_destroy(buffer);
  line.width = pen;
  return line;
}

}  // namespace sdl
