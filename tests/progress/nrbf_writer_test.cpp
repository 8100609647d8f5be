/*
 * Checks the writer's bytes against the fixtures and against the reader. Fixtures marked addRecipe
 * must match byte for byte, while the full set must survive reading, writing and reading again
 * with equal records. The last test cuts the null run out of the output to check list capacities
 * up to 1024.
 */
#include "progress/nrbf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures.h"
#include "progress/nrbf_reader.h"

namespace kt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// "null" gives a record without a list, "empty" one with a list of no entries.
SaveRecord recordOf(const std::string& flags) {
  if (flags == "null") return SaveRecord{};
  std::vector<bool> levels;
  if (flags != "empty") {
    for (char c : flags) levels.push_back(c == '1');
  }
  return SaveRecord{levels};
}

TEST(NrbfWriter, WritesTheReferenceBytesForAddBuiltLists) {
  for (const test::Fixture& f : test::kFixtures) {
    if (!f.addRecipe) continue;
    SCOPED_TRACE(f.file);
    EXPECT_EQ(writePlayerData(recordOf(f.flags)), test::loadFixture(f.file));
  }
}

TEST(NrbfWriter, FixturesRoundTrip) {
  for (const test::Fixture& f : test::kFixtures) {
    SCOPED_TRACE(f.file);
    const ReadResult first = readPlayerData(test::loadFixture(f.file));
    ASSERT_TRUE(first.record) << first.error;
    const ReadResult second = readPlayerData(writePlayerData(*first.record));
    ASSERT_TRUE(second.record) << second.error;
    EXPECT_EQ(*second.record, *first.record);
  }
}

// The null-run record just before the first entry record (id 5).
Bytes nullRunBefore(const Bytes& b, std::size_t count) {
  const Bytes firstEntry = {0x05, 0x05, 0x00, 0x00, 0x00};
  // 0x1d2 is the first array slot and each reference takes 5 bytes, so with one entry the run
  // starts at 0x1d7. Without a run the range is empty.
  const auto from = b.begin() + static_cast<std::ptrdiff_t>(0x1d2 + 5 * count);
  const auto to = std::search(from, b.end(), firstEntry.begin(), firstEntry.end());
  return Bytes(from, to);
}

TEST(NrbfWriter, CapacityAndNullRunsFollowTheFormatter) {
  struct Case {
    std::size_t count;
    Bytes nullRun;  // 2..255 nulls: 0d n; one: 0a; 256 and more: 0e + Int32
  };
  // Capacity starts at 4 and doubles: 5 entries get 8 slots and 3 nulls, 257 get 512 and 255, 768
  // get 1024 and 256.
  const Case cases[] = {
      {1, {0x0d, 0x03}},  {3, {0x0a}},       {4, {}},           {5, {0x0d, 0x03}},
      {9, {0x0d, 0x07}},  {17, {0x0d, 0x0f}}, {257, {0x0d, 0xff}}, {768, {0x0e, 0x00, 0x01, 0x00, 0x00}},
      {1024, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<bool> levels(c.count);
    for (std::size_t i = 0; i < c.count; i += 3) levels[i] = true;
    const Bytes bytes = writePlayerData(SaveRecord{levels});
    EXPECT_EQ(nullRunBefore(bytes, c.count), c.nullRun);
    const ReadResult back = readPlayerData(bytes);
    ASSERT_TRUE(back.record) << back.error;
    EXPECT_EQ(back.record->levels, levels);
  }
}

}  // namespace
}  // namespace kt
