/*
 * Fills numbered placeholders in a translated text with the values in EnglishVariabels.
 * OnPrefChange takes the text component from ApplyDirection and the format from the manager, and
 * joins them through Format; without variables it falls back to the plain LocalizedTMP path.
 * LocalizeEnglishRTL is a separate static helper that OnPrefChange does not call.
 */
#include "foundation/localization/LocalizedTMPWithVariable.h"

#include <charconv>

#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace Orvane::Localization {
namespace {

// The two sources differ when no language is stored: the manager stores and returns Arabic, while
// the direct read gives Not_SET, which leaves text unreversed.
int CurrentLanguage() {
  if (LocalizationManager::current) return LocalizationManager::current->currentLanguage();
  return prefs::PreferenceStore::Get().GetInt(Save::SavedPrefs::Language(),
                                              static_cast<int>(Save::Language::Not_SET));
}

bool IsContinuationByte(unsigned char c) {
  // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so 0xA9 matches and 0x41
  // does not.
  return (c & 0xC0) == 0x80;
}

}  // namespace

std::string LocalizedTMPWithVariable::LocalizeEnglishRTL(const std::string& text) {
  if (CurrentLanguage() != static_cast<int>(Save::Language::Arabic)) return text;
  // Reversed by characters, not bytes, so that non-ASCII text stays valid UTF-8.
  std::string out;
  out.reserve(text.size());
  size_t end = text.size();
  while (end > 0) {
    // Steps back to the first byte of the last character not yet copied. For "aé" (61 C3 A9), end
    // 3 gives start 1 and copies both bytes of é, then end 1 gives start 0 and copies a: "éa".
    size_t start = end - 1;
    while (start > 0 && IsContinuationByte(static_cast<unsigned char>(text[start]))) --start;
    out.append(text, start, end - start);
    end = start;
  }
  return out;
}

std::vector<std::string> LocalizedTMPWithVariable::LocalizeEnglishRTL(
    const std::vector<std::string>& textVariables) {
  std::vector<std::string> out;
  out.reserve(textVariables.size());
  for (const auto& v : textVariables) out.push_back(LocalizeEnglishRTL(v));
  return out;
}

std::string LocalizedTMPWithVariable::Format(const std::string& format,
                                             const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not an argument.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i);
      size_t index = 0;
      if (close != std::string::npos) {
        auto [ptr, ec] = std::from_chars(format.data() + i + 1, format.data() + close, index);
        // The digits must fill the whole space between the braces and name an existing argument.
        // With two arguments "{1}" is replaced, while "{}", "{x}", "{1 }" and "{2}" are copied
        // character by character.
        if (ec == std::errc() && ptr == format.data() + close && close > i + 1 &&
            index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

void LocalizedTMPWithVariable::OnPrefChange() {
  if (EnglishVariabels.empty()) {
    LocalizedTMP::OnPrefChange();
    return;
  }
  auto* text = ApplyDirection();
  if (!text || !LocalizationManager::current) return;
  const std::string format = LocalizationManager::current->getLocalizedText(key);
  // The variables go in as they are: the text renderer reorders right-to-left lines
  // itself, so a reversed English word would read backwards on screen.
  if (!format.empty()) text->text = Format(format, EnglishVariabels);
}

}  // namespace Orvane::Localization
