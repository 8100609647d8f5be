/*
 * Checks, in a real temporary folder, how a file and its log are renamed out of the way, once with
 * some target names already taken and once with no file to move.
 */
#include "platform/prefs/move_aside.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace kt {
namespace {

using prefs_detail::moveAside;

TEST(MoveAside, TakesTheNextFreeNameAndOverwritesNothing) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  test::writeBytes(file, "broken");
  test::writeBytes(dir / "prefs.db-wal", "log");
  test::writeBytes(dir / "prefs.db.corrupt-77", "older");
  test::writeBytes(dir / "prefs.db.corrupt-77-1-wal", "older log");  // a companion also blocks

  std::string error;
  // The plain name with 77 is taken by a file and the one with -1 by a log alone, so -2 is the
  // first number free for both.
  const auto aside = moveAside(file, 77, error);
  ASSERT_TRUE(aside) << error;
  EXPECT_EQ(*aside, dir / "prefs.db.corrupt-77-2");
  EXPECT_EQ(test::readBytes(*aside), "broken");
  EXPECT_EQ(test::readBytes(dir / "prefs.db.corrupt-77-2-wal"), "log");
  EXPECT_EQ(test::readBytes(dir / "prefs.db.corrupt-77"), "older");
  EXPECT_EQ(test::readBytes(dir / "prefs.db.corrupt-77-1-wal"), "older log");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db-wal"));
}

TEST(MoveAside, ReportsWhenTheFileCannotBeMoved) {
  test::TempDir dir;
  std::string error;
  // A missing source gives an empty result and a message in error.
  EXPECT_FALSE(moveAside(dir / "missing.db", 1, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kt
