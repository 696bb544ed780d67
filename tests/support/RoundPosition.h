// Table tests that set a position directly: the table's round goes on to the play from the
// hands the seats hold now.
#pragma once

#include <array>

#include "match/GameManager.h"
#include "match/TableRules.h"
#include "players/Player.h"

namespace test_support {

inline void StartPlay(GameManager& gm, int leader) {
  std::array<rules::Hand, GameManager::kSeatCount> hands;
  for (int i = 0; i < GameManager::kSeatCount; ++i) hands[i] = HandOf(gm.Players[i]->Cards);
  gm.RoundForTests().SetPlay(hands, leader);
}

}  // namespace test_support
