// The score screen shown after each round: the round's figures and the match totals (ours
// seen from the local seat) as the match controller holds them. It runs its OK by itself
// once the match controller's AutoStartRoundDuration has passed.
#pragma once

#include "foundation/ui/Menu.h"
#include "platform/engine/Handles.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ScoreLine;
namespace Orvane::Localization {
class LocalizedTMP;
}

class ScoreMenu : public Menu {
 public:
  static constexpr int kGroundPoints = 10;  // the last trick's bonus

  ui::Image* LogoImage = nullptr;
  Orvane::Localization::LocalizedTMP* Title = nullptr;
  ui::Text* Result_Text = nullptr;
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

 private:
  // Right to left in Arabic: the row captions go to the right and ours before theirs.
  void MirrorColumnsForLanguage();
  // Runs OK as a tap would; while the match goes on the countdown starts again, so a device
  // that becomes the master with this screen still open starts the next round itself.
  void AutoClose();
};
