#pragma once
// Random integers in [low, high] for the initial weights, from the engine's
// own 15-bit generator (values 0..32767). One object per training call: no
// state is shared between calls or threads.

#include <cstdint>
#include <functional>

class RandomIntRange {
 public:
  // Raw 15-bit values; replaceable so that tests can script the draws.
  using Source = std::function<int()>;

  RandomIntRange(int low, int high);

  // high < low is reported to the diagnostic sink and gives 0..1.
  void SetRange(int low, int high);
  int Draw();
  int Next();  // one raw value 0..32767
  int Low() const { return low_; }
  int High() const { return high_; }

  // Non-zero: a fixed seed; 0: the clock mixed with a per-process counter, so
  // that two trainings started in the same instant differ.
  void SeedRandom(unsigned seed);
  void SetSource(Source source) { source_ = std::move(source); }

 private:
  int low_ = 0;
  int high_ = 1;
  std::uint32_t state_ = 1;
  Source source_;
};
