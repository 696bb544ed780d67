/*
 * Builds the start scene: the login menu, the e-mail login and registration forms, one error box
 * and one loading menu. The menus refer to one another, so they are created first and linked by
 * pointer afterwards. Button callbacks hold the menus by reference, which requires the menus to
 * live as long as their buttons. The loading menu is opened last, with the login menu set as the
 * one that follows it.
 */
#include "accounts/StartScene.h"

#include "accounts/LoginByEmailMenu.h"
#include "accounts/LoginMenu.h"
#include "accounts/RegiterByEmailMenu.h"
#include "foundation/front/LoadingMenu.h"
#include "foundation/save/Language.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/ScreenKit.h"
#include "foundation/ui/SoundSwitch.h"

using engine::GameObject;
using engine::Runtime;
using engine::Vec2;
using engine::Vec3;
using Orvane::Save::Language;

namespace {
constexpr const char* kTitleKey = "Majlis";
constexpr const char* kGuestKey = "Play as guest";
constexpr const char* kEmailRoadKey = "Sign in with e-mail";
constexpr const char* kForgetKey = "Forget saved account";
constexpr const char* kLogInKey = "Log in";
constexpr const char* kRegisterKey = "Register";
constexpr const char* kToRegisterKey = "Create an account";
constexpr const char* kToLoginKey = "I have an account";
constexpr const char* kNameKey = "Name";
constexpr const char* kEmailKey = "Email";
constexpr const char* kPasswordKey = "Password";
// Each language is named in its own script, so either can be found in any language.
constexpr const char* kEnglishLabel = "English";
constexpr const char* kArabicLabel = "العربية";

constexpr Vec2 kCanvas{1920, 1080};
constexpr engine::Color kBackground{0.05f, 0.22f, 0.16f, 1};
constexpr Vec3 kTitle{0, 330, 0};
constexpr Vec2 kTitleSize{800, 150};
constexpr float kTitleFontSize = 110;
// The centres are 220 apart and the buttons 200 wide, which leaves a gap of 20 between them.
constexpr float kLanguageY = 470, kEnglishX = 620, kArabicX = 840;
constexpr Vec2 kLanguageSize{200, 80};
constexpr Vec3 kSound{-700, 470, 0};
constexpr Vec2 kSoundSize{420, 80};
constexpr Vec3 kGuest{0, 60, 0};
constexpr Vec3 kEmailRoad{0, -100, 0};
constexpr Vec2 kRoadSize{620, 130};
constexpr Vec3 kForget{0, -400, 0};
constexpr Vec2 kForgetSize{440, 80};
constexpr float kSmallFontSize = 30;

constexpr Vec2 kFormSize{1100, 820};
constexpr float kFormTitleY = 320;
constexpr Vec2 kFormTitleSize{700, 90};
constexpr float kFieldX = 0, kFirstFieldY = 170, kFieldGap = 140;
constexpr Vec2 kFieldSize{760, 100};
// The buttons sit at -250, one field step of 140 below the third field at -110, so a form with
// three fields fills the column evenly. A fourth field would land on the buttons.
constexpr float kSubmitY = -250, kSubmitX = -200, kSwitchX = 240;
constexpr Vec2 kSwitchSize{380, 110};

// Base drawing orders for the full screen and for the forms. Widgets are built at the base plus 1,
// so they lie above the background of their own menu; keep that step when adding one.
constexpr int kScreen = kit::kOrderScreen;
constexpr int kForm = kit::kOrderPanel;

// Centre of field i, counted from 0 at the top: 0 gives y = 170, 1 gives 30 and 2 gives -110.
// Fields are 100 high, so 40 stays free between neighbours.
Vec3 FieldAt(int i) {
  return {kFieldX, kFirstFieldY - static_cast<float>(i) * kFieldGap, 0};
}

// Makes the frame shared by both forms, a panel with a bold title. The caller adds the fields and
// buttons under kit::Content of the returned form.
template <typename T>
T& BuildForm(Runtime& rt, const char* name, const char* titleKey) {
  T& form = kit::Panel<T>(rt, name, nullptr, kFormSize, kForm);
  kit::KeyedLabel(rt, "Title", &kit::Content(form), {0, kFormTitleY, 0}, kFormTitleSize, titleKey,
                  kForm + 1)
      .bold = true;
  return form;
}

LoginMenu& BuildLoginMenu(Runtime& rt) {
  LoginMenu& login = Menu::Build<LoginMenu>(rt, "LoginMenu");
  GameObject& panel = kit::Content(login);
  // Made a raycast target so that the background itself receives taps that miss the buttons,
  // instead of passing them on to whatever lies behind.
  kit::Fill(rt, "Background", &panel, {}, kCanvas, kBackground, kScreen).raycastTarget = true;
  kit::KeyedLabel(rt, "Title", &panel, kTitle, kTitleSize, kTitleKey, kScreen + 1, kTitleFontSize)
      .bold = true;
  // The language buttons use TextButton with a fixed label, while the others use Button with a
  // key.
  kit::TextButton(rt, "EnglishButton", &panel, {kEnglishX, kLanguageY, 0}, kLanguageSize,
                  kEnglishLabel, kScreen + 1,
                  [&login] { login.SetLanguage(static_cast<int>(Language::English)); });
  kit::TextButton(rt, "ArabicButton", &panel, {kArabicX, kLanguageY, 0}, kLanguageSize,
                  kArabicLabel, kScreen + 1,
                  [&login] { login.SetLanguage(static_cast<int>(Language::Arabic)); })
      .gameObject()
      .GetComponentInChildren<ui::Text>()
      ->rightToLeft = true;
  // Sound on or off before the first match, in the current language.
  auto& sound =
      kit::OptionSwitch<SoundSwitch>(rt, "SoundSwitch", &panel, kSound, kSoundSize, kScreen + 1);
  sound.gameObject().AddComponent<SoundSwitchPrefListener>();
  kit::Button(rt, "GuestButton", &panel, kGuest, kRoadSize, kGuestKey, kScreen + 1,
              [&login] { login.Guest(); });
  kit::Button(rt, "EmailButton", &panel, kEmailRoad, kRoadSize, kEmailRoadKey, kScreen + 1,
              [&login] { login.RegisterByEmail(); });
  // This button is smaller than the two roads above it, so its label is reached through the
  // finished button and set to a font size of 30.
  kit::Button(rt, "ForgetButton", &panel, kForget, kForgetSize, kForgetKey, kScreen + 1,
              [&login] { login.ResetPlayerProfile(); })
      .gameObject()
      .GetComponentInChildren<ui::Text>()
      ->fontSize = kSmallFontSize;
  return login;
}

}  // namespace

// Call once per scene start. Nothing is returned: the menus stay reachable through the runtime and
// through the pointers set between them here.
void BuildStartScene(Runtime& rt) {
  LoginMenu& login = BuildLoginMenu(rt);

  auto& byEmail = BuildForm<LoginByEmailMenu>(rt, "LoginByEmailMenu", kLogInKey);
  GameObject& loginForm = kit::Content(byEmail);
  byEmail.Email_RTL =
      &kit::Input(rt, "Email_RTL", &loginForm, FieldAt(0), kFieldSize, kEmailKey, kForm + 1);
  byEmail.Password_RTL = &kit::Input(rt, "Password_RTL", &loginForm, FieldAt(1), kFieldSize,
                                     kPasswordKey, kForm + 1, true);

  auto& registration = BuildForm<RegiterByEmailMenu>(rt, "RegiterByEmailMenu", kRegisterKey);
  GameObject& registerForm = kit::Content(registration);
  registration.Username_RTL =
      &kit::Input(rt, "Username_RTL", &registerForm, FieldAt(0), kFieldSize, kNameKey, kForm + 1);
  registration.Email_RTL =
      &kit::Input(rt, "Email_RTL", &registerForm, FieldAt(1), kFieldSize, kEmailKey, kForm + 1);
  registration.Password_RTL = &kit::Input(rt, "Password_RTL", &registerForm, FieldAt(2), kFieldSize,
                                          kPasswordKey, kForm + 1, true);

  // The buttons come only after both forms exist, because the two switch buttons capture both of
  // them.
  kit::Button(rt, "LoginButton", &loginForm, {kSubmitX, kSubmitY, 0}, kit::kButtonSize, kLogInKey,
              kForm + 1, [&byEmail] { byEmail.Login(); });
  kit::Button(rt, "ToRegisterButton", &loginForm, {kSwitchX, kSubmitY, 0}, kSwitchSize,
              kToRegisterKey, kForm + 1, [&byEmail, &registration] {
                // One form closes before the other opens, since both are panels of the same size
                // and order and would cover each other.
                byEmail.Close();
                registration.Open();
              });
  kit::Button(rt, "RegisterButton", &registerForm, {kSubmitX, kSubmitY, 0}, kit::kButtonSize,
              kRegisterKey, kForm + 1, [&registration] { registration.Register(); });
  kit::Button(rt, "ToLoginButton", &registerForm, {kSwitchX, kSubmitY, 0}, kSwitchSize, kToLoginKey,
              kForm + 1, [&byEmail, &registration] {
                registration.Close();
                byEmail.Open();
              });

  // Enter in any field of a form sends it.
  for (ui::InputField* f : {byEmail.Email_RTL, byEmail.Password_RTL})
    f->OnSubmit.Subscribe([&byEmail](const std::string&) { byEmail.Login(); });
  // The submitted text is ignored, because Register reads all three fields itself; Enter therefore
  // does the same as the button.
  for (ui::InputField* f :
       {registration.Username_RTL, registration.Email_RTL, registration.Password_RTL})
    f->OnSubmit.Subscribe([&registration](const std::string&) { registration.Register(); });

  MessageBox& errors = MessageBox::Create(rt);
  errors.gameObject().Name("ErrorMenu");
  LoadingMenu& loading = BuildLoadingMenu(rt, nullptr);
  loading.NextMenu = &login;

  login.RegisterByEmailMenu = &registration;
  login.LoginByEmailMenu = &byEmail;
  // One loading menu and one error box serve all three menus. Their requests open the loading
  // menu, and on failure they hand both to ShowFailure, so a menu added here needs the same two
  // pointers.
  login.LoadingMenu = byEmail.LoadingMenu = registration.LoadingMenu = &loading;
  login.ErrorMenu = byEmail.ErrorMenu = registration.ErrorMenu = &errors;
  byEmail.RegisterByEmail = &registration;
  registration.LoginByEmailMenu = &byEmail;

  // Kept at the end so that the links above are in place before the loading menu can move on to
  // the login menu.
  loading.Open();
  loading.StartLoading();
}
