// The system's web opener against a stand-in xdg-open put first on PATH: it returns while the
// browser still runs, hands over the address as one argument, and leaves no child behind.
#include "platform/posix/SystemWebOpener.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/Process.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using bw::testing::Appears;
using bw::testing::ReadAll;
using bw::testing::TempDir;

// Tells what it was asked to open, then stays until the test lets it go (or 20 s have passed),
// and says when it has ended.
constexpr const char* kFakeBrowser = R"(#!/bin/sh
here=$(dirname "$0")
printf '%s|%s' "$#" "$1" > "$here/opened.part" && mv "$here/opened.part" "$here/opened"
i=0
while [ ! -e "$here/release" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done
: > "$here/ended"
)";

// A folder put first on PATH for the test's lifetime, holding an "xdg-open" of the given text.
class FakePath {
 public:
  FakePath(const char* program, bool keepSystemPath) {
    if (const char* p = std::getenv("PATH")) saved_ = p;
    if (program != nullptr) {
      const fs::path file = dir_.path() / "xdg-open";
      std::ofstream(file) << program;
      fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }
    const std::string path = keepSystemPath && saved_ ? dir_.str() + ":" + *saved_ : dir_.str();
    ::setenv("PATH", path.c_str(), 1);
  }
  ~FakePath() {
    if (saved_)
      ::setenv("PATH", saved_->c_str(), 1);
    else
      ::unsetenv("PATH");
  }
  fs::path File(const char* name) const { return dir_.path() / name; }

 private:
  TempDir dir_;
  std::optional<std::string> saved_;
};


// True when this process has no child at all, running or ended.
bool NoChildLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST(PlatformSystemWebOpenerTest, ReturnsWhileTheBrowserRunsAndLeavesNoChild) {
  FakePath path(kFakeBrowser, /*keepSystemPath=*/true);
  platform::SystemWebOpener web;
  const std::string url = "https://example.com/privacy?lang=ru&x=$(id)#top";

  ASSERT_TRUE(web.Open(url));
  EXPECT_FALSE(fs::exists(path.File("ended"))) << "Open waited for the browser to end";
  EXPECT_TRUE(NoChildLeft()) << "the browser or its starter is still a child of the game";
  ASSERT_TRUE(Appears(path.File("opened")));
  EXPECT_EQ(ReadAll(path.File("opened")), "1|" + url) << "the address is one argument, as it is";

  std::ofstream(path.File("release")) << "";
  EXPECT_TRUE(Appears(path.File("ended")));
  EXPECT_TRUE(NoChildLeft());
}

struct RefusedCase {
  const char* name;
  const char* program;  // the "xdg-open" on PATH, or nullptr for none
  bool keepSystemPath;
  const char* url;
};

class PlatformSystemWebOpenerRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PlatformSystemWebOpenerRefusedTest, OpensNothingAndSaysSo) {
  const RefusedCase& c = GetParam();
  FakePath path(c.program, c.keepSystemPath);
  platform::SystemWebOpener web;
  EXPECT_FALSE(web.Open(c.url));
  EXPECT_TRUE(NoChildLeft());
  EXPECT_FALSE(fs::exists(path.File("opened")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformSystemWebOpenerRefusedTest,
    ::testing::Values(RefusedCase{"NotAWebAddress", kFakeBrowser, true, "file:///etc/passwd"},
                      RefusedCase{"AnOption", kFakeBrowser, true, "--help"},
                      RefusedCase{"NoXdgOpen", nullptr, false, "https://example.com"},
                      // Executable, but no program the system can start (no #! line).
                      RefusedCase{"NotAProgram", "just some text\n", true, "https://example.com"}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw
