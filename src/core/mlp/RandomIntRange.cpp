/*
 * Draws bounded random integers by reducing a raw generator value to the range. The generator
 * state belongs to the object, so seeding affects only later draws, and a source, once set,
 * replaces the generator entirely.
 */
#include "core/mlp/RandomIntRange.h"

#include <atomic>
#include <chrono>

#include "core/model/matriz.h"

RandomIntRange::RandomIntRange(int low, int high) { SetRange(low, high); }

void RandomIntRange::SetRange(int low, int high) {
  if (high < low) {
    DiagnosticWrite("Error: HIGH value cannot be less than LOW value!\nUsing defaults: High = 1, Low = 0");
    low = 0;
    high = 1;
  }
  low_ = low;
  high_ = high;
}

int RandomIntRange::Next() {
  if (source_) return source_();
  // Linear congruential generator; the upper bits give the 15-bit value.
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ >> 16) & 0x7fffu);
}

int RandomIntRange::Draw() {
  // Both bounds are included, hence the + 1. For -5..5 the span is 11; a raw value of 27 leaves 5
  // and gives 0.
  const long span = static_cast<long>(high_) - low_ + 1;
  return static_cast<int>(Next() % span + low_);
}

void RandomIntRange::SeedRandom(unsigned seed) {
  if (seed != 0) {
    state_ = seed;
    return;
  }
  static std::atomic<std::uint64_t> calls{0};
  std::uint64_t x = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  x ^= (calls.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
  // splitmix64 finaliser: every input bit reaches the seed.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  state_ = static_cast<std::uint32_t>(x ^ (x >> 32));
}
