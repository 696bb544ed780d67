/*
 * Produces repeatable random numbers from a 64-bit seed. Seed fills the four state words, Next
 * advances them, and both Range forms and Value draw through Next, so the order and number of
 * calls determine later results.
 */
#include "rules/Random.h"

namespace rules {
namespace {
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void SeededStream::Seed(uint64_t seed) {
  // Mix maps different inputs to different outputs, so the four words differ and the state cannot
  // be all zero, from which the generator would yield only zeros.
  for (auto& word : s_) {
    seed += kGolden;
    word = Mix(seed);
  }
}

uint64_t SeededStream::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  // Taken before s_[1] changes below.
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int SeededStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first avoids int overflow on ranges such as INT_MIN to INT_MAX.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float SeededStream::Value() {
  // 24 random bits over 2^24 - 1 so that both ends can be drawn.
  const uint32_t bits = static_cast<uint32_t>(Next() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float SeededStream::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

uint64_t StreamSeed(uint64_t matchSeed, uint64_t purpose) {
  return Mix(Mix(matchSeed + kGolden) ^ (purpose * kGolden));
}

}  // namespace rules
