// One row of the score screen: ours and theirs.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

class ScoreLine : public engine::Component {
 public:
  ui::Text* Ours = nullptr;
  ui::Text* Thiers = nullptr;

  void SetScore(int ours, int thiers);
};
