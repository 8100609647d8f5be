// A stream whose root object is null is well formed: it reads as no record, and the save file
// holding it is neither an error nor moved aside.
#include <gtest/gtest.h>

#include <sstream>

#include "fixtures.h"
#include "progress/nrbf_reader.h"
#include "progress/nrbf_writer.h"
#include "progress/save_file.h"
#include "progress/save_tool.h"
#include "temp_dir.h"

namespace kt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Header record with the given root id, version 1.0.
Bytes header(std::uint8_t rootId) { return {0x00, rootId, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0}; }

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(NullRoot, OurWriterAndTheOtherPlainFormsReadAsNoRecord) {
  const Bytes library = {0x0c, 2, 0, 0, 0, 15, 'A', 's', 's', 'e', 'm', 'b', 'l', 'y', '-', 'C', 'S', 'h', 'a', 'r', 'p'};
  const Bytes forms[] = {
      writeNullRoot(),
      concat(header(0), {0x0b}),                           // names no root, holds nothing
      concat(header(1), {0x0a, 0x0b}),                     // a lone null as the root
      concat(concat(header(0), library), {0x0a, 0x0b}),    // a library declared, still no object
      concat(header(0), {0x0a, 0x0b, 0x42}),               // bytes after the end are never read
  };
  for (const Bytes& b : forms) {
    const ReadResult r = readPlayerData(b);
    EXPECT_TRUE(r.nullRoot) << r.error;
    EXPECT_FALSE(r.record);
    EXPECT_EQ(r.error, "");
  }
}

TEST(NullRoot, ObjectsBesideANullRootAreStillErrors) {
  const Bytes ten = test::loadFixture("ten-first-two-unlocked.bin");
  Bytes noRoot = ten;
  std::fill(noRoot.begin() + 1, noRoot.begin() + 5, 0);
  Bytes nullThenObjects = header(1);
  nullThenObjects.push_back(0x0a);
  nullThenObjects.insert(nullThenObjects.end(), ten.begin() + 17, ten.end());
  const struct { Bytes bytes; const char* error; } cases[] = {
      {noRoot, "header names no root object (root id 0) at byte offset 1"},
      {nullThenObjects, "ClassWithMembersAndTypes (5) after a null root object"},
      {concat(header(0), {0x0a, 0x0a, 0x0b}), "ObjectNull (10) where an object record or MessageEnd was expected at byte offset 18"},
      {concat(header(1), {0x0b}), "header root refers to object id 1, which is not in the file"},
  };
  for (const auto& c : cases) {
    const ReadResult r = readPlayerData(c.bytes);
    EXPECT_FALSE(r.nullRoot);
    EXPECT_FALSE(r.record);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

using NullRootFile = test::TempDirTest;

TEST_F(NullRootFile, StaysWhereItIsAndTheToolSaysNone) {
  const auto file = dir / "org.kidstown.game.txt";
  writeBytes(file, writeNullRoot());
  const LoadOutcome out = loadSaveFile(file);
  EXPECT_EQ(out.state, LoadOutcome::State::NullRoot);
  EXPECT_EQ(out.error, "");
  EXPECT_EQ(entries(), std::vector<std::string>{"org.kidstown.game.txt"}) << "nothing moved aside";
  EXPECT_EQ(readBytes(file), writeNullRoot());

  std::ostringstream toolOut, toolErr;
  EXPECT_EQ(runSaveTool({"read", file.string()}, toolOut, toolErr), 0) << toolErr.str();
  EXPECT_EQ(toolOut.str(), "none\n");
}

}  // namespace
}  // namespace kt
