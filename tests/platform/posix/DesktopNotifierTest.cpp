// The desktop's notifications against a stand-in notify-send put first on PATH: title and body
// arrive as they are, after "--", however they look, and nothing is left waiting.
#include "platform/posix/DesktopNotifier.h"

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

#include "platform/posix/DetachedProcess.h"
#include "support/Process.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using bw::testing::Appears;
using bw::testing::ReadAll;
using bw::testing::TempDir;

// Writes each argument on a line of its own.
constexpr const char* kFakeNotifier = R"(#!/bin/sh
here=$(dirname "$0")
for a in "$@"; do printf '%s\n' "$a"; done > "$here/shown.part" && mv "$here/shown.part" "$here/shown"
)";


// One row of the suite. NotificationChannel::Importance maps to a notify-send urgency in the
// expected text: High to critical, Default to normal, Low to low.
struct ShowCase {
  const char* name;
  std::string title, body;
  NotificationChannel::Importance importance;
  std::string expected;  // the arguments, a line each
};

class DesktopNotifierTest : public ::testing::TestWithParam<ShowCase> {};

// Runs the real Show against a script that records its arguments, then compares the record byte
// for byte. The title and body rows hold option-like and shell-like text, so a shell in between or
// a lost "--" would show up in the comparison.
TEST_P(DesktopNotifierTest, HandsTitleAndBodyOverAsPlainArguments) {
  const ShowCase& c = GetParam();
  TempDir dir;
  const fs::path program = dir.path() / "notify-send";
  std::ofstream(program) << kFakeNotifier;
  // The script needs its execute bit to be started as a program found through PATH.
  fs::permissions(program, fs::perms::owner_all);
  // Copied, because setenv may invalidate the pointer getenv gave. The optional stays empty when
  // PATH was not set at all.
  std::optional<std::string> saved;
  if (const char* p = std::getenv("PATH")) saved = p;
  const std::string path = dir.str() + (saved ? ":" + *saved : std::string());
  ::setenv("PATH", path.c_str(), 1);

  NotificationChannel channel;
  channel.importance = c.importance;
  GameNotification n;
  n.title = c.title;
  n.body = c.body;
  // PATH is put back before the first ASSERT, which would leave the function on failure and let
  // the changed PATH reach later tests.
  const bool shown = platform::DesktopNotifier().Show(channel, n);
  if (saved) ::setenv("PATH", saved->c_str(), 1);

  ASSERT_TRUE(shown);
  // The script renames shown.part to shown after its last argument, so once this name exists the
  // text is complete.
  ASSERT_TRUE(Appears(dir.path() / "shown"));
  EXPECT_EQ(ReadAll(dir.path() / "shown"), c.expected);
  int status = 0;
  // With no child at all, waitpid gives -1. A result of 0 would mean a child still running, and a
  // pid one that had ended without being waited for.
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesktopNotifierTest,
    ::testing::Values(
        ShowCase{"plain", "Brumewick", "I want to play", NotificationChannel::Importance::High,
                 "--app-name=Brumewick\n--urgency=critical\n--\nBrumewick\nI want to play\n"},
        ShowCase{"optionLike", "--help", "-u low", NotificationChannel::Importance::Default,
                 "--app-name=Brumewick\n--urgency=normal\n--\n--help\n-u low\n"},
        ShowCase{"shellLike", "$(touch x); `id`", "a | b > c", NotificationChannel::Importance::Low,
                 "--app-name=Brumewick\n--urgency=low\n--\n$(touch x); `id`\na | b > c\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// A notification counts as shown only when notify-send says so: its exit status is waited for,
// a bounded time, and no child is left behind whatever it does.
struct Refusal {
  const char* name;
  const char* body;  // the stand-in notify-send
  // Also part of the expected reason: 300 here gives "within 300 ms" in why.
  int timeoutMilliseconds;
  const char* why;
};

class RunToEndTest : public ::testing::TestWithParam<Refusal> {};

// Calls RunToEnd directly, since it takes the time limit and hands back the reason as text.
TEST_P(RunToEndTest, AFailingOrHangingNotifierIsNotShownAndSaysWhy) {
  const Refusal& c = GetParam();
  TempDir dir;
  const fs::path program = dir.path() / "notify-send";
  std::ofstream(program) << "#!/bin/sh\n" << c.body << "\n";
  fs::permissions(program, fs::perms::owner_all);
  std::optional<std::string> saved;
  if (const char* p = std::getenv("PATH")) saved = p;
  ::setenv("PATH", (dir.str() + (saved ? ":" + *saved : std::string())).c_str(), 1);
  std::string why;
  const bool shown = platform::RunToEnd("notify-send", {"--", "Brumewick"}, c.timeoutMilliseconds, &why);
  if (saved) ::setenv("PATH", saved->c_str(), 1);
  EXPECT_FALSE(shown);
  // Compared whole: what the script wrote to standard error follows a colon without its final
  // newline, and "exit 4", which writes nothing, gets no colon.
  EXPECT_EQ(why, c.why);
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no child left";
}

// The hanging rows use exec so that sleep takes over the shell's own process and stopping that one
// process is enough. In the last row standard error is closed while the program still runs, so its
// end must not be taken for the end of the program.
INSTANTIATE_TEST_SUITE_P(
    Notifiers, RunToEndTest,
    ::testing::Values(Refusal{"NoDaemon", "echo 'Cannot connect to the notification daemon' >&2\nexit 1", 5000,
                              "notify-send exited with status 1: Cannot connect to the notification daemon"},
                      Refusal{"Silent", "exit 4", 5000, "notify-send exited with status 4"},
                      Refusal{"Killed", "kill -9 $$", 5000, "notify-send was ended by signal 9"},
                      Refusal{"Hangs", "exec sleep 30", 300, "notify-send did not end within 300 ms and was stopped"},
                      Refusal{"HangsWithStandardErrorClosed", "exec sleep 30 2>&-", 300,
                              "notify-send did not end within 300 ms and was stopped"}),
    [](const auto& p) { return std::string(p.param.name); });

// PATH holds just an empty folder, so notify-send cannot be found even on a machine that has it.
TEST(DesktopNotifierNoServiceTest, WithoutANotificationServiceNothingIsShown) {
  TempDir dir;
  std::optional<std::string> saved;
  if (const char* p = std::getenv("PATH")) saved = p;
  ::setenv("PATH", dir.str().c_str(), 1);
  const bool shown = platform::DesktopNotifier().Show({}, {});
  if (saved) ::setenv("PATH", saved->c_str(), 1);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace bw
