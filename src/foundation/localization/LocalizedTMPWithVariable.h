// A LocalizedTMP whose looked-up text is a format string ("{0}", "{1}" ...)
// filled with EnglishVariabels, each reversed in Arabic so that an English
// word reads correctly inside right-to-left text. It does not subscribe to
// language changes: it re-renders only when enabled and when its key is set.
#pragma once

#include <string>
#include <vector>

#include "foundation/localization/LocalizedTMP.h"

namespace Orvane::Localization {

class LocalizedTMPWithVariable : public LocalizedTMP {
 public:
  std::vector<std::string> EnglishVariabels;

  void OnPrefChange() override;

  // In Arabic (language 0) the text with its characters in reverse order;
  // otherwise unchanged.
  static std::string LocalizeEnglishRTL(const std::string& text);
  static std::vector<std::string> LocalizeEnglishRTL(const std::vector<std::string>& textVariables);

  // `format` with each "{n}" replaced by args[n]; "{{" and "}}" are braces.
  // A placeholder without an argument stays as written.
  static std::string Format(const std::string& format, const std::vector<std::string>& args);

 protected:
  void Start() override {}
};

}  // namespace Orvane::Localization
