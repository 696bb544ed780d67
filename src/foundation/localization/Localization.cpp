/*
 * Answers three fixed interface texts in Arabic or English, with the language read from the
 * preference store at each call. Init must run before getLocalizedText, which finds nothing in the
 * static maps until they are filled. LogIn and LogOut return the constants directly, so they work
 * without it.
 */
#include "foundation/localization/Localization.h"

#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace Orvane::Localization {
namespace {
constexpr const char* kLogin = "Login";
constexpr const char* kLogout = "Logout";
constexpr const char* kProfile = "Profile";
// The first two are stored in Arabic presentation forms, already shaped.
constexpr const char* kLoginArabic = "ﺗﺴﺠﻴﻞ ﺍﻟﺪﺧﻮﻝ";
constexpr const char* kLogoutArabic = "ﺗﺴﺠﻴﻞ ﺍﻟﺨﺮﻭﺝ";
constexpr const char* kProfileArabic = "الملف الشخصي";

// Tests against Arabic rather than for English, so English (1), Not_SET (2) and any other stored
// number give English.
bool UsesEnglish() {
  return Localization::currentLanguage() != static_cast<int>(Save::Language::Arabic);
}

// Uses find because operator[] does not work on a const map and would add missing keys to a
// mutable one.
std::string Lookup(const std::map<std::string, std::string>& dictionary, const std::string& key) {
  auto it = dictionary.find(key);
  return it == dictionary.end() ? "" : it->second;
}
}  // namespace

std::map<std::string, std::string> Localization::ArabicDictionary;
std::map<std::string, std::string> Localization::EnglishDictionary;

void Localization::Init() {
  ArabicDictionary = {{kLogin, kLoginArabic}, {kLogout, kLogoutArabic}, {kProfile, kProfileArabic}};
  EnglishDictionary = {{kLogin, kLogin}, {kLogout, kLogout}, {kProfile, kProfile}};
}

int Localization::currentLanguage() {
  // Only reads: unlike in LocalizationManager::currentLanguage, an absent preference stays absent.
  return prefs::PreferenceStore::Get().GetInt(Save::SavedPrefs::Language(),
                                              static_cast<int>(Save::Language::Not_SET));
}

std::string Localization::LogIn() {
  return UsesEnglish() ? kLogin : kLoginArabic;
}
std::string Localization::LogOut() {
  return UsesEnglish() ? kLogout : kLogoutArabic;
}

std::string Localization::getLocalizedText(const std::string& key) {
  return Lookup(UsesEnglish() ? EnglishDictionary : ArabicDictionary, key);
}

}  // namespace Orvane::Localization
