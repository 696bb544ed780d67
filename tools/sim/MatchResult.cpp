/*
 * Tallies scored rounds into a match's result and turns that result into a line of JSON and back.
 * The decoder demands each key the encoder writes, so a field must be added to or dropped from
 * both together.
 */
#include "tools/sim/MatchResult.h"

#include <nlohmann/json.hpp>

std::string EncodeResult(const MatchResult& r) {
  nlohmann::json j = {{"seed", r.seed},
                      {"rounds", r.rounds},
                      {"thrown_in", r.thrownIn},
                      {"hokom", r.hokom},
                      {"san", r.san},
                      {"ashkal", r.ashkal},
                      {"doubled", r.doubled},
                      {"kappoots", r.kappoots},
                      {"made", r.made},
                      {"winner", r.winner},
                      {"virtual_seconds", r.virtualSeconds},
                      {"failed", r.failed},
                      {"failure", r.failure}};
  // Indent -1 keeps everything on one line, as newlines inside the failure text are escaped.
  // Invalid UTF-8 is replaced, where the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<MatchResult> DecodeResult(const std::string& line) {
  // Malformed text gives a discarded value here instead of an exception; a missing key or
  // mismatched type throws below and also yields nullopt.
  auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  try {
    MatchResult r;
    r.seed = j.at("seed").get<uint64_t>();
    r.rounds = j.at("rounds").get<int>();
    r.thrownIn = j.at("thrown_in").get<int>();
    r.hokom = j.at("hokom").get<int>();
    r.san = j.at("san").get<int>();
    r.ashkal = j.at("ashkal").get<int>();
    r.doubled = j.at("doubled").get<int>();
    r.kappoots = j.at("kappoots").get<int>();
    r.made = j.at("made").get<int>();
    r.winner = j.at("winner").get<int>();
    r.virtualSeconds = j.at("virtual_seconds").get<double>();
    r.failed = j.at("failed").get<bool>();
    r.failure = j.at("failure").get<std::string>();
    return r;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

void CountRound(MatchResult& result, const ScoredRound& round) {
  ++result.rounds;
  switch (round.facts.contract) {
    case GameType::Hokom:
      ++result.hokom;
      break;
    case GameType::San:
      ++result.san;
      break;
    case GameType::Ashkal:
      ++result.ashkal;
      break;
    // Counts in rounds but under no contract.
    case GameType::Bas:
      break;
  }
  if (round.facts.doubleFactor > 1) ++result.doubled;
  if (round.kappoot) ++result.kappoots;
  // A contract team that fails scores nothing; one that makes it always scores.
  if (round.sheriaScore > 0) ++result.made;
  const auto& t = round.facts.totals;
  // Overwritten on each call, so rounds must be counted in playing order: last totals of 152 and
  // 100 give 0.
  result.winner = t[0] == t[1] ? -1 : (t[0] > t[1] ? 0 : 1);
}
