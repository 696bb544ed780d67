/*
 * Runs a timed loading bar, then asks for the privacy policy if it has not been accepted, and goes
 * on to the next menu or the main scene. StartLoading arms the timer, Update advances it and calls
 * LoadingDone, and GoOn leaves the screen. When the question is needed, the flow pauses until a
 * button calls AcceptPrivacyPolicy. BuildLoadingMenu creates both menus and wires them together.
 */
#include "foundation/front/LoadingMenu.h"

#include <algorithm>

#include "foundation/front/SceneIndex.h"
#include "foundation/save/Prefs.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/ui/ScreenKit.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace {
using Orvane::Save::Prefs;
using Orvane::Save::SavedPrefs;

constexpr const char* kLoadingKey = "Loading";
constexpr const char* kPolicyTitleKey = "Privacy Policy";
constexpr const char* kPolicyTextKey = "Privacy Policy Text";
constexpr const char* kAcceptKey = "Accept";
constexpr const char* kDeclineKey = "Decline";

constexpr engine::Vec2 kCanvas{1920, 1080};
constexpr engine::Color kOverlayColour{0.03f, 0.12f, 0.09f, 0.96f};
constexpr engine::Color kBarBack{1, 1, 1, 0.15f};
constexpr engine::Color kBarFill{0.95f, 0.75f, 0.25f, 1};
constexpr engine::Vec3 kCaption{0, 60, 0};
constexpr engine::Vec2 kCaptionSize{800, 90};
constexpr engine::Vec3 kBar{0, -60, 0};
constexpr engine::Vec2 kBarSize{900, 36};
constexpr engine::Vec2 kPolicySize{1300, 900};
constexpr engine::Vec3 kPolicyTitle{0, 370, 0};
constexpr engine::Vec2 kPolicyTitleSize{900, 90};
constexpr engine::Vec3 kPolicyText{0, 20, 0};
constexpr engine::Vec2 kPolicyTextSize{1180, 560};
constexpr float kPolicyFontSize = 30;
constexpr float kPolicyButtonsY = -360;
constexpr float kPolicyButtonsX = 250;
// The overlay covers the login screens; the policy question sits above the overlay.
constexpr int kOverlayOrder = kit::kOrderDialog - 10;
// The gap of 5 leaves room for the overlay's own layers, which reach kOverlayOrder + 2.
constexpr int kPolicyOrder = kit::kOrderDialog - 5;

// A preference never saved reads as 0, so the question appears until it is accepted.
bool PolicyAccepted() {
  return prefs::PreferenceStore::Get().GetInt(Orvane::Save::ToString(Prefs::AcceptPrivacyPolicy),
                                              0) != 0;
}
}  // namespace

void LoadingMenu::StartLoading() {
  startLoading = true;
}

void LoadingMenu::Update() {
  // Once the timer reaches the duration this returns early, so LoadingDone is called from here a
  // single time.
  if (!startLoading || timer >= dummyLoadingDuration) return;
  timer += gameObject().runtime().DeltaTime();
  // The last frame usually overshoots: 3.03 seconds of 3 would give 1.01, which is capped at a
  // full bar.
  if (ProgressBar) ProgressBar->fillAmount = std::min(1.0f, timer / dummyLoadingDuration);
  if (timer >= dummyLoadingDuration) LoadingDone();
}

void LoadingMenu::LoadingDone() {
  if (!PolicyAccepted()) {
    // The question stands alone, without the bar behind it.
    if (AcceptPrivacyPolicyMenu) {
      Close();
      AcceptPrivacyPolicyMenu->Open();
    }
    return;
  }
  GoOn();
}

void LoadingMenu::AcceptPrivacyPolicy(bool accept) {
  // Declining saves nothing, so the next start asks again.
  if (!accept) {
    gameObject().runtime().Quit();
    return;
  }
  // The answer is stored before going on, so later starts skip the question.
  SavedPrefs::UpdatePrefs(Prefs::AcceptPrivacyPolicy, 1);
  if (AcceptPrivacyPolicyMenu) AcceptPrivacyPolicyMenu->Close();
  GoOn();
}

// A NextMenu is opened in the current scene; without one the main menu scene is loaded instead.
void LoadingMenu::GoOn() {
  if (!NextMenu) {
    gameObject().runtime().LoadScene(kMainMenuSceneIndex);
    return;
  }
  Close();
  NextMenu->Open();
}

LoadingMenu& BuildLoadingMenu(engine::Runtime& rt, engine::GameObject* parent) {
  auto& loading = Menu::Build<LoadingMenu>(rt, "LoadingMenu", parent);
  engine::GameObject& panel = kit::Content(loading);
  // The full-size background catches taps, so they do not reach the screens it covers.
  kit::Fill(rt, "Background", &panel, {}, kCanvas, kOverlayColour, kOverlayOrder).raycastTarget =
      true;
  kit::KeyedLabel(rt, "Caption", &panel, kCaption, kCaptionSize, kLoadingKey, kOverlayOrder + 1);
  kit::Fill(rt, "ProgressBack", &panel, kBar, kBarSize, kBarBack, kOverlayOrder + 1);
  // Same place and size as the back but one order higher, so the fill covers it from empty to full
  // as Update raises fillAmount.
  auto& bar = kit::Fill(rt, "ProgressBar", &panel, kBar, kBarSize, kBarFill, kOverlayOrder + 2);
  bar.fillMethod = ui::Image::FillMethod::Horizontal;
  bar.fillAmount = 0;
  loading.ProgressBar = &bar;

  // Built under the same parent as the loading menu, not inside it, so that closing the loading
  // menu leaves the question visible.
  auto& policy =
      kit::Panel<Menu>(rt, "AcceptPrivacyPolicyMenu", parent, kPolicySize, kPolicyOrder, false);
  engine::GameObject& content = kit::Content(policy);
  kit::KeyedLabel(rt, "Title", &content, kPolicyTitle, kPolicyTitleSize, kPolicyTitleKey,
                  kPolicyOrder + 1)
      .bold = true;
  kit::KeyedLabel(rt, "Text", &content, kPolicyText, kPolicyTextSize, kPolicyTextKey,
                  kPolicyOrder + 1, kPolicyFontSize);
  // Both buttons hold a reference to the loading menu, which must therefore live as long as they
  // can be pressed.
  kit::Button(rt, "AcceptButton", &content, {-kPolicyButtonsX, kPolicyButtonsY, 0},
              kit::kButtonSize, kAcceptKey, kPolicyOrder + 1,
              [&loading] { loading.AcceptPrivacyPolicy(true); });
  kit::Button(rt, "DeclineButton", &content, {kPolicyButtonsX, kPolicyButtonsY, 0},
              kit::kButtonSize, kDeclineKey, kPolicyOrder + 1,
              [&loading] { loading.AcceptPrivacyPolicy(false); });
  loading.AcceptPrivacyPolicyMenu = &policy;
  return loading;
}
