/*
 * Fills the score screen after a round and runs its countdown. AddScore writes the rows, then the
 * verdict, logo and title, and replaces some of these at the end when the match is over.
 * OnMenuOpened starts the countdown, Update spends it and AutoClose presses OK when it runs out.
 * OnClick_OK either asks for the next round or leaves the finished match. The match state comes
 * from GameManager::manager, which is checked for null wherever it is used.
 */
#include "table_view/ScoreMenu.h"

#include <string_view>
#include <utility>

#include "economy/Bundle.h"
#include "foundation/helper/Helper.h"
#include "foundation/localization/LocalizationKeys.h"
#include "foundation/localization/LocalizedTMP.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Text.h"
#include "rules/Match.h"
#include "table_view/ScoreLine.h"
#include "table_view/SoundManager.h"

namespace {

const engine::Color kLostColor{1, 0, 0, 1};
const engine::Color kWonColor{0, 1, 0, 1};

void SetRow(ScoreLine* row, int ours, int thiers) {
  if (row) row->SetScore(ours, thiers);
}

// Falls back to 3 when there is no match controller, so the countdown still has a length.
float AutoStartRoundDuration() {
  constexpr float kDefault = 3;
  return GameManager::manager ? GameManager::manager->AutoStartRoundDuration : kDefault;
}

}  // namespace

void ScoreMenu::OnMenuOpened() {
  // Each opening starts a full countdown, whatever an earlier one left over. The wake is set for
  // its end: at time 10 with a duration of 3, for 13.
  autoCloseTimer = AutoStartRoundDuration();
  auto& runtime = gameObject().runtime();
  runtime.WakeAt(runtime.Time() + autoCloseTimer);
  if (SoundManager::manager) SoundManager::manager->Play(Sounds::ScoreMenuOpen, false);
}

// Teams are numbered 0 and 1, so 1 - localTeam is the other side. Any winner other than localTeam
// selects the lost text.
std::string ScoreMenu::MatchResult(const rules::Match& match, int localTeam) {
  const bool oursWon = match.Winner() == localTeam;
  std::string text = MatchText(oursWon ? kMatchWonKey : kMatchLostKey);
  const int ours = match.Total(localTeam), theirs = match.Total(1 - localTeam);
  // The placeholders go by winner and loser, not by side. With localTeam 1, totals of 152 for team
  // 0 and 90 for team 1, and team 0 the winner, the lost text gets 152 for "{0}" and 90 for "{1}".
  // Only the first occurrence of each mark is replaced, and a text without a mark is left as it
  // is.
  const int winner = oursWon ? ours : theirs, loser = oursWon ? theirs : ours;
  for (auto [mark, value] : {std::pair{"{0}", winner}, std::pair{"{1}", loser}})
    if (const size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, std::string_view(mark).size(), std::to_string(value));
  return text;
}

void ScoreMenu::ShowMatchResult() {
  auto* gm = GameManager::manager;
  if (!MatchResult_Text || !gm) return;
  const bool over = gm->Match.Over();
  // The label is switched off as well as on, so a result from a finished match does not stay
  // visible in a running one.
  MatchResult_Text->gameObject().SetActive(over);
  if (over) MatchResult_Text->text = MatchResult(gm->Match, gm->LocalTeam());
}

void ScoreMenu::Update() {
  if (!IsOpen()) return;
  auto& runtime = gameObject().runtime();
  autoCloseTimer -= runtime.DeltaTime();
  // AutoClose sets its own wake when it restarts the countdown, hence the return before the one
  // below.
  if (autoCloseTimer <= 0) {
    AutoClose();
    return;
  }
  // The wake is set again from what is left after this frame: 3 less a frame of 0.5 asks for a
  // wake 2.5 from now.
  runtime.WakeAt(runtime.Time() + autoCloseTimer);
}

void ScoreMenu::AutoClose() {
  OnClick_OK();
  auto* gm = GameManager::manager;
  // Checked after OK has run, since OK may have closed the screen. Only a screen that is still
  // open in an unfinished match gets a new countdown.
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
  // Offline, a finished match starts over by loading the active scene again.
  if (room::RoomService::Get().OfflineMode()) {
    // The reload destroys the tapped button, so it waits for the frame instead of
    // running inside the tap.
    Helper::InvokeAfter(*this, 0, [&runtime = gameObject().runtime()] {
      // The runtime reference is taken when the callback is created, so the callback itself does
      // not go through this menu.
      runtime.LoadScene(runtime.ActiveScene());
    });
    return;
  }
  if (!(Bundle::S && Bundle::S->IsLeague)) gm->GoToMainMenu();
  // A league match moves on to its next room by itself.
}

// The rows are filled even without a match controller; everything after them needs one. The first
// of each pair of figures belongs to the local seat's side.
void ScoreMenu::AddScore(int ourBaits, int thierBaits, bool isGroundOurs, int ourProjects,
                         int thierProjects, int ourPoints, int thierPoints, int ourScore,
                         int theirScore) {
  SetRow(BaitsLine, ourBaits, thierBaits);
  // The bonus goes whole to one side: 10 and 0 when the ground is ours, 0 and 10 when it is not.
  SetRow(GroundLine, isGroundOurs ? kGroundPoints : 0, isGroundOurs ? 0 : kGroundPoints);
  SetRow(ProjectsLine, ourProjects, thierProjects);
  SetRow(PointsLine, ourPoints, thierPoints);
  SetRow(ScoreLine, ourScore, theirScore);

  auto* gm = GameManager::manager;
  if (!gm) return;
  // The verdict is about the side holding the contract, not the local side. With 60 for us, 102
  // for them and the contract theirs, contractScore is 102 and otherScore 60, so the text says
  // won, in green, although our side scored less.
  const bool oursHoldContract = gm->IsSheriaTeam(gm->LocalPlayer);
  const int contractScore = oursHoldContract ? ourScore : theirScore;
  const int otherScore = oursHoldContract ? theirScore : ourScore;
  const bool lost = contractScore < otherScore;  // equal scores count as made
  if (Result_Text) {
    Result_Text->text = MatchText(LocalizationKeys::TradingResult) +
                        MatchText(lost ? LocalizationKeys::isLose : LocalizationKeys::isWin);
    Result_Text->color = lost ? kLostColor : kWonColor;
  }

  if (LogoImage) LogoImage->gameObject().SetActive(gm->GameType() == GameType::Hokom);
  SetLogoSprite();
  if (Title) Title->setKey(Name(gm->GameType()));
  ShowMatchResult();

  // Has to come after the lines above, because it overrides the round's title and the logo's
  // visibility set there.
  if (gm->Match.Over()) {
    if (Title) Title->setKey(LocalizationKeys::GameOver);
    if (OK_ButtonText) OK_ButtonText->setKey(LocalizationKeys::NewGame);
    if (LogoImage) LogoImage->gameObject().SetActive(false);
  }
}

// Gives 0 when there is no match controller, which looks the same as a team without points.
int ScoreMenu::OurTeamTotalScore() const {
  auto* gm = GameManager::manager;
  return gm ? gm->Match.Total(gm->LocalTeam()) : 0;
}

int ScoreMenu::TheirTeamTotalScore() const {
  auto* gm = GameManager::manager;
  return gm ? gm->Match.Total(1 - gm->LocalTeam()) : 0;
}

// A value outside the four suits keeps the sprite already shown. Visibility is not touched here;
// AddScore decides it from the contract type.
void ScoreMenu::SetLogoSprite() {
  auto* gm = GameManager::manager;
  if (!gm || !LogoImage) return;
  switch (gm->HokomType()) {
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
