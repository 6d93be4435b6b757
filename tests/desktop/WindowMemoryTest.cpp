// The window's size from one game to the next; anything unsound in the file keeps the default.
#include "desktop/WindowMemory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/Log.h"
#include "platform/posix/FileStorage.h"
#include "support/Process.h"

namespace bw::desktop {
namespace {

TEST(WindowMemoryTest, ASizeKeptIsTheSizeRecalled) {
  testing::TempDir dir;
  platform::FileStorage storage(dir.str(), "");
  MemoryLog log;
  RememberWindowSize(storage, log, 720, 1280);
  int w = 540, h = 960;
  RecalledWindowSize(dir.str(), &w, &h);
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  // An empty log shows that the write went through without complaint.
  EXPECT_TRUE(log.lines.empty());
}

TEST(WindowMemoryTest, AnUnsoundFileKeepsTheDefaultSize) {
  // In order: empty, cut short, not an object, height absent, width as a string, width too small,
  // height too large, and a fractional width.
  const char* files[] = {"", "{", "[]", "{\"width\": 720}", "{\"width\": \"720\", \"height\": 1280}",
                         "{\"width\": 10, \"height\": 1280}", "{\"width\": 720, \"height\": 99999999}",
                         "{\"width\": 7.5, \"height\": 1280}"};
  for (const char* text : files) {
    testing::TempDir dir;
    std::ofstream(dir.path() / kWindowFile) << text;
    // Both sides are checked because a sound half must not be taken alone: a file with only width
    // 720 has to leave 540 × 960, not 720 × 960.
    int w = 540, h = 960;
    RecalledWindowSize(dir.str(), &w, &h);
    EXPECT_EQ(w, 540) << text;
    EXPECT_EQ(h, 960) << text;
  }
  // A folder that does not exist counts as nothing remembered, not as an error.
  int w = 540, h = 960;
  RecalledWindowSize("/no/such/folder", &w, &h);
  EXPECT_EQ(w, 540);
}

}  // namespace
}  // namespace bw::desktop
