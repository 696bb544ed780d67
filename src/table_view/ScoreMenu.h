// The score screen shown after each round: the round's figures and the match totals (ours
// seen from the local seat) as the match controller holds them. It runs its OK by itself
// once the match controller's AutoStartRoundDuration has passed.
#pragma once

#include <string>

#include "foundation/ui/Menu.h"
#include "platform/engine/Handles.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ScoreLine;
namespace rules {
class Match;
}
namespace Orvane::Localization {
class LocalizedTMP;
}

class ScoreMenu : public Menu {
 public:
  static constexpr int kGroundPoints = 10;                    // the last trick's bonus
  static constexpr const char* kMatchWonKey = "Match Won";    // "{0}" ours, "{1}" theirs
  static constexpr const char* kMatchLostKey = "Match Lost";  // "{0}" theirs, "{1}" ours

  ui::Image* LogoImage = nullptr;
  Orvane::Localization::LocalizedTMP* Title = nullptr;
  ui::Text* Result_Text = nullptr;
  // At the match's end: which team won it and the final totals, in words.
  ui::Text* MatchResult_Text = nullptr;
  Orvane::Localization::LocalizedTMP* OK_ButtonText = nullptr;
  ::ScoreLine* BaitsLine = nullptr;
  ::ScoreLine* GroundLine = nullptr;
  ::ScoreLine* ProjectsLine = nullptr;
  ::ScoreLine* PointsLine = nullptr;
  ::ScoreLine* ScoreLine = nullptr;
  engine::Sprite BastoniLogo, CoppeLogo, SpadeLogo, DenariLogo;
  float autoCloseTimer = 0;

  // The match totals of the local seat's team and of the other team.
  int OurTeamTotalScore() const;
  int TheirTeamTotalScore() const;

  void OnMenuOpened() override;
  void OnClick_OK();
  void AddScore(int ourBaits, int thierBaits, bool isGroundOurs, int ourProjects, int thierProjects,
                int ourPoints, int thierPoints, int ourScore, int theirScore);
  void SetLogoSprite();
  void OnMenuClosed() override;
  // Counts the countdown down while open.
  void Update() override;

  // The match's result in the current language, as the match holds it: the winning team
  // (the local seat's, or the other, which a tie is settled as) and the final totals.
  static std::string MatchResult(const rules::Match& match, int localTeam);

 private:
  void ShowMatchResult();
  // Runs OK as a tap would; while the match goes on the countdown starts again, so a device
  // that becomes the master with this screen still open starts the next round itself.
  void AutoClose();
};
