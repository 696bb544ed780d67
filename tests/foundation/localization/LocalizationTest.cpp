/*
 * Checks how texts, text direction and row layout follow the saved language, and that the shipped
 * translation table is complete. A manager holds the table; labels and menus ask it for their text
 * when they start, when they are shown or when a preference changes. Tests change the language in
 * two ways: UpdatePrefs also notifies listeners, while writing to the sandboxed store does not.
 * Stored 0 is Arabic, and 1 and 2 both read as English. The last part covers damaged files, the
 * static dictionary and mirrored rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizationKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedMenu.h"
#include "foundation/localization/LocalizedRTL.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/localization/LocalizedTMPWithVariable.h"
#include "foundation/localization/RightToLeftLayout.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/support/PrefsSandbox.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

using namespace Orvane::Localization;
using Orvane::Save::Prefs;
using Orvane::Save::SavedPrefs;

namespace {

// Each entry holds the key, the Arabic text and the English text, in that order.
const Translation kTable{{
    {"Hokom", "حكم", "Hokom"},
    {"Play", "العب", "Play"},
    {"Play", "ثانية", "Second"},  // a later duplicate never wins
    {"Welcome", "مرحبا {0} و {1}", "Welcome {0} and {1}!"},
}};

class LocalizationTest : public ::testing::Test {
 protected:
  // Declared before the runtime, so that components still alive at the end of a test are torn down
  // while the sandbox exists.
  PrefsSandbox sandbox;
  engine::Runtime rt;

  // The object is inactive while the table is put in, so the manager first wakes with its table
  // already there.
  LocalizationManager& MakeManager(const Translation& table = kTable) {
    auto& object = rt.CreateObject("LocalizationManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<LocalizationManager>();
    manager.translation = table;
    object.SetActive(true);
    return manager;
  }
  // Sets the key as a plain field before the first frame, so the label first renders when it
  // starts. Calling setKey would render at once. The design text is what remains visible when no
  // translation is found.
  template <typename Localized>
  Localized& MakeLabel(const std::string& key, const std::string& designText = "design") {
    auto& object = rt.CreateObject("label " + key);
    object.AddComponent<ui::Text>().text = designText;
    auto& localized = object.AddComponent<Localized>();
    localized.key = key;
    return localized;
  }
  // The component's object must carry a Text, because the pointer is used without a check.
  static ui::Text& TextOf(engine::Component& c) { return *c.gameObject().GetComponent<ui::Text>(); }
};

TEST_F(LocalizationTest, AFreshInstallStartsInArabicAndFollowsALanguageSwitch) {
  auto& tmp = MakeLabel<LocalizedTMP>("Hokom");
  auto& rtl = MakeLabel<LocalizedRTL>("Play");
  rt.Tick(0.01);
  // No language stored and no table yet: English direction, design-time texts.
  EXPECT_FALSE(TextOf(tmp).rightToLeft);
  EXPECT_EQ(TextOf(tmp).text, "design");
  EXPECT_EQ(TextOf(rtl).text, "design");

  MakeManager();
  rt.Tick(0.01);
  // With no language stored, the manager writes 0 itself. The labels made before it catch up on
  // the same frame.
  EXPECT_EQ(sandbox.store().GetInt("Language", -1), 0);
  EXPECT_EQ(TextOf(tmp).text, "حكم");
  EXPECT_TRUE(TextOf(tmp).rightToLeft);
  EXPECT_EQ(TextOf(rtl).text, "العب");

  // The labels change inside this call, with no frame in between, because they listen for
  // preference changes.
  SavedPrefs::UpdatePrefs(Prefs::Language, 1);
  EXPECT_EQ(TextOf(tmp).text, "Hokom");
  EXPECT_FALSE(TextOf(tmp).rightToLeft);
  EXPECT_EQ(TextOf(rtl).text, "Play");

  // Another key changes nothing.
  TextOf(tmp).text = "touched";
  // The text was altered by hand just before, so a needless redraw would show up by overwriting
  // it.
  SavedPrefs::UpdatePrefs(Prefs::Sound, 0);
  EXPECT_EQ(TextOf(tmp).text, "touched");
}

TEST_F(LocalizationTest, LookupTakesTheFirstExactKeyAndEnglishForEveryNonZeroLanguage) {
  auto& manager = MakeManager();
  struct Case {
    int language;
    const char* key;
    const char* expected;
  };
  // Keys match by exact case, so "play" finds nothing and gives an empty text, as does an absent
  // key. The repeated Play entry never shows its second texts.
  const Case kCases[] = {
      {0, "Play", "العب"}, {1, "Play", "Play"}, {2, "Play", "Play"},
      {0, "play", ""},     {1, "Absent", ""},   {2, "Hokom", "Hokom"},
  };
  for (const auto& c : kCases) {
    // Written without notifying anyone; the lookup still sees it because the language is read at
    // the time of the call.
    sandbox.store().SetInt("Language", c.language);
    EXPECT_EQ(manager[c.key], c.expected) << c.language << " " << c.key;
  }
}

TEST_F(LocalizationTest, HandStoredNotSetReadsEnglishLeftToRight) {
  // Stored before the manager is made: a value is already present, so the manager does not put its
  // starting 0 in its place.
  sandbox.store().SetInt("Language", 2);
  MakeManager();
  auto& tmp = MakeLabel<LocalizedTMP>("Hokom");
  rt.Tick(0.01);
  EXPECT_EQ(TextOf(tmp).text, "Hokom");
  EXPECT_FALSE(TextOf(tmp).rightToLeft);
}

TEST_F(LocalizationTest, UnknownKeysAndAMissingManagerKeepTheDesignText) {
  sandbox.store().SetInt("Language", 0);
  auto& tmp = MakeLabel<LocalizedTMP>("Hokom");
  rt.Tick(0.01);
  EXPECT_EQ(TextOf(tmp).text, "design");
  EXPECT_TRUE(TextOf(tmp).rightToLeft);  // the flag is set even so

  MakeManager();
  // A key missing from the table leaves the text on screen as it was instead of blanking it.
  tmp.setKey("Nowhere");
  EXPECT_EQ(TextOf(tmp).text, "design");
  tmp.setKey("Play");  // renders at once
  EXPECT_EQ(TextOf(tmp).text, "العب");
}

TEST_F(LocalizationTest, TextWithVariablesRendersOnlyWhenShownAndNeverAltersItsVariables) {
  sandbox.store().SetInt("Language", 0);
  MakeManager();
  auto& label = MakeLabel<LocalizedTMPWithVariable>("Welcome");
  label.EnglishVariabels = {"Sara", "Ali"};
  // Hiding and showing makes the label render again, now that its variables are filled in; they
  // were still empty when the component was added.
  label.gameObject().SetActive(false);
  label.gameObject().SetActive(true);
  rt.Tick(0.01);
  const std::string arabic = TextOf(label).text;
  EXPECT_EQ(arabic, "مرحبا Sara و Ali");  // the renderer's bidi places the Latin names
  EXPECT_TRUE(TextOf(label).rightToLeft);

  // A change while shown is not followed: it never subscribed.
  SavedPrefs::UpdatePrefs(Prefs::Language, 1);
  EXPECT_EQ(TextOf(label).text, arabic);

  const std::pair<int, std::string> kShows[] = {
      {1, "Welcome Sara and Ali!"}, {0, arabic}, {1, "Welcome Sara and Ali!"}};
  for (const auto& [language, expected] : kShows) {
    // The language changes while the label is hidden, and the next show picks it up. Going from
    // English to Arabic and back would expose any change the rendering made to the stored
    // variables.
    label.gameObject().SetActive(false);
    SavedPrefs::UpdatePrefs(Prefs::Language, language);
    label.gameObject().SetActive(true);
    EXPECT_EQ(TextOf(label).text, expected);
    EXPECT_EQ(TextOf(label).rightToLeft, language == 0);
  }
  EXPECT_EQ(label.EnglishVariabels, (std::vector<std::string>{"Sara", "Ali"}));
}

TEST_F(LocalizationTest, FormatFillsNumberedPlaceholders) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // With two values, {0} and {1} can be filled and a number may be used twice. Doubled braces come
  // out as single ones, so {{0}} gives a literal {0}.
  const Case kCases[] = {
      {"{0} / {1} / {0}", "a / b / a"},
      {"{{0}} is {0}", "{0} is a"},
      {"{2} {x} {} {", "{2} {x} {} {"},  // nothing to put there: left as written
      {"none", "none"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(LocalizedTMPWithVariable::Format(c.format, {"a", "b"}), c.expected) << c.format;
}

TEST_F(LocalizationTest, ReversingKeepsMultiByteCharactersWhole) {
  sandbox.store().SetInt("Language", 0);
  MakeManager();
  // The two bytes C3 A9 form one letter and must stay in that order when the text turns round. The
  // expected literal is split because a hex escape would otherwise take in the letters b and a
  // that follow it.
  EXPECT_EQ(LocalizedTMPWithVariable::LocalizeEnglishRTL(std::string("ab\xC3\xA9")),
            "\xC3\xA9"
            "ba");
  // With English stored the text is returned as it came, not reversed.
  sandbox.store().SetInt("Language", 1);
  EXPECT_EQ(LocalizedTMPWithVariable::LocalizeEnglishRTL(std::string("abc")), "abc");
}

TEST_F(LocalizationTest, ALaterManagerDestroysItselfAndTheFirstStaysCurrent) {
  auto& first = MakeManager();
  // The id is kept and not a reference, since the second manager's object is gone after the next
  // frame.
  const long secondId = LocalizationManager::Create(rt).gameObject().Id();
  EXPECT_EQ(LocalizationManager::current, &first);
  rt.Tick(0.01);
  EXPECT_EQ(rt.Alive(secondId), nullptr);
  // An empty scene is enough: loading it clears out objects of the old scene, and the first
  // manager has to outlive that.
  rt.RegisterScene(1, [](engine::Runtime&) {});
  rt.LoadScene(1);
  rt.Tick(0.01);
  EXPECT_EQ(LocalizationManager::current, &first);  // survives scene loads
}

TEST_F(LocalizationTest, TheShippedTableHasBothTextsForEveryKeyOnce) {
  const Translation table = Translation::LoadDefault();
  std::set<std::string> keys;
  for (const auto& item : table.items) {
    // insert reports false for a key already in the set, which is how a repeated key is found.
    EXPECT_TRUE(keys.insert(item.key).second) << "repeated key " << item.key;
    EXPECT_FALSE(item.en.empty()) << item.key;
    // Arabic letters are two-byte UTF-8 sequences led by 0xD8-0xDB.
    const bool hasArabic = std::any_of(item.ar.begin(), item.ar.end(), [](char c) {
      // A plain char may be signed, and then 0xD8 would be negative and never fall in the range.
      const auto b = static_cast<unsigned char>(c);
      return b >= 0xD8 && b <= 0xDB;
    });
    EXPECT_TRUE(hasArabic) << item.key;
  }
  // Keys that the code refers to by constant must exist in the table, or a label using one would
  // keep its design text.
  for (const char* key : LocalizationKeys::All) EXPECT_TRUE(keys.count(key)) << key;
  EXPECT_TRUE(keys.count("Login") && keys.count("Logout") && keys.count("Profile"));
}

TEST_F(LocalizationTest, EveryNameKeyOfTheCataloguesIsTranslated) {
  std::set<std::string> keys;
  for (const auto& item : Translation::LoadDefault().items) keys.insert(item.key);
  // Catalogue entries name their translation key in one of these fields.
  const std::regex nameKey(
      R"re("(NameLocalizationKey|NameLocatizationKey|LevelNameKey)"\s*:\s*"([^"]*)")re");
  // Counts the name keys found. Without the check at the end, the test would pass when no
  // catalogue was read or no field matched.
  int seen = 0;
  for (const auto& file : std::filesystem::directory_iterator(engine::AssetsDir())) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second group of the match is the key itself; the first is the name of the field.
    for (std::sregex_iterator it(text.begin(), text.end(), nameKey), end; it != end; ++it, ++seen)
      EXPECT_TRUE(keys.count((*it)[2])) << (*it)[2] << " of " << file.path().filename();
  }
  EXPECT_GT(seen, 0);
}

TEST_F(LocalizationTest, ABadTableFileGivesAClearLineAndNoBadEntries) {
  engine::Log::SetCapture(true);
  engine::Log::Clear();
  // A file that cannot be opened gives an empty table and a log line, not an exception.
  EXPECT_TRUE(Translation::Load("/nonexistent/translations.json").items.empty());
  EXPECT_TRUE(engine::Log::Contains("Localization: cannot open the translation table"));

  TempDir dir;
  // Of the three entries, the second has no English text and the third is a bare number. Both are
  // skipped and logged, and the first is still loaded. The stream is a temporary, so the file is
  // written out and closed before it is read.
  std::ofstream(dir.File("t.json")) << R"([{"key":"a","ar":"أ","en":"A"},{"key":"b","ar":"ب"},7])";
  engine::Log::Clear();
  const auto table = Translation::Load(dir.File("t.json"));
  ASSERT_EQ(table.items.size(), 1u);
  EXPECT_EQ(table.items[0].en, "A");
  EXPECT_EQ(engine::Log::Count("Localization: skipped a translation entry"), 2);

  std::ofstream(dir.File("broken.json")) << R"([{"key":)";
  engine::Log::Clear();
  // Text that is not valid JSON loses the whole table, with a single log line.
  EXPECT_TRUE(Translation::Load(dir.File("broken.json")).items.empty());
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
  engine::Log::SetCapture(false);
}

TEST_F(LocalizationTest, TheStaticDictionaryCountsAnUnsetLanguageAsEnglish) {
  Localization::Init();
  // An unset language counts as 2 here, and no manager is present to store a 0.
  EXPECT_EQ(Localization::currentLanguage(), 2);
  EXPECT_EQ(Localization::LogIn(), "Login");
  EXPECT_EQ(Localization::getLocalizedText("Profile"), "Profile");
  sandbox.store().SetInt("Language", 0);
  // These two texts are made of Arabic presentation forms, letters already shaped for display,
  // whereas the Profile text uses ordinary letters. They look alike on screen but do not compare
  // equal.
  EXPECT_EQ(Localization::LogIn(), "ﺗﺴﺠﻴﻞ ﺍﻟﺪﺧﻮﻝ");
  EXPECT_EQ(Localization::LogOut(), "ﺗﺴﺠﻴﻞ ﺍﻟﺨﺮﻭﺝ");
  EXPECT_EQ(Localization::getLocalizedText("Profile"), "الملف الشخصي");
  // A key the dictionary does not know gives an empty text.
  EXPECT_EQ(Localization::getLocalizedText("Store"), "");
}

// A row keeps the places it was designed with and mirrors them in Arabic, whenever it is
// shown after the language changed (even written straight to the store) or a child came.
TEST_F(LocalizationTest, ARowMirrorsItsChildrenInArabicWhenShownAfterAChange) {
  using Orvane::Save::Language;
  sandbox.store().SetInt("Language", static_cast<int>(Language::English));
  auto& row = rt.CreateObject("row");
  auto& left = rt.CreateObject("left", &row);
  // Placed left of the row's centre, with some height, so that the test can see x change sign and
  // y stay at 5.
  left.transform().LocalPosition({-100, 5, 0});
  left.AddComponent<ui::Text>().align = ui::Text::Align::Left;
  auto& right = rt.CreateObject("right", &row);
  right.transform().LocalPosition({50, 0, 0});
  row.AddComponent<RightToLeftLayout>();
  rt.Tick(0.01);
  auto x = [](engine::GameObject& o) { return o.transform().LocalPosition().x; };
  EXPECT_EQ(x(left), -100);

  // The row is on screen and follows the change at once: -100 becomes 100 and 50 becomes -50. Text
  // aligned left turns to the right along with it.
  SavedPrefs::UpdatePrefs(Prefs::Language, static_cast<int>(Language::Arabic));
  EXPECT_EQ(x(left), 100);
  EXPECT_EQ(x(right), -50);
  EXPECT_EQ(left.transform().LocalPosition().y, 5);
  EXPECT_EQ(left.GetComponent<ui::Text>()->align, ui::Text::Align::Right);

  auto& later = rt.CreateObject("later", &row);
  later.transform().LocalPosition({30, 0, 0});
  // Hiding and showing the row makes it lay out its children again.
  auto reshow = [&] {
    row.SetActive(false);
    row.SetActive(true);
  };
  // Mirroring works from the designed places and not from the current ones. Otherwise the left
  // child, already at 100, would flip back to -100 here.
  reshow();
  EXPECT_EQ(x(later), -30) << "a child added since is laid out with the others";
  EXPECT_EQ(x(left), 100) << "and the others stay mirrored once";

  // The store is written directly, so no listener hears of it and the return to the designed
  // places comes from the next show alone.
  sandbox.store().SetInt("Language", static_cast<int>(Language::English));
  reshow();
  EXPECT_EQ(x(left), -100);
  EXPECT_EQ(x(later), 30);
  EXPECT_EQ(left.GetComponent<ui::Text>()->align, ui::Text::Align::Left);
}

// Unlike the labels, a localized menu redraws on a change to any of the keys tried here, Sound as
// well as Language.
TEST_F(LocalizationTest, ALocalizedMenuRedrawsOnEveryKeyUntilDestroyed) {
  struct Menu : LocalizedMenu {
    int* updates;
    void UpdateUI() override { ++*updates; }
  };
  int updates = 0;
  auto& object = rt.CreateObject("menu");
  // Inactive until the counter is attached, because UpdateUI runs as soon as the menu is enabled
  // and writes through that pointer.
  object.SetActive(false);
  object.AddComponent<Menu>().updates = &updates;
  object.SetActive(true);
  rt.Tick(0.01);
  EXPECT_EQ(updates, 2);  // enabled, started
  SavedPrefs::UpdatePrefs(Prefs::Sound, 1);
  SavedPrefs::UpdatePrefs(Prefs::Language, 1);
  // Two redraws from appearing and one for each of the two preference changes.
  EXPECT_EQ(updates, 4);
  rt.Destroy(object);
  // The frame completes the destruction. The change after it leaves the count at 4, so the menu no
  // longer listens.
  rt.Tick(0.01);
  SavedPrefs::UpdatePrefs(Prefs::Sound, 0);
  EXPECT_EQ(updates, 4);
}

}  // namespace
