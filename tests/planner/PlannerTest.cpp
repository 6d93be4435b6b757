// The planner in the game scene: the forecast it shows and when it makes a new one, the
// countdown, the heat view and its readout, the history's graphs, the layout code through the
// clipboard, and that the scene's own controls stay where they were.
#include "planner/Planner.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "ads/SimulatedAdScreen.h"
#include "economy/ShopCels.h"
#include "engine/DrawList.h"
#include "localisation/TextKeys.h"
#include "planner/PlannerFixture.h"
#include "localisation/LoadLocalizahen.h"
#include "screens/Settings.h"

namespace bw::planner {
namespace {

using bw::testing::BusyGrid;
using bw::testing::Cells;

// Runs the whole game scene with the planner added, drives it by taps, clicks and reactor ticks,
// and compares the texts on screen with the planner's own state. A test starts from a save, lets
// Settle() bring a forecast, then reads Shown() and Elapsed(), the number of ticks the game has
// gone along that forecast. RunTicks() may stop right at the last tick, so tests run one more
// frame before they read texts or Elapsed(). The parametrised suites below derive from this class
// and run one body over a table of cases.
class PlannerInTheGame : public bw::testing::PlannerFixture {
 protected:
  // Taps slot (i, j) with shop item `id` selected, as the player does.
  void Build(int i, int j, std::int32_t id) {
    // The selection outlasts the tap, so a later click on a slot builds the same item again.
    ShopCels::Select(gl(), id);
    gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->gameObject().GetComponent<Button>()->Tap();
  }
  // Press and release both arrive before the one frame, so this is a tap and never a hold. Tests
  // of a held pointer call PointerDown() and run a frame themselves.
  void Click(float x, float y) {
    engine.input().PointerDown(x, y);
    engine.input().PointerUp(x, y);
    engine.Frame();
  }
  // The centre of slot (i, j) on screen.
  Rect SlotRect(int i, int j) {
    return ScreenRect(gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->gameObject());
  }
  const std::string& Summary() { return TextAt("GameLogic/meters/planner/summary"); }

 public:
  // For the events of a table of cases.
  void Press(std::string_view path) { ClickOn(path); }
  // Opens the protected gl() to the lambdas of the case table, which are not members of the
  // fixture.
  GameLogic& Reactor() { return gl(); }
};

// The game is still paused when the forecast is made, so the state captured afterwards is the one
// the planner started from and both runs must agree exactly.
TEST_F(PlannerInTheGame, ShowsTheForecastOfTheGameAsItStands) {
  StartWithPlanner(BusyGrid());
  planner().Settle();
  ASSERT_TRUE(planner().Shown());
  // The expected values come from running the same simulation directly over the default horizon,
  // without the planner in between.
  const ForecastResult expected = RunForecast(CaptureForecastStart(engine, nullptr), kDefaultHorizon);
  const ForecastResult& shown = *planner().Shown();
  EXPECT_EQ(shown.many, expected.many);
  EXPECT_EQ(shown.energy, expected.energy);
  EXPECT_EQ(shown.tempReactor, expected.tempReactor);
  EXPECT_EQ(shown.firstSpentTick, 15);
  // At a tick a second, 300 a minute is 5 a tick.
  EXPECT_EQ(Summary(), "+300 a min");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line0"), "Stable for an hour: +300 a minute");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line3"), "First fuel rod spent in 15 s");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line5"), "Paused: counted from resuming now");
}

// Checks two things in turn: a changed grid replaces the forecast, and running the game then only
// moves the countdown along.
TEST_F(PlannerInTheGame, ANewLayoutBringsANewForecastThatCountsDown) {
  StartWithPlanner(Cells({{6, 4, 1}}, 100'000));
  planner().Settle();
  ASSERT_TRUE(planner().Shown());
  // One uranium single with nothing beside it stays below the limit for the whole horizon, so the
  // meltdown found later comes from the added cell alone.
  EXPECT_FALSE(planner().Shown()->meltdownTick);
  Build(6, 5, 4);  // a plutonium single beside the uranium: 2 x 150 heat a tick
  planner().Settle();
  ASSERT_TRUE(planner().Shown());
  // Copied out as a number, because Shown() may refer to another forecast once the game runs.
  const std::optional<std::int64_t> melt = planner().Shown()->meltdownTick;
  ASSERT_TRUE(melt);
  EXPECT_EQ(Summary(), "melts in " + ClockText(*melt));
  gl().PlayGame();
  RunTicks(2);
  engine.Frame();
  EXPECT_EQ(planner().Elapsed(), 2);
  EXPECT_EQ(Summary(), "melts in " + ClockText(*melt - 2)) << "the same forecast, two ticks on";
  // DurationText() takes its unit words from a lookup function. Passing the planner's own Tr()
  // keeps the expected text in the language the panel uses.
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line0"), "Melts down in " + DurationText(*melt - 2, [this](std::string_view k) {
              return planner().Tr(k);
            }));
}

// A runner without a screen forecasts only for the picture it takes.
TEST_F(PlannerInTheGame, OnDemandItForecastsOnlyWhenSettled) {
  StartWithPlanner(Cells({{6, 4, 1}}, 1000), {.forecastOnDemand = true});
  gl().PlayGame();
  RunTicks(3);
  Build(6, 5, 16);
  // Ninety frames after a new cell leave ample time for a forecast to start by itself, which must
  // not happen in this mode.
  engine.RunFrames(90);
  EXPECT_FALSE(planner().Shown());
  EXPECT_EQ(Summary(), "Planner");
  planner().Settle();
  ASSERT_TRUE(planner().Shown());
  // Three ticks ran before Settle(), yet the count is 0: the forecast starts at the moment of the
  // call, not at the start of the game.
  EXPECT_EQ(planner().Elapsed(), 0);
  EXPECT_EQ(planner().Shown()->start.energy, gl().energy) << "the forecast of the game as it stands at the picture";
}

// The planner compares the game with the path it forecast. A sale leaves that path at once, while
// an upgrade leaves money, energy and heat as they were, so it has to be noticed separately.
TEST_F(PlannerInTheGame, ASaleOrAnUpgradeOffTheForecastsPathBringsANewOne) {
  StartWithPlanner(Cells({{6, 4, 3}}, 100'000));
  gl().PlayGame();
  planner().Settle();
  RunTicks(3);
  engine.Frame();
  ASSERT_EQ(planner().Elapsed(), 3);
  // The cell is a uranium x4 giving 12 energy a tick, so three ticks stored 36. The sale empties
  // the store, where the forecast expected it to go on filling.
  gl().UpdateEnergy();  // 36 energy sold by hand
  engine.Frame();
  planner().Settle();
  EXPECT_EQ(planner().Elapsed(), 0) << "the game strayed from the path: a forecast from now";
  EXPECT_EQ(planner().Shown()->start.energy, 0);
  EXPECT_EQ(planner().Shown()->start.many, gl().many);
  RunTicks(2);
  engine.Frame();
  EXPECT_EQ(planner().Elapsed(), 2) << "the game goes the new forecast's way";

  // Without an auto-sale the energy only piles up in the store, so no money comes in.
  EXPECT_EQ(planner().Shown()->moneyPerMinute, 0);
  const std::int64_t before = planner().Shown()->ticks;
  // Set directly, without a purchase, so that the money does not change and cannot be what
  // triggers the new forecast.
  ue().lvlupdate[3] = 5;  // the auto-sale's rate
  engine.Frame();
  planner().Settle();
  // The new forecast looks as far ahead as the one before; only what it earns differs.
  EXPECT_EQ(planner().Shown()->ticks, before);
  EXPECT_GT(planner().Shown()->moneyPerMinute, 0) << "the upgrade was not seen";
}

// While the heat view is on, a press on a slot is for reading and must not reach the shop. The
// test holds a vent and a fuel cell, then turns the view off and checks that tapping builds again.
TEST_F(PlannerInTheGame, TheHeatViewTintsTheSlotsAndShowsTheHeldOnesNumbersInsteadOfBuilding) {
  StartWithPlanner(Cells({{2, 2, 16}, {2, 3, 3}}, 1000));
  Place(2, 2, 16, 20);
  Click(424, 20);  // the planner's button
  const Rect toggle = ScreenRect(Find("GameLogic/Planner/panel/heatView"));
  Click(toggle.x, toggle.y);
  ASSERT_TRUE(planner().HeatView());
  // Closing the panel does not turn the view off, as the tint and the readout below show.
  Click(ScreenRect(Find("GameLogic/Planner/panel/close")).x, ScreenRect(Find("GameLogic/Planner/panel/close")).y);
  EXPECT_FALSE(Find("GameLogic/Planner/panel").activeSelf());

  const CelsBlock& vent = *gl().poolCelsBlock[2][2];
  const Image& tint = *vent.gameObject().FindChild("heat")->GetComponent<Image>();
  // The first check ties the widget to HeatTint(); the next two tie HeatTint() to a real colour,
  // since 20 of 40 heat is half full.
  EXPECT_EQ(tint.color, HeatTint(vent));
  EXPECT_GT(tint.color.r, 0.9f);  // half full: yellow
  EXPECT_GT(tint.color.g, 0.8f);
  EXPECT_EQ(HeatTint(*gl().poolCelsBlock[2][3]).a, Color::FromBytes(0, 0, 0, 110).a) << "a fuel cell holds no heat";

  // With an item selected, a press that got through to the slot would act as a purchase. An
  // unchanged cell is therefore proof that the view held it back.
  ShopCels::Select(gl(), 1);
  const Rect held = SlotRect(2, 2);
  // The readout shows only while the pointer is down, so the frame has to run before the release.
  engine.input().PointerDown(held.x, held.y);
  engine.Frame();
  EXPECT_TRUE(Find("GameLogic/Planner/readout").activeSelf());
  // The readout counts rows and columns from 1, so slot (2, 2) is row 3, column 3.
  EXPECT_EQ(TextAt("GameLogic/Planner/readout/numbers"),
            "Vent I\nRow 3, column 3\nHeat 20 of 40\nPer tick: sheds 4 heat");
  engine.input().PointerUp(held.x, held.y);
  engine.Frame();
  EXPECT_EQ(gl().celsMap[2][2], 16) << "the press showed the numbers and built nothing";
  const Rect quad = SlotRect(2, 3);
  engine.input().PointerDown(quad.x, quad.y);
  engine.Frame();
  EXPECT_EQ(TextAt("GameLogic/Planner/readout/numbers"),
            "Uranium x4\nRow 3, column 4\nHolds no heat\nWear left 15 of 15\nPer tick: 12 energy, 36 heat");
  engine.input().PointerUp(quad.x, quad.y);

  // No frame runs between this call and the next check: switching the view off has to hide the
  // readout at once.
  planner().SetHeatView(false);
  EXPECT_FALSE(Find("GameLogic/Planner/readout").activeSelf());
  const Rect empty = SlotRect(5, 5);
  Click(empty.x, empty.y);
  // Item 1 is still selected from the hold above, so the tap needs no new selection.
  EXPECT_EQ(gl().celsMap[5][5], 1) << "with the view off a tap builds again";
}

// Covers the samples kept, how the graph is built from them, and the cap on their number.
TEST_F(PlannerInTheGame, KeepsTenMinutesOfHistoryAndDrawsItWithLabelledAxes) {
  StartWithPlanner(Cells({{6, 4, 1}}, 500));
  gl().PlayGame();
  RunTicks(5);
  engine.Frame();
  const History& h = planner().history();
  // One sample for the start and one for each of the five ticks make at least six.
  ASSERT_GE(h.size(), 6u);
  EXPECT_EQ(h.newest().energy, gl().energy);
  EXPECT_EQ(h.newest().tempReactor, gl().tempReactor);
  EXPECT_EQ(h.newest().cycle, gl().CompletedCycles());

  Click(424, 20);
  const Graph& energy = Get<Graph>("GameLogic/Planner/panel/energyGraph");
  ASSERT_EQ(energy.series.size(), 1u);
  EXPECT_EQ(energy.series[0].points.size(), h.size());
  // The time axis counts back from the present: the newest point stands at 0 and older ones lie to
  // its left, down to the label of -10 min.
  EXPECT_EQ(energy.series[0].points.back().x, 0.0f);
  EXPECT_EQ(energy.series[0].points.back().y, static_cast<float>(gl().energy));
  ASSERT_EQ(energy.xLabels.size(), 3u);
  EXPECT_EQ(energy.xLabels[0].text, "-10 min");
  EXPECT_EQ(energy.xLabels[2].text, "now");
  ASSERT_EQ(energy.yLabels.size(), 3u);
  EXPECT_EQ(energy.yLabels[0].text, "0");
  EXPECT_GE(energy.yMax, static_cast<float>(gl().energy));

  // Ten minutes are 600 ticks, so 620 more overrun the history and the oldest samples have to drop
  // out while the size stays at its limit.
  RunTicks(620);
  EXPECT_EQ(planner().history().size(), History::kLength);
}

// Goes through the real buttons of the settings panel: a copy, four texts that have to be refused,
// then a valid code.
TEST_F(PlannerInTheGame, CopiesAndPastesTheLayoutCodeThroughTheClipboard) {
  StartWithPlanner(Cells({{0, 0, 1}, {1, 1, 16}}, 10'000));
  Click(515, 20);  // the settings
  const Rect copy = ScreenRect(Find("Settings/settings/copyLayout"));
  Click(copy.x, copy.y);
  ASSERT_TRUE(Clipboard().text);
  EXPECT_EQ(*Clipboard().text, LayoutCode::Encode(CurrentLayout(gl())));
  EXPECT_EQ(TextAt("Settings/settings/layoutStatus"), "Layout code copied");

  // The save as it stands before any paste; each refusal is compared with it, so even a harmless
  // rewrite with other contents would show.
  const std::string saved = *Storage().ReadText(SavePath());
  const Rect paste = ScreenRect(Find("Settings/settings/pasteLayout"));
  struct Refused {
    std::string text, says;
  };
  // Swaps one character for a different letter whatever stood there: a B becomes C, anything else
  // becomes B. The length and the start of the code stay right, so only the check of its contents
  // can refuse it.
  std::string damaged = *Clipboard().text;
  damaged[10] = damaged[10] == 'B' ? 'C' : 'B';
  // The third character carries the version. Changing it has to give the version message and not
  // the one for damage.
  std::string otherVersion = *Clipboard().text;
  otherVersion[2] = '7';
  for (const Refused& r : {Refused{"", "The clipboard holds no text"}, Refused{"hello", "The clipboard holds no layout code"},
                           Refused{damaged, "The layout code is damaged"},
                           Refused{otherVersion, "A layout code of another version"}}) {
    Clipboard().text = r.text;
    Click(paste.x, paste.y);
    EXPECT_EQ(TextAt("Settings/settings/layoutStatus"), r.says) << r.text;
    EXPECT_EQ(*Storage().ReadText(SavePath()), saved) << "a refused code changed nothing";
  }

  // Ids lie row by row, nine to a row, so index 4 is slot (0, 4) and index 9 is slot (1, 0).
  LayoutIds wanted{};
  wanted[4] = 21;
  wanted[9] = 16;
  Clipboard().text = LayoutCode::Encode(wanted);
  Click(paste.x, paste.y);
  ClickOn("Confirm/shade/dialog/confirm");  // over cells, the paste asks first
  // Neither new slot overlaps an old one: the cells at (0, 0) and (1, 1) are removed and the two
  // wanted ones placed.
  EXPECT_EQ(TextAt("Settings/settings/layoutStatus"), "Placed 2, removed 2, skipped 0");
  EXPECT_EQ(CurrentLayout(gl()), wanted);
  // What it said is said again in the language chosen next.
  ClickOn("Settings/settings/ru_RU");
  EXPECT_EQ(TextAt("Settings/settings/layoutStatus"), "Поставлено 2, убрано 2, пропущено 0");
}

// The planner makes room below the settings panel's controls: they stay where they were on
// screen, and nothing else of the scene moves.
TEST(PlannerScene, LeavesTheScenesOwnWidgetsWhereTheyWere) {
  // Builds a scene of its own, with or without the planner, and returns the screen rectangle of
  // every object it compares, keyed by path.
  auto rects = [](bool withPlanner) {
    Engine engine(Services::ForTests());
    app::RegisterScenes(engine, withPlanner ? WithPlanner() : app::SceneExtensions{});
    engine.LoadScene("Game");
    engine.Frame();
    std::map<std::string, Rect> out;
    std::function<void(const GameObject&, const std::string&)> walk = [&](const GameObject& o, const std::string& path) {
      // What the planner adds is left out together with everything below it, so both maps should
      // hold the same keys.
      if (path.find("/Planner") != std::string::npos || o.name() == "heat" || o.name() == "copyLayout" ||
          o.name() == "pasteLayout" || o.name() == "layoutStatus" || o.name() == "planner")
        return;
      std::string key = path;
      if (o.name() != "settings") out[key] = ScreenRect(o);  // the panel itself grows
      int n = 0;
      // The number tells apart siblings of the same name. It counts skipped children too, so a
      // planner widget put in front of a scene widget would shift that widget's key, and the
      // lookup below would fail. Additions have to come after the scene's own children.
      for (const auto& child : o.children()) walk(*child, path + "/" + child->name() + "#" + std::to_string(n++));
    };
    walk(engine.SceneRoot(), "");
    return out;
  };
  const std::map<std::string, Rect> without = rects(false), with = rects(true);
  // Equal sizes, together with every key of one map being found in the other, mean that the two
  // sets of paths are the same.
  EXPECT_EQ(without.size(), with.size());
  for (const auto& [path, rect] : without) {
    auto it = with.find(path);
    ASSERT_NE(it, with.end()) << path;
    EXPECT_EQ(it->second, rect) << path;
  }
}

// No frame runs after the change of language, so the texts have to be written anew by the change
// itself.
TEST_F(PlannerInTheGame, SpeaksThePlayersLanguage) {
  StartWithPlanner(BusyGrid());
  planner().Settle();
  LoadLocalizahen::loadLocalizahen->SetCurrentLanguage("ru_RU");
  EXPECT_EQ(Summary(), "+300 в мин");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line3"), "Первый стержень выгорит через 15 с");
}

// With no language file every text shows the placeholder, the planner's and the advertisement
// cards' too, which look their keys up themselves: never a key.
TEST_F(PlannerInTheGame, WithoutALanguageFileEveryTextShowsThePlaceholder) {
  // Has to be set before the scene loads, as the texts take their language from it.
  engine.settings().SetString("Language", "xx_XX");
  StartWithPlanner(Cells({{0, 0, 1}}));
  // Switches on every object, hidden panels and dialogs included, since the draw list is what gets
  // searched for stray keys.
  std::function<void(GameObject&)> showAll = [&](GameObject& o) {
    o.SetActive(true);
    for (const auto& child : o.children()) showAll(*child);
  };
  showAll(engine.SceneRoot());
  engine.RunFrames(2);
  planner().Settle();
  engine.Frame();
  int placeholders = 0;
  for (const DrawItem& d : DrawList(engine.SceneRoot())) {
    if (d.kind != WidgetKind::Text) continue;
    std::istringstream words(d.text);
    // Checked word by word, because a key could also sit in the middle of a text put together from
    // several parts.
    for (std::string word; words >> word;)
      for (std::string_view key : kTextKeys) EXPECT_NE(word, key) << "\"" << d.text << "\" on " << d.object->name();
    placeholders += d.text == LoadLocalizahen::kPlaceholder;
  }
  // Guards the loop above, which would pass without checking anything if few texts were drawn.
  EXPECT_GT(placeholders, 30);
  EXPECT_EQ(Summary(), "-----");
  const auto* ads = engine.SceneRoot().GetComponentInChildren<SimulatedAdScreen>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->text(SimulatedAdScreen::kTitleKey), "-----");
}

// ---- when a forecast no longer holds ---------------------------------------------------------

// A meltdown the forecast foresaw: once it has come, the button no longer counts down to it, and
// the next forecast is of the game as the meltdown left it.
TEST_F(PlannerInTheGame, AfterTheMeltdownItForesawItCountsDownNoMore) {
  StartWithPlanner(Cells({{6, 4, 1}, {6, 5, 4}}, 100'000));
  planner().Settle();
  ASSERT_TRUE(planner().Shown() && planner().Shown()->meltdownTick);
  ClickOn("GameLogic/controls/pause");  // resumes
  ASSERT_FALSE(gl().pause);
  // The tick is read once, before the game moves, so a new forecast made on the way cannot change
  // how far this runs.
  RunTicks(*planner().Shown()->meltdownTick);
  engine.RunFrames(40);  // the panel comes up 0.5 s later
  ASSERT_EQ(engine.settings().GetInt("GameOver"), 1);
  // Checked before Settle(): the old countdown has to go even if the next forecast is not ready
  // yet.
  EXPECT_EQ(Summary().find("melts in"), std::string::npos) << Summary();
  planner().Settle();
  EXPECT_EQ(Summary(), "+0 a min");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line0"), "Stable for an hour: +0 a minute");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line2"), "Hull heat: at most 0 of 1.1K, 0 at the end");
}

// One event that makes a forecast stale. The name becomes part of the test's name, so it has to be
// a valid identifier.
struct StaleCase {
  const char* name;
  std::function<void(PlannerInTheGame&)> event;
};

// Adds only the parameter to the fixture. TestWithParam would bring in a second ::testing::Test
// base.
class StaleForecast : public PlannerInTheGame, public ::testing::WithParamInterface<StaleCase> {};

// Whatever the forecast assumed that no longer holds brings a new one at once.
TEST_P(StaleForecast, BringsANewForecast) {
  StartWithPlanner(Cells({{6, 4, 3}, {2, 2, 16}}, 100'000));
  ClickOn("GameLogic/controls/pause");  // running
  planner().Settle();
  RunTicks(2);
  engine.Frame();
  // Taken after the game has followed its forecast for two ticks, so a higher count later is due
  // to the event.
  const std::uint64_t before = planner().Requests();
  ASSERT_EQ(planner().Elapsed(), 2);
  GetParam().event(*this);
  RunTicks(1);
  engine.Frame();
  EXPECT_GT(planner().Requests(), before);
  planner().Settle();
  // The forecast shown now goes the game's way.
  const std::int64_t k = planner().Elapsed();
  // The forecast may start before or after the tick that followed the event, so the game is at its
  // first or second point.
  ASSERT_LE(k, 1);
  // Index 0 of the path is the start and index k the state after k ticks. Money, energy and hull
  // heat all have to match.
  EXPECT_EQ(planner().Shown()->path[static_cast<std::size_t>(k)], (ForecastPoint{gl().many, gl().energy, gl().tempReactor}));
}

// Two cases press the player's buttons; the other two change a single number of the reactor, so
// that a stray in the hull's heat or in the store is caught by itself.
INSTANTIATE_TEST_SUITE_P(
    Events, StaleForecast,
    ::testing::Values(StaleCase{"aPause", [](PlannerInTheGame& game) { game.Press("GameLogic/controls/pause"); }},
                      StaleCase{"theHullOffThePath", [](PlannerInTheGame& game) { game.Reactor().tempReactor += 50; }},
                      StaleCase{"theStoreOffThePath", [](PlannerInTheGame& game) { game.Reactor().energy = 0; }},
                      StaleCase{"aSale", [](PlannerInTheGame& game) { game.Press("GameLogic/controls/sell"); }}),
    [](const auto& p) { return std::string(p.param.name); });

// A resume after a pause and a revival after the meltdown: each starts a forecast of its own.
TEST_F(PlannerInTheGame, AResumeAndARevivalBringNewForecasts) {
  Item save = Cells({{6, 4, 1}, {6, 5, 4}}, 100'000);
  save.lvlUpdateElite = {1, 1, 10, 0, 0};  // one revival charge
  StartWithPlanner(save);
  planner().Settle();
  std::uint64_t before = planner().Requests();
  ClickOn("GameLogic/controls/pause");  // resumes
  EXPECT_GT(planner().Requests(), before);
  RunTicks(*planner().Shown()->meltdownTick);
  engine.RunFrames(120);  // the panel slides in
  planner().Settle();
  // Read again after Settle(), so that requests made by the resume or the meltdown are not
  // credited to the revival.
  before = planner().Requests();
  ClickOn("GameOver/gameOver/revive");
  ASSERT_EQ(engine.settings().GetInt("GameOver"), 0) << "revived with the charge";
  engine.Frame();
  EXPECT_GT(planner().Requests(), before);
}

// The hull cools from 800: a little later, the most it will reach is what it has now, not the
// 800 it started from; and the forecast says how long ago it was counted.
TEST_F(PlannerInTheGame, SaysWhatIsStillAheadAndWhenItWasCounted) {
  Item save = Cells({}, 100'000);
  save.tempReactor = 800;
  StartWithPlanner(save);
  ClickOn("GameLogic/controls/pause");  // running
  planner().Settle();
  // Searching backwards from position 0 can only match at the very start, so this tests the prefix
  // and leaves the rest of the line open.
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line2").rfind("Hull heat: at most 800 of", 0), 0u);
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line5"), "Running: counted from now");
  RunTicks(12);
  engine.Frame();
  ASSERT_EQ(planner().Elapsed(), 12);
  ASSERT_LT(gl().tempReactor, 800);
  // On a cooling hull the highest value still ahead is the present one. The line therefore has to
  // be worked out from the remaining path, not from the whole forecast.
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line2").rfind("Hull heat: at most " + std::to_string(gl().tempReactor) + " of", 0), 0u)
      << TextAt("GameLogic/Planner/panel/line2");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line5"), "Running: counted 12 s ago");
  LoadLocalizahen::loadLocalizahen->SetCurrentLanguage("ru_RU");
  EXPECT_EQ(TextAt("GameLogic/Planner/panel/line5"), "Работает: посчитано 12 с назад");
}

// Only the labels of the money axis vary. The grid is empty in each case, so energy stays at 0 and
// its axis always reads 0, 0.5, 1.
struct AxisCase {
  const char* name;
  std::int64_t money;
  std::vector<std::string> labels;  // bottom to top
};

class HistoryAxis : public PlannerInTheGame, public ::testing::WithParamInterface<AxisCase> {};

// The marks on a graph's value axis say the values they stand at, halves included.
TEST_P(HistoryAxis, LabelsItsMarksTruthfully) {
  const AxisCase& c = GetParam();
  StartWithPlanner(Cells({}, c.money));
  ClickOn("GameLogic/controls/pause");
  RunTicks(3);
  // The graphs are read from the open panel, after the ticks have put samples into the history.
  ClickOn("GameLogic/meters/planner");
  for (const char* name : {"moneyGraph", "energyGraph"}) {
    const Graph& graph = Get<Graph>(std::string("GameLogic/Planner/panel/") + name);
    std::vector<std::string> labels;
    for (const Graph::AxisLabel& l : graph.yLabels) labels.push_back(l.text);
    const bool money = std::string(name) == "moneyGraph";
    EXPECT_EQ(labels, money ? c.labels : (std::vector<std::string>{"0", "0.5", "1"})) << name;
  }
}

// The axis ends at a round number at or above the value, with a mark at half of it: 3 gives 5 and
// 2.5, 1500 gives 2K and 1K, 300,000 gives 500K and 250K. With nothing to show it still reaches 1,
// so it never has zero height.
INSTANTIATE_TEST_SUITE_P(Values, HistoryAxis,
                         ::testing::Values(AxisCase{"nothing", 0, {"0", "0.5", "1"}},
                                           AxisCase{"three", 3, {"0", "2.5", "5"}},
                                           AxisCase{"thousands", 1500, {"0", "1K", "2K"}},
                                           AxisCase{"halfAMillion", 300'000, {"0", "250K", "500K"}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw::planner

