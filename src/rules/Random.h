// Random streams. Rules that draw (the deal, the computer's choices) take a stream from
// the caller, so each purpose can have its own and a match repeats from its seed.
#pragma once

#include <cstdint>

namespace rules {

class RandomStream {
 public:
  virtual ~RandomStream() = default;
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // Float in [minInclusive, maxInclusive].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
};

// xoshiro256** seeded through splitmix64 with our own distributions: the same numbers on
// every machine and standard library.
class SeededStream final : public RandomStream {
 public:
  explicit SeededStream(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  int Range(int minInclusive, int maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;
  // Float in [0, 1].
  float Value();

 private:
  uint64_t s_[4];
};

// The seed of one purpose's stream within a match: streams of different purposes (and
// seats) never share numbers.
uint64_t StreamSeed(uint64_t matchSeed, uint64_t purpose);

// Purposes of a match's streams. A seat's computer draws from kComputerStream + seat.
inline constexpr uint64_t kDealStream = 1;
inline constexpr uint64_t kComputerStream = 16;

}  // namespace rules
