#include "table_view/ScoreMenu.h"

#include "economy/Bundle.h"
#include "foundation/helper/Helper.h"
#include "foundation/localization/LocalizationKeys.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Text.h"
#include "table_view/ScoreLine.h"
#include "table_view/SoundManager.h"
#include "table_view/TableLayout.h"

namespace {

const engine::Color kLostColor{1, 0, 0, 1};
const engine::Color kWonColor{0, 1, 0, 1};

void SetRow(ScoreLine* row, int ours, int thiers) {
  if (row) row->SetScore(ours, thiers);
}

float AutoStartRoundDuration() {
  constexpr float kDefault = 3;
  return GameManager::manager ? GameManager::manager->AutoStartRoundDuration : kDefault;
}

}  // namespace

void ScoreMenu::OnMenuOpened() {
  autoCloseTimer = AutoStartRoundDuration();
  auto& runtime = gameObject().runtime();
  runtime.WakeAt(runtime.Time() + autoCloseTimer);
  if (SoundManager::manager) SoundManager::manager->Play(Sounds::ScoreMenuOpen, false);
  MirrorColumnsForLanguage();
}

void ScoreMenu::MirrorColumnsForLanguage() {
  namespace L = table_layout;
  const int language = prefs::PreferenceStore::Get().GetInt(
      Orvane::Save::SavedPrefs::Language(), static_cast<int>(Orvane::Save::Language::Not_SET));
  const float side = language == static_cast<int>(Orvane::Save::Language::Arabic) ? -1.f : 1.f;
  auto place = [side](engine::GameObject* o, float x) {
    if (!o) return;
    engine::Vec3 at = o->transform().LocalPosition();
    at.x = side * x;
    o->transform().LocalPosition(at);
  };
  engine::GameObject* panel = gameObject().Find(kPanelName);
  if (!panel) return;
  place(panel->Find("OursHeader"), L::kScoreColumnOurs);
  place(panel->Find("TheirsHeader"), L::kScoreColumnTheirs);
  for (::ScoreLine* row : {BaitsLine, GroundLine, ProjectsLine, PointsLine, ScoreLine}) {
    if (!row) continue;
    place(row->gameObject().Find("Caption"), L::kScoreColumnLabels);
    if (row->Ours) place(&row->Ours->gameObject(), L::kScoreColumnOurs);
    if (row->Thiers) place(&row->Thiers->gameObject(), L::kScoreColumnTheirs);
  }
}

void ScoreMenu::Update() {
  if (!IsOpen()) return;
  auto& runtime = gameObject().runtime();
  autoCloseTimer -= runtime.DeltaTime();
  if (autoCloseTimer <= 0) {
    AutoClose();
    return;
  }
  runtime.WakeAt(runtime.Time() + autoCloseTimer);
}

void ScoreMenu::AutoClose() {
  OnClick_OK();
  auto* gm = GameManager::manager;
  if (!IsOpen() || !gm || gm->GameOver) return;
  autoCloseTimer = AutoStartRoundDuration();
  auto& runtime = gameObject().runtime();
  runtime.WakeAt(runtime.Time() + autoCloseTimer);
}

void ScoreMenu::OnClick_OK() {
  auto* gm = GameManager::manager;
  if (!gm) return;
  if (!gm->GameOver) {
    // Only the master's call goes out; its message closes this screen on every device.
    gm->StartNewRound();
    return;
  }
  if (room::RoomService::Get().OfflineMode()) {
    // The reload destroys the tapped button, so it waits for the frame instead of
    // running inside the tap.
    Helper::InvokeAfter(*this, 0, [&runtime = gameObject().runtime()] {
      runtime.LoadScene(runtime.ActiveScene());
    });
    return;
  }
  if (!(Bundle::S && Bundle::S->IsLeague)) gm->GoToMainMenu();
  // A league match moves on to its next room by itself.
}

void ScoreMenu::AddScore(int ourBaits, int thierBaits, bool isGroundOurs, int ourProjects,
                         int thierProjects, int ourPoints, int thierPoints, int ourScore,
                         int theirScore) {
  SetRow(BaitsLine, ourBaits, thierBaits);
  SetRow(GroundLine, isGroundOurs ? kGroundPoints : 0, isGroundOurs ? 0 : kGroundPoints);
  SetRow(ProjectsLine, ourProjects, thierProjects);
  SetRow(PointsLine, ourPoints, thierPoints);
  SetRow(ScoreLine, ourScore, theirScore);

  auto* gm = GameManager::manager;
  if (!gm) return;
  const bool oursHoldContract = gm->IsSheriaTeam(gm->LocalPlayer);
  const int contractScore = oursHoldContract ? ourScore : theirScore;
  const int otherScore = oursHoldContract ? theirScore : ourScore;
  const bool lost = contractScore < otherScore;  // equal scores count as made
  if (Result_Text) {
    Result_Text->text = MatchText(LocalizationKeys::TradingResult) +
                        MatchText(lost ? LocalizationKeys::isLose : LocalizationKeys::isWin);
    Result_Text->color = lost ? kLostColor : kWonColor;
  }

  if (LogoImage) LogoImage->gameObject().SetActive(gm->GameType == GameType::Hokom);
  SetLogoSprite();
  if (Title) Title->setKey(Name(gm->GameType));

  if (gm->Match.Over()) {
    if (Title) Title->setKey(LocalizationKeys::GameOver);
    if (OK_ButtonText) OK_ButtonText->setKey(LocalizationKeys::NewGame);
    if (LogoImage) LogoImage->gameObject().SetActive(false);
  }
}

int ScoreMenu::OurTeamTotalScore() const {
  auto* gm = GameManager::manager;
  return gm ? gm->Match.Total(gm->LocalTeam()) : 0;
}

int ScoreMenu::TheirTeamTotalScore() const {
  auto* gm = GameManager::manager;
  return gm ? gm->Match.Total(1 - gm->LocalTeam()) : 0;
}

void ScoreMenu::SetLogoSprite() {
  auto* gm = GameManager::manager;
  if (!gm || !LogoImage) return;
  switch (gm->HokomType) {
    case CardType::Bastoni:
      LogoImage->sprite = BastoniLogo;
      break;
    case CardType::Coppe:
      LogoImage->sprite = CoppeLogo;
      break;
    case CardType::Spade:
      LogoImage->sprite = SpadeLogo;
      break;
    case CardType::Denari:
      LogoImage->sprite = DenariLogo;
      break;
  }
}

void ScoreMenu::OnMenuClosed() {}
