// The progress line of long runs: its wording, and its silence when it is not wanted.
#include "headless/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bw::headless {
namespace {

TEST(ProgressLineTest, SaysTicksDoneSpeedAndTimeLeft) {
  struct Case {
    std::int64_t done, total;
    double seconds;
    const char* line;
  };
  const Case cases[] = {
      {0, 5000, 0.6, "0 / 5000 ticks (0 %)"},  // no speed before the first tick
      {1200, 5000, 1.5, "1200 / 5000 ticks (24 %), 800 ticks/s, 5 s left"},
      {1, 3, 1e-9, "1 / 3 ticks (33 %), 1000000000 ticks/s, 1 s left"},  // left time rounds up
      {5000, 5000, 2.0, "5000 / 5000 ticks (100 %), 2500 ticks/s, 0 s left"},
      {100, 10000, 1.0, "100 / 10000 ticks (1 %), 100 ticks/s, 1 min 39 s left"},
      {10, 1000000, 1.0, "10 / 1000000 ticks (0 %), 10 ticks/s, 27 h 46 min left"},
      {7, 0, 1.0, "7 / 0 ticks (100 %), 7 ticks/s, 0 s left"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressLine::Format(c.done, c.total, c.seconds), c.line);
}

TEST(ProgressLineTest, DrawsNothingWhenOffOrWhileTheRunIsYoung) {
  for (bool enabled : {false, true}) {
    std::ostringstream out;
    ProgressLine progress(out, enabled);
    progress.Begin();
    for (std::int64_t done = 0; done < 1000; ++done) progress.Show(done, 1000);
    progress.End();
    EXPECT_EQ(out.str(), "") << (enabled ? "a run shorter than half a second" : "switched off");
  }
}

}  // namespace
}  // namespace bw::headless
