#pragma once
#include <cstdint>
#include <random>

namespace kt {

// The engine-wide random source.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // Integer in [a, b): b is excluded; returns a when the range is empty.
  int range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(gen_);
  }
  // Real in [a, b]: both ends included.
  float range(float a, float b) {
    if (b <= a) return a;
    std::uint64_t r = gen_() >> 40;  // 24 bits
    return a + (b - a) * static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
  }
  float value() { return range(0.f, 1.f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace kt
