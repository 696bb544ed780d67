/*
 * Builds the settings panel and keeps its controls and the saved preferences in step.
 * BuildSettingsMenu sizes the panel for its rows, creates the controls and hands them to the menu.
 * Start then puts the saved language and game sound on the controls, and changes made by the
 * player are saved through the handlers. The switches are listened to only while the menu is
 * enabled, with the tokens recording whether a subscription exists, whereas the language list
 * stays subscribed from the moment it is built.
 */
#include "foundation/front/SettingsMenu.h"

#include "economy/Bundle.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/ui/ScreenKit.h"
#include "foundation/ui/SwitchButton.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Dropdown.h"

namespace {
using Orvane::Save::Language;
using Orvane::Save::Prefs;
using Orvane::Save::SavedPrefs;

constexpr int kSoundOn = 1;
constexpr const char* kTitleKey = "Settings";
constexpr const char* kGameSoundsKey = "Game sounds";
constexpr const char* kGeneralSoundsKey = "General sounds";
constexpr const char* kLanguageKey = "Language";
// Each language named in its own script.
constexpr const char* kLanguageNames[] = {"العربية", "English"};
constexpr const char* kSwitchOn = "ui/front/switch_on.png";
constexpr const char* kSwitchOff = "ui/front/switch_off.png";

constexpr float kTitleFromTop = 90;
constexpr float kFirstRowFromTop = 230;
constexpr float kBottomPadding = 110;
constexpr engine::Vec2 kTitleSize{700, 90};
constexpr float kRowHeight = 130;
constexpr float kCaptionX = -230, kControlX = 250;
constexpr engine::Vec2 kCaptionSize{480, 80};
constexpr engine::Vec2 kSwitchSize{160, 80};
constexpr engine::Vec2 kDropDownSize{360, 84};
constexpr float kPanelWidth = 1100;
// One above the panel's own order, so the controls are drawn over it.
constexpr int kOrder = kit::kOrderPanel + 1;
constexpr engine::Color kFieldColour{1, 1, 1, 0.12f};

// The caller's fallback decides what a missing preference means: Start passes -1 for the language,
// which matches none, and kSoundOn for the sound, which counts as on.
int Saved(Prefs key, int fallback) {
  return prefs::PreferenceStore::Get().GetInt(Orvane::Save::ToString(key), fallback);
}

// The button gets no click handler of its own; the on/off state and its change event belong to the
// SwitchButton added to the same object. Both sprites are assigned before UpdateUI so that the
// first drawing can use them.
SwitchButton& MakeSwitch(engine::Runtime& rt, const char* name, engine::GameObject& parent,
                         engine::Vec3 at) {
  auto& button = kit::TextButton(rt, name, &parent, at, kSwitchSize, "", kOrder, nullptr);
  auto& toggle = button.gameObject().AddComponent<SwitchButton>();
  toggle.Enabled_Sprite = {kSwitchOn};
  toggle.Disabled_Sprite = {kSwitchOff};
  toggle.UpdateUI();
  return toggle;
}
}  // namespace

void SettingsMenu::Start() {
  Init();
  // Only English needs selecting, as the list is built showing its first option, Arabic. Setting
  // it without notification keeps OnSelectLanguage from saving again what was just read.
  if (LanguageDropDown && Saved(Prefs::Language, -1) == static_cast<int>(Language::English))
    LanguageDropDown->SetValueWithoutNotify(static_cast<int>(Language::English));
  // Only the value 1 turns the switch on; any other saved number shows it as off.
  if (GameSoundsSwitch) GameSoundsSwitch->IsEnabled(Saved(Prefs::Sound, kSoundOn) == kSoundOn);
  // Built in code, the switches are set after the menu was first enabled.
  Listen();
}

void SettingsMenu::OnEnable() {
  Listen();
}

// Called from both OnEnable and Start, in either of which the switches may be new. Null switches
// are skipped, and a token other than 0 blocks a second subscription, which would run the handler
// twice for one tap.
void SettingsMenu::Listen() {
  if (GameSoundsSwitch && !gameSounds_)
    gameSounds_ =
        GameSoundsSwitch->OnStateChanged.Subscribe([this](bool on) { OnChangeGameSounds(on); });
  if (GeneralSoundsSwitch && !generalSounds_)
    generalSounds_ = GeneralSoundsSwitch->OnStateChanged.Subscribe(
        [this](bool on) { OnChangeGeneralSounds(on); });
}

void SettingsMenu::OnDisable() {
  if (GameSoundsSwitch && gameSounds_) GameSoundsSwitch->OnStateChanged.Unsubscribe(gameSounds_);
  if (GeneralSoundsSwitch && generalSounds_)
    GeneralSoundsSwitch->OnStateChanged.Unsubscribe(generalSounds_);
  // Zeroed so that Listen() subscribes again when the menu is next enabled.
  gameSounds_ = generalSounds_ = 0;
}

// The preference keeps the choice for later launches, while the Bundle's flag applies it to the
// running session; without a Bundle only the preference changes.
void SettingsMenu::OnChangeGameSounds(bool enabled) {
  SavedPrefs::UpdatePrefs(Prefs::Sound, enabled ? kSoundOn : 0);
  if (Bundle::S) Bundle::S->SoundEnabled = enabled;
}

void SettingsMenu::OnSelectLanguage() {
  // The list's index is compared with the enum's value, so the order of kLanguageNames must match
  // Language. Without a list the result is Arabic.
  const bool english =
      LanguageDropDown && LanguageDropDown->value() == static_cast<int>(Language::English);
  SavedPrefs::UpdatePrefs(Prefs::Language,
                          static_cast<int>(english ? Language::English : Language::Arabic));
}

SettingsMenu& BuildSettingsMenu(engine::Runtime& rt, engine::GameObject* parent,
                                const std::vector<SettingsRow>& rows) {
  // The three built-in rows are the two switches and the language; the caller's rows come on top
  // of that number.
  const int count = 3 + static_cast<int>(rows.size());
  // Consecutive rows are one kRowHeight apart, so `count` rows need count - 1 gaps. With no extra
  // rows the height is 230 + 2 * 130 + 110 = 600, and one extra row makes it 730.
  const engine::Vec2 size{kPanelWidth,
                          kFirstRowFromTop + (count - 1) * kRowHeight + kBottomPadding};
  auto& menu = kit::Panel<SettingsMenu>(rt, "SettingsMenu", parent, size);
  engine::GameObject& panel = kit::Content(menu);
  const float top = size.y / 2;
  kit::KeyedLabel(rt, "Title", &panel, {0, top - kTitleFromTop, 0}, kTitleSize, kTitleKey, kOrder)
      .bold = true;
  // Places the caption of row `i` and returns the spot for its control at the same height. In a
  // panel 600 high, `top` is 300 and rows 0 to 2 sit at y 70, -60 and -190, the last one 110 above
  // the bottom edge.
  auto rowAt = [&](int i, const std::string& captionKey) {
    const float y = top - kFirstRowFromTop - static_cast<float>(i) * kRowHeight;
    kit::KeyedLabel(rt, captionKey + " Caption", &panel, {kCaptionX, y, 0}, kCaptionSize,
                    captionKey, kOrder);
    return engine::Vec3{kControlX, y, 0};
  };

  menu.GameSoundsSwitch = &MakeSwitch(rt, "GameSoundsSwitch", panel, rowAt(0, kGameSoundsKey));
  menu.GeneralSoundsSwitch =
      &MakeSwitch(rt, "GeneralSoundsSwitch", panel, rowAt(1, kGeneralSoundsKey));

  const engine::Vec3 listAt = rowAt(2, kLanguageKey);
  auto& list = ui::Dropdown::Create(rt, "LanguageDropDown", &panel);
  list.transform().LocalPosition(listAt);
  list.size = kDropDownSize;
  list.order = kOrder;
  list.options = {kLanguageNames[0], kLanguageNames[1]};
  list.captionText->size = kDropDownSize;
  list.captionText->order = kOrder + 1;
  kit::Fill(rt, "Frame", &list.gameObject(), {}, kDropDownSize, kFieldColour, kOrder);
  list.RefreshShownValue();
  // No token is kept, so OnDisable does not end this subscription. It is made after the list's
  // first refresh, and captures the menu component by reference.
  list.OnValueChanged.Subscribe([&menu](int) { menu.OnSelectLanguage(); });
  menu.LanguageDropDown = &list;

  // Extra rows continue from index 3, right after the language; a new built-in row would have to
  // change this number and `count` together.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].build(rt, panel, rowAt(3 + static_cast<int>(i), rows[i].captionKey));
  return menu;
}
