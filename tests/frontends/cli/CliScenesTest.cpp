// brumewick-cli end to end, through the binary, in every scene: the first scene, the consent
// question, the other components' operations, the scripted advertisements, the reminders and the
// date and time, the state keys they add, and the notifications command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontends/cli/CliSupport.h"
#include "persistence/Item.h"
#include "support/Process.h"

namespace bw {
namespace {

using bw::testing::Layout;
using bw::testing::ProcessResult;
using bw::testing::ReadAll;
using bw::testing::RunProcess;
using bw::testing::Script;
using bw::testing::States;
using bw::testing::TempDir;
using bw::testing::WriteSave;
using nlohmann::json;

// The keys of a state line in the order they are printed.
std::vector<std::string> KeysInOrder(const std::string& line) {
  std::vector<std::string> keys;
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(line);
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  return keys;
}

const std::vector<std::string> kGameKeys{
    "many",          "atommany",     "energy",       "maxEnergy",      "tempReactor",     "maxtempReactor",
    "pause",         "pausetap",     "pp",           "idCelsShop",     "celsMap",         "hp",
    "lvlupdate",     "lvlBater",     "GameOver",     "panelGameOver",  "textMany",        "textAtommany",
    "textEnergy",    "textTempReaktor", "scene",     "rewardMany",     "rewardAtom",      "adload",
    "panelAdLoad",   "adRequests",   "adNpa",        "stored",         "scheduled",       "language",
    "privacyPage",   "guide"};
const std::vector<std::string> kOtherSceneKeys{"scene",     "adRequests", "adNpa",       "stored",
                                               "scheduled", "language",   "privacyPage", "guide"};

json Stored(int gameOver, int npagame, int startnpa, int puhGameR, const std::string& time, const std::string& language) {
  return {{"GameOver", gameOver}, {"npagame", npagame},  {"startnpa", startnpa},
          {"puhGameR", puhGameR}, {"timePuhUv1", time}, {"Language", language}};
}

// ---- the state line ------------------------------------------------------------------------

TEST(CliScenes, TheGameSceneLineKeepsItsKeysAndAddsTheNewOnesAfterThem) {
  TempDir dir;
  Item save = Layout({});
  save.many = 1000;
  save.atom = 200;
  WriteSave(dir, save);
  ProcessResult r = Script(dir, "", {"--locale", "en_US", "--pref", "npagame=1"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.OutLines().size(), 1u);
  EXPECT_EQ(KeysInOrder(r.OutLines()[0]), kGameKeys);
  const json s = States(r)[0];
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_EQ(s["rewardMany"], 150);  // 15 % of what the player holds at the start
  EXPECT_EQ(s["rewardAtom"], 30);
  EXPECT_EQ(s["adload"], false);
  EXPECT_EQ(s["panelAdLoad"], false);
  EXPECT_EQ(s["adRequests"], 4);  // app-open, interstitial, rewarded, banner
  EXPECT_EQ(s["adNpa"], json({"1"}));
  EXPECT_EQ(s["stored"]["npagame"], 1);
  EXPECT_EQ(s["stored"]["Language"], "en_US");
  EXPECT_EQ(s["language"], "en_US");
  EXPECT_TRUE(s["scheduled"].is_array());
  EXPECT_EQ(s["guide"], 0) << "a save with money in it starts past the first-run guide";
}

// A fresh data folder's first taps, as the README's script gives them: the guide's step on
// screen moves on with each, and the steps done are kept in the stored settings.
TEST(CliScenes, TheGuideKeyFollowsANewcomersFirstTaps) {
  TempDir dir;
  ProcessResult r = Script(dir,
                           "{\"click\": [45, 872]}\n{\"click\": [165, 464]}\n{\"click\": [243.5, 213]}\n"
                           "{\"click\": [510, 372]}\n",
                           {"--locale", "en_US"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<int> steps;
  for (const json& s : States(r)) steps.push_back(s["guide"].get<int>());
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_EQ(States(r).back()["celsMap"][2 * 9 + 4], 1);
  EXPECT_EQ(json::parse(ReadAll(dir.path() / "settings.json"))["guideSteps"], 0b1111);
}

TEST(CliScenes, ALineOutsideTheGameSceneStartsWithTheSceneAndHasNoGameKeys) {
  for (const char* scene : {"LoadAd", "Home"}) {
    TempDir dir;
    ProcessResult r = Script(dir, "{\"frames\": 3}\n", {"--scene", scene, "--locale", "ru_RU"});
    ASSERT_EQ(r.status, 0) << scene << ": " << r.err;
    ASSERT_EQ(r.OutLines().size(), 2u) << scene;
    for (const std::string& line : r.OutLines()) EXPECT_EQ(KeysInOrder(line), kOtherSceneKeys) << scene;
    const json s = States(r)[1];
    EXPECT_EQ(s["scene"], scene);
    EXPECT_EQ(s["adRequests"], 0);
    EXPECT_EQ(s["adNpa"], json::array());
    EXPECT_EQ(s["stored"], Stored(0, 0, 0, 0, "", "ru_RU")) << scene;
    EXPECT_EQ(s["scheduled"], json::array());
    EXPECT_EQ(s["language"], "ru_RU") << "every scene has a language manager";
  }
}

// ---- the consent question --------------------------------------------------------------------

// The consent screen's privacy control, pressed with the pointer, shows the game's own page; the
// state says which page is up, and the snapshot shows its text.
TEST(CliScenes, ThePrivacyControlShowsTheGamesOwnPage) {
  TempDir dir;
  const std::string svg = (dir.path() / "privacy.svg").string();
  ProcessResult r = Script(dir, "{\"click\": [270, 780]}\n{\"click\": [420, 760]}\n",
                           {"--scene", "LoadAd", "--locale", "en_US", "--snapshot", svg});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["privacyPage"], 0);
  EXPECT_EQ(s[1]["privacyPage"], 1);
  EXPECT_EQ(s[2]["privacyPage"], 2);
  EXPECT_EQ(s[2]["scene"], "LoadAd");
  EXPECT_NE(ReadAll(svg).find("simulated"), std::string::npos);
}

TEST(CliScenes, TheConsentAnswerIsStoredAndTheNextRunGoesStraightToTheGame) {
  TempDir dir;
  ProcessResult first = Script(dir, "{\"call\": \"AdGPDR.Cancel\"}\n{\"call\": \"PlayGame\"}\n", {"--scene", "LoadAd"});
  ASSERT_EQ(first.status, 0) << first.err;
  std::vector<json> s = States(first);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["scene"], "LoadAd");
  EXPECT_EQ(s[0]["stored"]["startnpa"], 0);
  // The answer loads the game, which starts in the frame after it: the script goes on there.
  EXPECT_EQ(s[1]["scene"], "Game");
  EXPECT_EQ(s[1]["stored"]["npagame"], 1);
  EXPECT_EQ(s[1]["stored"]["startnpa"], 1);
  EXPECT_EQ(s[1]["many"], 10) << "the save was loaded";
  EXPECT_EQ(s[1]["rewardMany"], 70);
  EXPECT_EQ(s[1]["adNpa"], json({"1"})) << "every request of the game asks for non-personalised ads";
  EXPECT_EQ(s[2]["pause"], false);

  ProcessResult second = Script(dir, "", {"--scene", "LoadAd"});
  ASSERT_EQ(second.status, 0) << second.err;
  s = States(second);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["scene"], "Game") << "an answered question passes straight on";
  EXPECT_EQ(s[0]["adNpa"], json({"1"}));

  // The settings lead back to the question; a new answer counts for the requests after it.
  ProcessResult third = Script(dir, "{\"call\": \"Settings.AdSettings\"}\n{\"call\": \"AdGPDR.Accept\"}\n");
  ASSERT_EQ(third.status, 0) << third.err;
  s = States(third);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1]["scene"], "LoadAd");
  EXPECT_EQ(s[1]["stored"]["startnpa"], 0);
  EXPECT_EQ(s[2]["scene"], "Game");
  EXPECT_EQ(s[2]["stored"]["npagame"], 0);
  EXPECT_EQ(s[2]["adNpa"], json({"0", "1"})) << "the run's requests before and after the answer";
}

// ---- the game-over panel ---------------------------------------------------------------------

TEST(CliScenes, ARevivalChargeAfterAMeltdownHalvesTheMoneyAndClosesThePanel) {
  TempDir dir;
  Item save = Layout({{0, 0, 3}});  // a uranium quad: 36 heat a tick into the hull
  save.tempReactor = 1099;
  save.many = 1000;
  save.atom = 200;
  save.lvlUpdateElite = {1, 2, 10, 0, 0};  // two revival charges
  WriteSave(dir, save);
  ProcessResult r = Script(dir,
                           "{\"call\": \"PlayGame\"}\n{\"ticks\": 1}\n{\"ticks\": 1}\n"
                           "{\"call\": \"GameOverBah.MinHp\"}\n{\"frames\": 120}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 6u);
  ASSERT_EQ(s[3]["panelGameOver"], true);
  ASSERT_EQ(s[3]["GameOver"], 1);
  EXPECT_EQ(s[4]["many"], 500);
  EXPECT_EQ(s[4]["atommany"], 30);
  EXPECT_EQ(s[4]["lvlupdate"][1], 1) << "one charge spent";
  EXPECT_EQ(s[4]["maxEnergy"], 100);
  EXPECT_EQ(s[4]["GameOver"], 0);
  EXPECT_EQ(s[4]["stored"]["GameOver"], 0);
  EXPECT_EQ(s[5]["panelGameOver"], false) << "the panel has slid away";
}

// The panel has never shown, so its controller has not woken: the call reaches it all the same.
TEST(CliScenes, TheGameOverPanelsOperationsAreCalledWhileItIsHidden) {
  TempDir dir;
  Item save = Layout({});
  save.many = 1000;
  save.atom = 200;
  save.lvlUpdateElite = {1, 2, 10, 0, 0};
  WriteSave(dir, save);
  ProcessResult r = Script(dir, "{\"call\": \"GameOverBah.MinHp\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 2u);
  ASSERT_EQ(s[0]["panelGameOver"], false);
  EXPECT_EQ(s[1]["many"], 500);
  EXPECT_EQ(s[1]["lvlupdate"][1], 1);
}

// A start over and a reset that give money up ask the player first, on a question of their own;
// the runner's calls of the same operations do what they always did, at once.
TEST(CliScenes, TheCallsStayImmediateWhereThePlayersClicksAskFirst) {
  Item save = Layout({{2, 3, 1}});
  save.many = 5000;
  save.atom = 40;
  const std::vector<std::string> gameOver{"--pref", "GameOver=1"};
  struct Run {
    const char* name;
    std::string script;
    std::vector<std::string> extra;
    std::vector<std::int64_t> money;  // after each line, the start included
  };
  const Run runs[] = {
      {"the start over's call", "{\"call\": \"GameOverBah.ResumeNotMany\"}\n", gameOver, {5000, 10}},
      {"the reset's call", "{\"call\": \"Settings.NullSave\"}\n", {}, {5000, 10}},
      // The start-over control shows after 6 s; its question's confirm is right of its cancel.
      {"the start over's clicks", "{\"frames\": 361}\n{\"click\": [270, 680]}\n{\"click\": [382, 602]}\n", gameOver,
       {5000, 5000, 5000, 10}},
      {"the reset's clicks", "{\"click\": [515, 20]}\n{\"click\": [270, 462]}\n{\"click\": [382, 602]}\n", {},
       {5000, 5000, 5000, 10}},
  };
  for (const Run& run : runs) {
    TempDir dir;
    WriteSave(dir, save);
    ProcessResult r = Script(dir, run.script, run.extra);
    ASSERT_EQ(r.status, 0) << run.name << ": " << r.err;
    const std::vector<json> s = States(r);
    ASSERT_EQ(s.size(), run.money.size()) << run.name;
    for (std::size_t k = 0; k < s.size(); ++k) EXPECT_EQ(s[k]["many"], run.money[k]) << run.name << ", state " << k;
    EXPECT_EQ(s.back()["atommany"], 1) << run.name;
    EXPECT_EQ(s.back()["GameOver"], 0) << run.name;
  }
}

// ---- the advertisements ----------------------------------------------------------------------

struct AdCycle {
  const char* call;
  std::int64_t money, atoms;  // after the reward
};

class CliAdCycle : public ::testing::TestWithParam<AdCycle> {};

// A request finds nothing ready and shows the loading panel; the advertisement loads; the same
// request shows it and asks for the next; the reward is the one fixed at the start.
TEST_P(CliAdCycle, ARewardedAdvertisementFromTheRequestToTheReward) {
  TempDir dir;
  Item save = Layout({});
  save.many = 1000;
  save.atom = 200;
  WriteSave(dir, save);
  const std::string call = std::string("{\"call\": \"") + GetParam().call + "\"}\n";
  ProcessResult r = Script(dir, call + "{\"ad\": \"loaded\"}\n" + call + "{\"ad\": \"reward\", \"amount\": 10, \"type\": \"coins\"}\n",
                           {"--pref", "npagame=1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0]["rewardMany"], 150);
  EXPECT_EQ(s[0]["rewardAtom"], 30);
  EXPECT_EQ(s[1]["panelAdLoad"], true) << "nothing was ready";
  EXPECT_EQ(s[1]["adload"], false);
  EXPECT_EQ(s[2]["adload"], true);
  EXPECT_EQ(s[2]["adRequests"], 4);
  EXPECT_EQ(s[3]["panelAdLoad"], false);
  EXPECT_EQ(s[3]["adRequests"], 5) << "the next advertisement is asked for as this one shows";
  EXPECT_EQ(s[3]["many"], 1000);
  EXPECT_EQ(s[3]["atommany"], 200);
  EXPECT_EQ(s[4]["many"], GetParam().money);
  EXPECT_EQ(s[4]["atommany"], GetParam().atoms);
  EXPECT_EQ(s[4]["adNpa"], json({"1"}));
  EXPECT_NE(r.err.find("HandleRewardedAdRewarded event received for 10 coins"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Requests, CliAdCycle,
                         ::testing::Values(AdCycle{"Admobpp.ShowVideoAdElite", 1000, 230},
                                           AdCycle{"Admobpp.ShowVideoAdMany", 1150, 200}));

// ---- the reminders and the date ---------------------------------------------------------------

TEST(CliScenes, TheReminderOfARunIsScheduledInTheDataFolderAndListed) {
  TempDir dir;
  ProcessResult r = Script(dir, "", {"--now", "2024-05-11T20:15:00", "--locale", "en_US"});
  ASSERT_EQ(r.status, 0) << r.err;
  json s = States(r)[0];
  // In the evening the reminder is for ten the next morning.
  const json reminder = {{"title", "Brumewick"}, {"body", s["scheduled"][0]["body"]}, {"time", "2024-05-12T10:00:00"}};
  EXPECT_EQ(s["scheduled"], json::array({reminder}));
  EXPECT_FALSE(reminder["body"].get<std::string>().empty());
  EXPECT_EQ(s["stored"]["timePuhUv1"], "5/12/2024 10:00:00 AM");

  ProcessResult listed = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str(), "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(json::parse(listed.out), json::array({reminder}));

  // A later run schedules its own; the state line shows only this run's, the folder keeps both.
  r = Script(dir, "", {"--now", "2024-05-12T21:00:00", "--locale", "en_US"});
  ASSERT_EQ(r.status, 0) << r.err;
  s = States(r)[0];
  ASSERT_EQ(s["scheduled"].size(), 1u);
  EXPECT_EQ(s["scheduled"][0]["time"], "2024-05-13T10:00:00");
  listed = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.OutLines().size(), 2u) << listed.out;
  EXPECT_EQ(listed.out.rfind("2024-05-12T10:00:00  Brumewick: ", 0), 0u) << listed.out;
}

// A reminder that has come due is shown through the desktop's notification service (here a
// stand-in notify-send first on PATH) and leaves the list; one still ahead stays.
TEST(CliScenes, DueRemindersAreShownOnTheDesktopAndLeaveTheList) {
  TempDir dir, bin;
  ASSERT_EQ(Script(dir, "", {"--now", "2024-05-11T20:15:00", "--locale", "en_US"}).status, 0);  // long past
  ASSERT_EQ(Script(dir, "", {"--now", "2999-05-11T20:15:00", "--locale", "en_US"}).status, 0);  // ahead
  const auto program = bin.path() / "notify-send";
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/shown\"\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", (bin.str() + ":" + saved).c_str(), 1);
  ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str(), "--deliver"});
  ::setenv("PATH", saved.c_str(), 1);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "shown 1, still scheduled 1\n");
  for (int i = 0; i < 500 && !std::filesystem::exists(bin.path() / "shown"); ++i) ::usleep(10000);
  const std::string shown = ReadAll(bin.path() / "shown");
  EXPECT_NE(shown.find("--\nBrumewick\n"), std::string::npos) << shown;
  ProcessResult listed = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str(), "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  ASSERT_EQ(json::parse(listed.out).size(), 1u);
  EXPECT_EQ(json::parse(listed.out)[0]["time"].get<std::string>().substr(0, 4), "2999");
}

// The clock moves on with the frames: a second past midnight the next entry into the game
// counts from the new day.
TEST(CliScenes, TheDateMovesOnWithTheVirtualTime) {
  TempDir dir;
  ProcessResult r = Script(dir,
                           "{\"frames\": 60}\n{\"call\": \"Settings.AdSettings\"}\n{\"call\": \"AdGPDR.Accept\"}\n",
                           {"--now", "2024-12-31T23:59:59", "--locale", "en_US"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 4u);
  ASSERT_EQ(s[3]["scene"], "Game");
  ASSERT_EQ(s[3]["scheduled"].size(), 2u) << s[3]["scheduled"];
  // On the last day of the month at 23:59 the reminder goes to the first of the next month.
  EXPECT_EQ(s[3]["scheduled"][0]["time"].get<std::string>().substr(0, 11), "2025-01-01T");
  // At 00:00:00 the next day (at ten), which is later than the first reminder.
  EXPECT_EQ(s[3]["scheduled"][1]["time"], "2025-01-02T10:00:00");
  EXPECT_EQ(s[3]["stored"]["timePuhUv1"], "1/2/2025 10:00:00 AM");
}

TEST(CliScenes, TheRemindersSwitchFlipsTheStoredChoiceBothWays) {
  TempDir dir;
  ProcessResult r = Script(dir, "{\"call\": \"Settings.PuhActiv\"}\n{\"call\": \"Settings.PuhActiv\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["stored"]["puhGameR"], 0);
  EXPECT_EQ(s[1]["stored"]["puhGameR"], 1);
  EXPECT_EQ(s[2]["stored"]["puhGameR"], 0);
  // Switched off, the next entry stores its reminder time but schedules nothing.
  TempDir off;
  r = Script(off, "", {"--pref", "puhGameR=1", "--now", "2024-05-11T20:15:00", "--locale", "en_US"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(States(r)[0]["scheduled"], json::array());
  EXPECT_EQ(States(r)[0]["stored"]["timePuhUv1"], "5/12/2024 10:00:00 AM");
}

// ---- the settings panel's other controls -------------------------------------------------------

TEST(CliScenes, TheLanguageButtonsAndTheResetOfTheHiddenSettingsPanel) {
  TempDir dir;
  WriteSave(dir, Layout({{2, 3, 1}, {5, 5, 1}}));
  ProcessResult r = Script(dir,
                           "{\"call\": \"BtnSwitchLang.ru_RU\"}\n{\"call\": \"BtnSwitchLang.en_US\"}\n"
                           "{\"call\": \"Settings.NullSave\"}\n",
                           {"--locale", "en_US"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = States(r);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0]["language"], "en_US");
  EXPECT_EQ(s[1]["language"], "ru_RU");
  EXPECT_EQ(s[1]["stored"]["Language"], "ru_RU");
  EXPECT_EQ(s[2]["language"], "en_US");
  EXPECT_EQ(s[2]["stored"]["Language"], "en_US");
  EXPECT_EQ(s[2]["celsMap"][2 * 9 + 3], 1);
  EXPECT_EQ(s[3]["celsMap"], json(std::vector<int>(126, 0)));
}

// ---- what a scene cannot do ------------------------------------------------------------------

struct Refused {
  const char* scene;
  const char* script;  // its last line is the one refused
  int line;
  const char* says;
};

class CliRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(CliRefused, StopsWithTheLineNumberAWordOnWhatIsMissingAndStatus2) {
  TempDir dir;
  const Refused& c = GetParam();
  ProcessResult r = Script(dir, c.script, {"--scene", c.scene});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("brumewick-cli: script line " + std::to_string(c.line) + ": " + c.says + "\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.OutLines().size(), static_cast<std::size_t>(c.line)) << "the start and the lines before";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliRefused,
    ::testing::Values(
        Refused{"Home", "{\"call\": \"Admobpp.ShowVideoAdElite\"}\n", 1,
                "the scene \"Home\" has no Admobpp for \"Admobpp.ShowVideoAdElite\""},
        Refused{"Home", "{\"call\": \"PlayGame\"}\n", 1, "the scene \"Home\" has no GameLogic for \"PlayGame\""},
        Refused{"Home", "{\"call\": \"GameOverBah.MinHp\"}\n", 1,
                "the scene \"Home\" has no GameOverBah for \"GameOverBah.MinHp\""},
        Refused{"Home", "{\"call\": \"BtnSwitchLang.en_US\"}\n", 1,
                "the scene \"Home\" has no BtnSwitchLang on an object \"en_US\" for \"BtnSwitchLang.en_US\""},
        Refused{"LoadAd", "{\"call\": \"Settings.PuhActiv\"}\n", 1,
                "the scene \"LoadAd\" has no Settings for \"Settings.PuhActiv\""},
        Refused{"Game", "{\"call\": \"AdGPDR.Accept\"}\n", 1, "the scene \"Game\" has no AdGPDR for \"AdGPDR.Accept\""},
        Refused{"LoadAd", "{\"tap\": [0, 0]}\n", 1, "\"tap\" needs the game scene, and the scene is \"LoadAd\""},
        Refused{"Game", "{\"call\": \"Settings.AdSettings\"}\n{\"ticks\": 1}\n", 2,
                "\"ticks\" needs the game scene, and the scene is \"LoadAd\""},
        Refused{"Home", "{\"ad\": \"loaded\"}\n", 1, "no rewarded advertisement is loading"},
        Refused{"Game", "{\"ad\": \"loaded\"}\n{\"ad\": \"loaded\"}\n", 2, "no rewarded advertisement is loading"},
        Refused{"Game", "{\"ad\": \"reward\", \"amount\": 1, \"type\": \"coins\"}\n", 1,
                "no rewarded advertisement is showing"}));

// ---- the notifications command -----------------------------------------------------------------

struct Listing {
  const char* name;
  const char* file;  // notifications.json, or null for none
  int status;
  const char* says;  // on standard output for 0, else on standard error
};

class CliNotifications : public ::testing::TestWithParam<Listing> {};

TEST_P(CliNotifications, ListsWhatIsScheduledAndChangesNothing) {
  TempDir dir;
  const Listing& c = GetParam();
  const auto path = dir.path() / "notifications.json";
  if (c.file) std::ofstream(path) << c.file;
  ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str()});
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.says), std::string::npos) << r.out << r.err;
  if (c.file) {
    EXPECT_EQ(ReadAll(path), c.file);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
            c.file ? 1 : 0)
      << "nothing was added to the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliNotifications,
    ::testing::Values(
        Listing{"NoFile", nullptr, 0, "nothing scheduled\n"},
        Listing{"Two",
                R"({"channels": [], "notifications": [)"
                R"({"id": 1, "channel": "nativ", "title": "Brumewick", "body": "I want to play", "deliveryTime": "2024-05-10T11:00:00"},)"
                R"({"id": 2, "channel": "nativ", "title": "Brumewick", "body": "Drop everything", "deliveryTime": "2024-05-09T10:00:00"}]})",
                0, "2024-05-10T11:00:00  Brumewick: I want to play\n2024-05-09T10:00:00  Brumewick: Drop everything\n"},
        Listing{"Broken", R"({"channels": [], "notifications": [{"id": 1}]})", 2,
                "notifications.json is broken (notification 0 is not a notification record)"},
        Listing{"NotJson", "{\"channels\"", 2, "is broken (not valid JSON)"}),
    [](const ::testing::TestParamInfo<Listing>& p) { return std::string(p.param.name); });

TEST(CliNotificationsCommand, AFileThatCannotBeReadOrAMissingFolderIsStatus2) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "notifications.json");
  ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str(), "--json"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("could not be read (read: Is a directory)"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  r = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", (dir.path() / "none").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no data folder"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none"));
}

TEST(CliNotificationsCommand, AnEmptyListAsJsonIsAnEmptyArray) {
  TempDir dir;
  ProcessResult r = RunProcess(BRUMEWICK_CLI_PATH, {"notifications", "--data-dir", dir.str(), "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[]\n");
}

}  // namespace
}  // namespace bw
