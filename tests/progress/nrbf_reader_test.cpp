/*
 * Checks that the reader turns serialized save streams into level flags, and that damaged streams
 * give an error naming the problem and its byte offset. Good input comes from the fixture files
 * and from buildTen, which assembles a stream record by record so that one layout choice can vary
 * at a time. One test ties the two together byte for byte. The damage tests cut streams or
 * overwrite bytes at fixed offsets, so they depend on that exact layout.
 */
#include "progress/nrbf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"

namespace kt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the record in the text form the fixtures use for their flags. An absent list and a list
// without entries stay distinct, as "null" and "empty"; {true, false} becomes "10".
std::string flagsOf(const SaveRecord& r) {
  if (!r.levels) return "null";
  if (r.levels->empty()) return "empty";
  std::string s;
  for (bool b : *r.levels) s += b ? '1' : '0';
  return s;
}

TEST(NrbfReader, EveryFixtureReadsToItsFlags) {
  for (const test::Fixture& f : test::kFixtures) {
    SCOPED_TRACE(f.file);
    const ReadResult r = readPlayerData(test::loadFixture(f.file));
    ASSERT_TRUE(r.record) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(flagsOf(*r.record), f.flags);
  }
}

// Builds ten-entry streams in the layouts the reference formatter also
// accepts, to check the reader is not tied to one byte layout.
struct Variant {
  const char* name = "";
  // Slots in the item array; those past the last flag are filled with nulls. It must be at least
  // the number of flags, or the array declares fewer slots than are written.
  int capacity = 16;
  enum class Nulls { Run256, Singles, RunInt32 } nulls = Nulls::Run256;
  bool fullEntries = false;    // every entry a full class record
  bool inlineEntries = false;  // entries inside the array, not referenced
  std::string assembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  bool listMembersReordered = false;
  std::string trailer;
};

class Builder {
 public:
  void u8(std::uint8_t v) { b.push_back(v); }
  void i32(std::int32_t v) {
    // Little-endian: 328966 goes out as 06 05 05 00. The cast to unsigned comes first so that
    // negative values such as -1 shift as plain bit patterns.
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  }
  void str(const std::string& s) {
    // The length prefix holds seven bits per byte, so a single byte works only below 128. The list
    // name with the default assembly takes 119.
    u8(static_cast<std::uint8_t>(s.size()));  // all names here are shorter than 128
    b.insert(b.end(), s.begin(), s.end());
  }
  Bytes b;
};

// Record ids tie the parts together: 1 is the PlayerData, 2 the library, 3 the list, 4 its item
// array and 5 + i entry i. Despite the name, the number of entries is the length of flags.
Bytes buildTen(const Variant& v, const std::string& flags) {
  const std::string list = "System.Collections.Generic.List`1[[LevelsData, " + v.assembly + "]]";
  const auto n = static_cast<int>(flags.size());
  Builder w;
  // Header of 17 bytes: root id 1, header id -1, version 1.0.
  w.u8(0); w.i32(1); w.i32(-1); w.i32(1); w.i32(0);
  w.u8(12); w.i32(2); w.str(v.assembly);
  w.u8(5); w.i32(1); w.str("PlayerData"); w.i32(1); w.str("levels"); w.u8(3); w.str(list); w.i32(2);
  w.u8(9); w.i32(3);
  w.u8(4); w.i32(3); w.str(list); w.i32(3);
  // Names, type codes, extra type information and values are four parallel runs, so a change of
  // member order has to be made in all of them.
  if (v.listMembersReordered) {
    w.str("_size"); w.str("_items"); w.str("_version");
    w.u8(0); w.u8(4); w.u8(0);
    w.u8(8); w.str("LevelsData[]"); w.i32(2); w.u8(8);
    w.i32(n); w.u8(9); w.i32(4); w.i32(n);
  } else {
    w.str("_items"); w.str("_size"); w.str("_version");
    w.u8(4); w.u8(0); w.u8(0);
    w.str("LevelsData[]"); w.i32(2); w.u8(8); w.u8(8);
    // _version equals _size, as in a list filled by n calls of Add.
    w.u8(9); w.i32(4); w.i32(n); w.i32(n);
  }
  w.u8(7); w.i32(4); w.u8(0); w.i32(1); w.i32(v.capacity); w.u8(4); w.str("LevelsData"); w.i32(2);
  // Entry 0 spells out the class; later short entries name object 5 as the source of their member
  // layout, so entry 0 must come first in the stream.
  auto entry = [&](int i) {
    if (i == 0 || v.fullEntries) {
      w.u8(5); w.i32(5 + i); w.str("LevelsData"); w.i32(1); w.str("islevelUnlocked"); w.u8(0); w.u8(1); w.i32(2);
    } else {
      w.u8(1); w.i32(5 + i); w.i32(5);
    }
    w.u8(flags[static_cast<std::size_t>(i)] == '1' ? 1 : 0);
  };
  for (int i = 0; i < n; ++i) {
    if (v.inlineEntries) {
      entry(i);
    } else {
      // Forward reference: the entry records come after the whole array.
      w.u8(9); w.i32(5 + i);
    }
  }
  const int nulls = v.capacity - n;
  if (nulls > 0) {
    switch (v.nulls) {
      // The count is one byte, so this form covers at most 255 nulls; ten flags in 16 slots need
      // 6.
      case Variant::Nulls::Run256: w.u8(13); w.u8(static_cast<std::uint8_t>(nulls)); break;
      case Variant::Nulls::Singles: for (int i = 0; i < nulls; ++i) w.u8(10); break;
      case Variant::Nulls::RunInt32: w.u8(14); w.i32(nulls); break;
    }
  }
  if (!v.inlineEntries) {
    for (int i = 0; i < n; ++i) entry(i);
  }
  w.u8(11);
  w.b.insert(w.b.end(), v.trailer.begin(), v.trailer.end());
  return w.b;
}

TEST(NrbfReader, TestBuilderMatchesTheReferenceBytes) {
  EXPECT_EQ(buildTen(Variant{}, "1100000000"), test::loadFixture("ten-first-two-unlocked.bin"));
}

TEST(NrbfReader, AcceptsOtherLayoutsTheFormatterReads) {
  // Each variant changes one property of the default, so a failure points at that property. Adding
  // one means raising the vector size as well.
  std::vector<Variant> variants(8);
  variants[0].name = "array exactly full";
  variants[0].capacity = 10;
  variants[1].name = "single nulls";
  variants[1].nulls = Variant::Nulls::Singles;
  variants[2].name = "Int32 null run";
  variants[2].nulls = Variant::Nulls::RunInt32;
  variants[3].name = "full record per entry";
  variants[3].fullEntries = true;
  variants[4].name = "entries inline in the array";
  variants[4].inlineEntries = true;
  variants[5].name = "short assembly name";
  variants[5].assembly = "Assembly-CSharp";
  variants[6].name = "other assembly version";
  variants[6].assembly = "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
  variants[7].name = "bytes after MessageEnd";
  variants[7].trailer = "junk";
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const ReadResult r = readPlayerData(buildTen(v, "1100000101"));
    ASSERT_TRUE(r.record) << r.error;
    EXPECT_EQ(flagsOf(*r.record), "1100000101");
  }
  Variant reordered;
  reordered.name = "list members in another order";
  reordered.listMembersReordered = true;
  const ReadResult r = readPlayerData(buildTen(reordered, "0110"));
  ASSERT_TRUE(r.record) << r.error;
  EXPECT_EQ(flagsOf(*r.record), "0110");
}

TEST(NrbfReader, RejectsAListLargerThanItsEntries) {
  // _size 11 over 10 slots, and over 16 slots whose slot 10 is null: the
  // formatter reads both, but the game would fail on entry 10.
  Variant exact;
  exact.capacity = 10;
  Bytes over = buildTen(exact, "1100000000");
  // Low byte of _size. The capacity comes later in the stream and has a fixed width, so the offset
  // is the same here and in the fixture.
  over[0x1ac] = 11;
  ReadResult r = readPlayerData(over);
  EXPECT_FALSE(r.record);
  EXPECT_NE(r.error.find("does not fit its array of 10"), std::string::npos) << r.error;

  Bytes nullEntry = test::loadFixture("ten-first-two-unlocked.bin");
  nullEntry[0x1ac] = 11;
  r = readPlayerData(nullEntry);
  EXPECT_FALSE(r.record);
  EXPECT_NE(r.error.find("list entry 10 is null"), std::string::npos) << r.error;
}

TEST(NrbfReader, EveryTruncationIsAnError) {
  for (const test::Fixture& f : test::kFixtures) {
    const Bytes full = test::loadFixture(f.file);
    // Stops one byte short of the full file, so losing just the final byte has to fail too.
    for (std::size_t len = 0; len < full.size(); ++len) {
      const ReadResult r = readPlayerData(std::span(full).first(len));
      ASSERT_FALSE(r.record) << f.file << " cut to " << len;
      ASSERT_NE(r.error.find("at byte offset"), std::string::npos) << r.error;
    }
  }
}

// Bytes to overwrite in a copy of the good stream. Nothing is inserted, so the offsets of all
// other bytes stay put.
struct Patch {
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
  const char* expected;  // part of the error
};

// A reported offset is where the faulty item starts, which may be before the patched byte: the
// class name patched at 0x063 (99) is reported at 98, its length byte. Some patches also change
// how the following bytes are read. Length 0xff at 0x016 continues into 'A' (0x41), giving 127 +
// 65 * 128 = 8447, and 0x0e at 0x204 takes 06 05 05 00 as an Int32 count, 328966.
TEST(NrbfReader, BrokenInputsNameWhatAndWhere) {
  // Offsets into ten-first-two-unlocked.bin (see the fixture README dump).
  const Patch patches[] = {
      {0x000, {0x01}, "ClassWithId (1) where the SerializationHeader record was expected at byte offset 0"},
      {0x009, {0x02}, "unsupported format version 2.0 at byte offset 9"},
      {0x001, {0x03}, "header root refers to a List<LevelsData>, expected a PlayerData"},
      {0x016, {0xff}, "truncated: library name of 8447 byte(s)"},
      {0x017, {'B'}, "foreign library 'Bssembly-CSharp"},
      {0x05d, {0x03}, "ClassWithMembers (3) where an object record"},
      {0x063, {'Q'}, "foreign class 'QlayerData' in ClassWithMembersAndTypes (5) at byte offset 98"},
      {0x06d, {0xff}, "PlayerData with 255 members, expected 1"},
      {0x078, {0x04}, "member 'levels' has wrong type Class"},
      {0x07a, {'T'}, "member 'levels' has foreign type 'Tystem.Collections"},
      {0x0f5, {0x06}, "BinaryObjectString (6) where a List<LevelsData> value was expected at byte offset 245"},
      {0x100, {'T'}, "foreign class 'Tystem.Collections"},
      {0x191, {0x00}, "member '_items' has wrong type Primitive"},
      {0x1a5, {0x01}, "member has primitive type 1, expected Int32 (8)"},
      {0x1ac, {0x11}, "list size 17 does not fit its array of 16"},
      {0x1af, {0x80}, "list size -2147483638 does not fit"},
      {0x1b4, {0x10}, "ArraySingleObject (16): the list's item array must be a LevelsData[] BinaryArray at byte offset 436"},
      {0x1b4, {0x2a}, "unknown record type 0x2a where an object record or MessageEnd was expected at byte offset 436"},
      {0x1b9, {0x01}, "array kind 1, expected Single (0)"},
      {0x1ba, {0x02}, "array rank 2, expected 1"},
      {0x1be, {0xff, 0xff, 0xff, 0x7f}, "stream ends where a LevelsData value was expected"},
      {0x1c1, {0x80}, "negative array length"},
      {0x1c2, {0x03}, "array item type SystemClass, expected Class"},
      {0x1c4, {'M'}, "array of foreign class 'MevelsData'"},
      {0x1ce, {0x09}, "library id 9 was not declared"},
      {0x1d3, {0x63}, "array slot refers to object id 99, which is not in the file at byte offset 466"},
      {0x204, {0x0e}, "null run of 328966 overruns the array (6 slot(s) left)"},
      {0x205, {0x07}, "null run of 7 overruns the array (6 slot(s) left)"},
      {0x205, {0x00}, "null run of 0 slots"},
      {0x22a, {0x01}, "member 'islevelUnlocked' has wrong type String"},
      {0x22b, {0x08}, "member has primitive type 8, expected Boolean (1)"},
      {0x230, {0x02}, "Boolean value 2 is neither 0 nor 1 at byte offset 560"},
      {0x232, {0x05}, "object id 5 used twice"},
      {0x236, {0x07}, "unknown class metadata id 7"},
      {0x0f6, {0x01}, "member 'levels' refers to a PlayerData, expected a List<LevelsData> at byte offset 245"},
      {0x1a8, {0x03}, "member '_items' refers to a List<LevelsData>, expected a LevelsData[] at byte offset 423"},
      {0x28b, {0x0a}, "ObjectNull (10) where an object record or MessageEnd was expected at byte offset 651"},
  };
  const Bytes good = test::loadFixture("ten-first-two-unlocked.bin");
  for (const Patch& p : patches) {
    Bytes bad = good;
    std::copy(p.bytes.begin(), p.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(p.offset));
    const ReadResult r = readPlayerData(bad);
    EXPECT_FALSE(r.record) << "patch at " << p.offset;
    EXPECT_NE(r.error.find(p.expected), std::string::npos) << "patch at " << p.offset << ": " << r.error;
  }
}

TEST(NrbfReader, EmptyInputIsAnError) {
  const ReadResult r = readPlayerData({});
  EXPECT_FALSE(r.record);
  EXPECT_EQ(r.error, "empty file at byte offset 0");
}

TEST(NrbfReader, AnySingleByteChangeReadsOrFailsCleanly) {
  const Bytes good = test::loadFixture("twelve-mixed.bin");
  for (std::size_t i = 0; i < good.size(); ++i) {
    Bytes bad = good;
    // Values that hit boundaries of counts, lengths, ids and record types; the fuzzer does the rest.
    const std::uint8_t b = good[i];
    // The casts wrap at the ends: 0xff + 1 gives 0x00 and 0x00 - 1 gives 0xff. A value may equal
    // the original byte, so a successful read is a valid result too.
    for (std::uint8_t v : {std::uint8_t{0x00}, std::uint8_t{0x01}, std::uint8_t{0x7f}, std::uint8_t{0x80},
                           std::uint8_t{0xff}, static_cast<std::uint8_t>(b ^ 1), static_cast<std::uint8_t>(b + 1),
                           static_cast<std::uint8_t>(b - 1)}) {
      bad[i] = v;
      const ReadResult r = readPlayerData(bad);
      // Exactly one outcome may be set: a record, a null root or an error text. With a sum of 0 or
      // 2 a caller could not tell which one applies.
      ASSERT_EQ(int{r.record.has_value()} + int{r.nullRoot} + int{!r.error.empty()}, 1)
          << "offset " << i << " value " << int{v};
    }
  }
}

}  // namespace
}  // namespace kt
