/*
 * Draws every number from one process-wide generator that starts with a fixed seed, so a run that
 * never calls Seed repeats too. Each draw advances the shared state, so results depend on the
 * order of all calls.
 */
#include "platform/engine/Random.h"

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and fully specified.
struct Generator {
  uint64_t s[4];
  void Seed(uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below; the order of these steps fixes the sequence.
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};
Generator& G() {
  static Generator g = [] {
    Generator x;
    x.Seed(0x4D414A4C4953ull);
    return x;
  }();
  return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { G().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, because a span such as INT_MIN to INT_MAX does not fit an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // The limit is a multiple of span. Range(1, 7) has span 6, so the top 4 of the 2^64 values are
  // redrawn.
  do r = G().Next();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both ends can be drawn.
  const uint32_t bits = static_cast<uint32_t>(G().Next() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
