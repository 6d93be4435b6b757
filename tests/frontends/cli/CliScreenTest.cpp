// brumewick-cli script --screen 540xH: the scenes laid out on a taller logical screen, the pointer
// reaching all of it, the snapshot as tall, the state lines as at the default; a bad size refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/cli/CliSupport.h"
#include "support/Process.h"

namespace bw::testing {
namespace {

TEST(CliScreen, AWrongSizeIsRefusedWithItsReason) {
  for (const char* bad : {"600x1200", "540x900", "540x1281", "540", "540x", "x1200", "540x12OO", "540x1200x2", ""}) {
    TempDir dir;
    const ProcessResult r = Script(dir, "", {"--screen", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("--screen takes 540xH with H from 960 to 1280"), std::string::npos) << bad << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << bad;
  }
}

// On the 360 x 800 phone's screen the fuel tab sits 103 above the bottom edge and the sheet's
// uranium beside the demolish tool; the bottom right slot, under the shop on the default screen,
// takes a click while the shop is open. The same play on the default screen (its own coordinates,
// the slot by the runner's tap) prints the same state lines (the guide's step aside), and a click below 960 is refused there.
TEST(CliScreen, TheTallLayoutsControlsAndTheirStateLines) {
  TempDir tall, classic;
  // The slot's centre: 57 wide from x 13.5, rows of 57 + (1200 - 1160) / 14 from y 96.
  const std::string onTall = "{\"click\": [45, 1097]}\n{\"click\": [118.5, 971.5]}\n{\"click\": [498, 904]}\n";
  const ProcessResult r = Script(tall, onTall, {"--screen", "540x1200", "--snapshot", (tall.path() / "s.svg").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = States(r);
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[2]["idCelsShop"], 1);
  EXPECT_EQ(states[3]["celsMap"][13 * 9 + 8], 1);
  std::ifstream svg(tall.path() / "s.svg");
  std::stringstream picture;
  picture << svg.rdbuf();
  EXPECT_NE(picture.str().find("viewBox=\"0 0 540 1200\""), std::string::npos);

  const ProcessResult d = Script(classic, "{\"click\": [45, 872]}\n{\"click\": [165, 464]}\n{\"tap\": [13, 8]}\n");
  ASSERT_EQ(d.status, 0) << d.err;
  // The first-run guide watches the pointer, not the runner's tap: its step aside, the same lines.
  std::vector<nlohmann::json> tallStates = States(r), defaultStates = States(d);
  for (auto* lines : {&tallStates, &defaultStates})
    for (nlohmann::json& line : *lines) line.erase("guide");
  EXPECT_EQ(defaultStates, tallStates);
  const ProcessResult off = Script(classic, "{\"click\": [45, 1113]}\n");
  EXPECT_EQ(off.status, 2);
  EXPECT_NE(off.err.find("is off the screen (x 0-540, y 0-960)"), std::string::npos) << off.err;
}

}  // namespace
}  // namespace bw::testing
