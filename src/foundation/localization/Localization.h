// A small static dictionary of three texts, kept beside the translation
// table. The language is read with the default Not_SET, which counts as English.
#pragma once

#include <map>
#include <string>

namespace Orvane::Localization {

class Localization {
 public:
  static std::map<std::string, std::string> ArabicDictionary;
  static std::map<std::string, std::string> EnglishDictionary;

  // Fills both dictionaries.
  static void Init();
  // The stored "Language", default 2 (Not_SET).
  static int currentLanguage();
  static std::string LogIn();
  static std::string LogOut();
  // The English text unless the stored language is 0 (Arabic); "" for an unknown key.
  static std::string getLocalizedText(const std::string& key);
};

}  // namespace Orvane::Localization
