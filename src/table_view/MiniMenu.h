// The round summary panel: who holds the contract, the contract, the trump symbol, the
// double and lock, the round's card points and the match's game points, ours and theirs
// seen from the local seat. Its networked object belongs to the master: a sent update
// goes out only from there, and every device applies a received one.
#pragma once

#include <array>
#include <string>

#include "match/MatchEnums.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace room {
class NetworkView;
}
class SeatNameLabel;

class MiniMenu : public engine::Component {
 public:
  ui::Text* TotalBontsOursText = nullptr;
  ui::Text* TotalBontsTheirsText = nullptr;
  ui::Text* RoundPointsOursText = nullptr;
  ui::Text* RoundPointsTheirsText = nullptr;
  ui::Text* SheriaName = nullptr;
  ui::Text* GameTypeText = nullptr;
  ui::Text* DoubleValueText = nullptr;
  ui::Image* HokomTypeImage = nullptr;
  ui::Image* LockImage = nullptr;
  engine::Sprite Bastoni, Coppe, Spade, Denari;
  int TotalBontsOurs = 0;
  int TotalBontsTheirs = 0;
  int RoundPointsOurs = 0;
  int RoundPointsTheirs = 0;
  room::NetworkView* networkView = nullptr;

  void SetRoundInfo(const std::string& sheriaName, GameType gameType, CardType hokomType,
                    float doubleFactor, HokomOpenLockedState hokomOpenLocked, bool send);
  void RPC_SetRoundInfo(const std::string& sheriaName, int gameTypeEnum, int hokomTypEnum,
                        float doubleFactor, int hokomOpenLockedEnum);
  // totalReset also clears the match's game points (match start); false at round start.
  void Reset(bool totalReset);
  void SetResult(int ourAddedBonts, int theirAddedBonts, int ourAddedPoints, int theirAddedPoints);

 protected:
  void Start() override;

 private:
  void BindNetworkView();
  void ShowTotals();
  void ShowSheriaName(const std::string& seatName);
  bool handlersBound_ = false;
  // The figures last written into the four totals' texts (a text first shows a figure).
  static constexpr int kTotals = 4;
  std::array<int, kTotals> shownTotals_{};
  std::array<ui::Text*, kTotals> shownTexts_{};
  // The seat name label of SheriaName, found once.
  SeatNameLabel* sheriaLabel_ = nullptr;
  ui::Text* sheriaLabelOf_ = nullptr;
};
