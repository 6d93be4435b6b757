// The window's size from one game to the next; anything unsound in the file keeps the default.
#include "desktop/WindowMemory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/Log.h"
#include "platform/posix/FileStorage.h"
#include "sdl/GameScreen.h"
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
  EXPECT_TRUE(log.lines.empty());
}

TEST(WindowMemoryTest, AnUnsoundFileKeepsTheDefaultSize) {
  const char* files[] = {"", "{", "[]", "{\"width\": 720}", "{\"width\": \"720\", \"height\": 1280}",
                         "{\"width\": 10, \"height\": 1280}", "{\"width\": 720, \"height\": 99999999}",
                         "{\"width\": 7.5, \"height\": 1280}"};
  for (const char* text : files) {
    testing::TempDir dir;
    std::ofstream(dir.path() / kWindowFile) << text;
    int w = 540, h = 960;
    RecalledWindowSize(dir.str(), &w, &h);
    EXPECT_EQ(w, 540) << text;
    EXPECT_EQ(h, 960) << text;
  }
  int w = 540, h = 960;
  RecalledWindowSize("/no/such/folder", &w, &h);
  EXPECT_EQ(w, 540);
}

// What the game never writes (a window of 16384 x 16384) is cut down to the display before a
// window is made of it.
TEST(WindowFitTest, ASizeIsCutToTheDisplayAndNeverBelowTheSmallestWindow) {
  struct Case {
    int width, height, usableWidth, usableHeight, fittedWidth, fittedHeight;
  };
  for (const Case& c : {Case{16384, 16384, 1920, 1050, 1920, 1050}, Case{540, 960, 1920, 1050, 540, 960},
                        Case{540, 960, 1366, 728, 540, 728}, Case{200, 200, 1920, 1050, 270, 480},
                        Case{800, 900, 0, 0, 800, 900}, Case{16384, 16384, 100, 100, 270, 480}}) {
    int w = c.width, h = c.height;
    sdl::FitWindowSize(&w, &h, c.usableWidth, c.usableHeight);
    EXPECT_EQ(w, c.fittedWidth) << c.width << " in " << c.usableWidth;
    EXPECT_EQ(h, c.fittedHeight) << c.height << " in " << c.usableHeight;
  }
}

}  // namespace
}  // namespace bw::desktop
