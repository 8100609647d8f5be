/*
 * Lists the binary save files that the progress tests read, with the content expected of each, and
 * loads them from the directory named by KT_NRBF_FIXTURES.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace kt::test {

// The reference formatter's files and the flags each holds.
struct Fixture {
  const char* file;
  // One character per level in list order, '1' for unlocked: "011" is three levels with the first
  // locked. The words "empty" and "null" stand for a list without entries and for no list.
  const char* flags;
  bool addRecipe;  // made with new List() + Add, as our writer does
};

inline constexpr Fixture kFixtures[] = {
    {"ten-first-two-unlocked.bin", "1100000000", true},
    {"ten-all-locked.bin", "0000000000", true},
    {"twelve-mixed.bin", "101010101011", true},
    {"one-unlocked.bin", "1", true},
    {"three-one-trailing-null.bin", "011", true},
    {"four-full-capacity.bin", "1001", true},
    {"empty-list.bin", "empty", true},
    {"null-list.bin", "null", true},
    {"one-unlocked-capacity-300.bin", "1", false},
};

inline std::string fixturePath(const std::string& name) { return std::string(KT_NRBF_FIXTURES) + "/" + name; }

inline std::vector<std::uint8_t> loadFixture(const std::string& name) {
  std::ifstream in(fixturePath(name), std::ios::binary);
  // Throws so that a missing file is not mistaken for an empty one.
  if (!in) throw std::runtime_error("missing fixture " + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kt::test
