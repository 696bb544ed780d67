/*
 * Adds up match results one at a time and prints the totals in either form. A failed match counts
 * in matches_ and is kept whole in failures_, but adds nothing to the other totals. Averages per
 * match therefore divide by the finished matches only, while matches per second covers the failed
 * ones too.
 */
#include "tools/sim/SimSummary.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace {
// Gives 0 when no match finished, which also keeps NaN and infinity out of the output.
double PerMatch(long count, int matches) {
  return matches ? double(count) / matches : 0;
}
double Rate(int matches, double seconds) {
  return seconds > 0 ? matches / seconds : 0;
}
}  // namespace

void SimSummary::Add(const MatchResult& r) {
  ++matches_;
  // Returning here keeps partial counts out of the averages: with 10 matches, 2 of them failed,
  // and 80 rounds, the average is 80 / 8 = 10.
  if (r.failed) {
    failures_.push_back(r);
    return;
  }
  rounds_ += r.rounds;
  thrownIn_ += r.thrownIn;
  hokom_ += r.hokom;
  san_ += r.san;
  ashkal_ += r.ashkal;
  doubled_ += r.doubled;
  kappoots_ += r.kappoots;
  made_ += r.made;
  // Any other winner value counts as a tie, which keeps the index inside wins_. Wins and ties
  // together equal the finished matches.
  if (r.winner == 0 || r.winner == 1)
    ++wins_[r.winner];
  else
    ++ties_;
}

void SimSummary::PrintText(std::ostream& out, double wallSeconds) const {
  out << "matches            " << matches_ << " (" << failures_.size() << " failed)\n"
      << "rounds             " << rounds_ << "\n"
      << "thrown-in deals    " << thrownIn_ << "\n"
      << "contracts          Hokom " << hokom_ << ", San " << san_ << ", Ashkal " << ashkal_ << "\n"
      << "doubled rounds     " << doubled_ << "\n"
      << "contracts made     " << made_ << "\n"
      << "Kappoots           " << kappoots_ << "\n"
      << "wins               seats 0+2 (" << levels_[0] << "): " << wins_[0] << ", seats 1+3 ("
      << levels_[1] << "): " << wins_[1] << ", equal: " << ties_ << "\n"
      << "rounds per match   " << PerMatch(rounds_, matches_ - int(failures_.size())) << "\n"
      << "wall seconds       " << wallSeconds << "\n"
      << "matches per second " << Rate(matches_, wallSeconds) << "\n";
}

void SimSummary::PrintJson(std::ostream& out, double wallSeconds) const {
  const int finished = matches_ - int(failures_.size());
  nlohmann::json j = {
      {"matches", matches_},
      {"failures", failures_.size()},
      {"rounds", rounds_},
      {"thrown_in", thrownIn_},
      {"contracts", {{"Hokom", hokom_}, {"San", san_}, {"Ashkal", ashkal_}}},
      {"doubled", doubled_},
      {"kappoots", kappoots_},
      {"made", made_},
      {"wins", {wins_[0], wins_[1]}},
      {"levels", {levels_[0], levels_[1]}},
      {"ties", ties_},
      {"rounds_per_match", PerMatch(rounds_, finished)},
      {"seconds", wallSeconds},
      {"matches_per_second", Rate(matches_, wallSeconds)},
  };
  // Made an array explicitly so that a run without failures prints [] and not null.
  auto seeds = nlohmann::json::array();
  for (const auto& f : failures_) seeds.push_back(f.seed);
  j["failed_seeds"] = seeds;
  out << j.dump() << "\n";
}
