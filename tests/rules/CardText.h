// Cards written as two letters, suit then rank: "BA" is the Bastoni Ace, "DT" the Denari
// 10 ("BCSD" and "AKQJT987").
#pragma once

#include <sstream>
#include <string>

#include "rules/Cards.h"

namespace rules_test {

inline rules::CardId C(const std::string& code) {
  const std::string suits = "BCSD", ranks = "AKQJT987";
  return rules::MakeCard(static_cast<rules::CardType>(suits.find(code[0])),
                         static_cast<rules::CardValue>(ranks.find(code[1])));
}

inline rules::Hand H(const std::string& codes) {
  rules::Hand hand;
  std::istringstream in(codes);
  for (std::string code; in >> code;) hand.Add(C(code));
  return hand;
}

inline std::string Text(rules::Hand hand) {
  std::string out;
  for (rules::CardId c : hand) {
    if (!out.empty()) out += ' ';
    out += "BCSD"[static_cast<int>(rules::SuitOf(c))];
    out += "AKQJT987"[rules::RankNumber(c)];
  }
  return out;
}

}  // namespace rules_test
