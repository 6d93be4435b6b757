// What the reactor's screen shows of its controls, through the pointer's routing: the current
// tool, the run state in words, the one-tick control's veil, the run controls' hold-info, what a
// sale brought, the hover ghost over the grid, and the desktop's keys as taps on their controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Navigation.h"
#include "base/StoredKeys.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

// The using-declarations sit in the public part because the case tables below call these members
// through a ReactorUiTest& from lambdas. A test body belongs to a derived class and could not
// reach protected members through a base reference.
class ReactorUiTest : public GameFixture {
 public:
  using GameFixture::ClickOn;
  using GameFixture::gl;
  using GameFixture::Place;
  // Press and release arrive before a single frame runs, so the press never lasts long enough to
  // count as a hold.
  void Click(float x, float y) {
    engine.input().PointerDown(x, y);
    engine.input().PointerUp(x, y);
    engine.Frame();
  }
  // Moves the pointer without pressing it, which is what separates the hover cases from Click.
  void MoveTo(float x, float y) {
    engine.input().PointerMove(x, y);
    engine.Frame();
  }
  Image& ToolFace() { return Get<Image>("GameLogic/meters/tool"); }
  const std::string& ToolPicture() { return Get<Image>("GameLogic/meters/tool/picture").picture; }
  const std::string& RunWords() { return TextAt("GameLogic/controls/runState"); }
  bool Veiled() { return Find("GameLogic/controls/oneTick/veil").activeSelf(); }
  // The warning face is told by two signs together: no picture, and a strongly red colour. The
  // thresholds leave the exact shade free, and blue is not looked at.
  bool WarningFace() { return ToolFace().picture.empty() && ToolFace().color.r > 0.7f && ToolFace().color.g < 0.3f; }
};

// The two item points only hit their items while the fuel page is open, so a test has to click
// kFuelTab first.
constexpr float kFuelTab[] = {45, 872}, kUranium[] = {165, 464}, kDemolishItem[] = {60, 464};
// With the origin and slot size the hover cases use, column 4 starts at 27 + 54 * 4 = 243 and row
// 2 at 96 + 47 * 2 = 190. The point is therefore just inside the column's left edge and near the
// row's middle.
constexpr float kSlot[] = {243.5f, 213};  // row 2, column 4

TEST_F(ReactorUiTest, TheToolBoxFollowsTheSelectionAndWarnsOfTheDemolishTool) {
  StartGame();
  struct Step {
    const char* what;
    const float* click;  // nullptr: as the scene starts
    const char* name;
    const char* picture;
    bool warning;
  };
  // Both tools come up twice, so the box has to change back as well as forth; a warning colour
  // left over from the demolish tool would fail the uranium rows.
  const Step steps[] = {
      {"the scene's start", nullptr, "Demolish", "cell_0", true},
      {"uranium picked", kUranium, "Uranium", "cell_1", false},
      {"the demolish item picked", kDemolishItem, "Demolish", "cell_0", true},
      {"uranium again", kUranium, "Uranium", "cell_1", false},
  };
  // The page is opened once for all steps, since picking an item leaves it open. The first step
  // thus checks the starting selection with the shop already showing.
  Click(kFuelTab[0], kFuelTab[1]);
  for (const Step& s : steps) {
    if (s.click != nullptr) Click(s.click[0], s.click[1]);
    engine.Frame();
    EXPECT_EQ(TextAt("GameLogic/meters/tool/name"), s.name) << s.what;
    EXPECT_EQ(ToolPicture(), s.picture) << s.what;
    EXPECT_EQ(WarningFace(), s.warning) << s.what;
  }
}

TEST_F(ReactorUiTest, TheRunStateInWordsFollowsEveryChangeAndTheOneTickControlIsVeiledWhileRunning) {
  StartGame();
  struct Call {
    const char* what;
    std::function<void(ReactorUiTest&)> call;
    bool paused;
  };
  // The rows form one sequence: each call starts from the run state the previous one left, so
  // moving or dropping a row changes what the later ones should expect. The shop's pair shows
  // this: opening a page pauses a running reactor, and closing it sets the reactor running again.
  const std::vector<Call> calls = {
      {"the scene's start", [](ReactorUiTest&) {}, true},
      {"the pause control tapped", [](ReactorUiTest& t) { t.ClickOn("GameLogic/controls/pause"); }, false},
      {"tapped again", [](ReactorUiTest& t) { t.ClickOn("GameLogic/controls/pause"); }, true},
      {"PlayGame", [](ReactorUiTest& t) { t.gl().PlayGame(); }, false},
      {"PauseGame", [](ReactorUiTest& t) { t.gl().PauseGame(); }, true},
      {"PlayGame111, the lock off", [](ReactorUiTest& t) { t.gl().PlayGame111(); }, false},
      {"a shop page built", [](ReactorUiTest& t) { t.ClickOn("ShopLogic/tabs/fuel"); }, true},
      {"the shop closed", [](ReactorUiTest& t) { t.ClickOn("ShopLogic/shop/close"); }, false},
      {"PausePlayGame", [](ReactorUiTest& t) { t.gl().PausePlayGame(); }, true},
  };
  for (const Call& c : calls) {
    c.call(*this);
    engine.Frame();
    // The flag is asserted first because the words and the veil are judged against it, and a wrong
    // state here would make the following rows meaningless.
    ASSERT_EQ(gl().pause, c.paused) << c.what;
    EXPECT_EQ(RunWords(), c.paused ? "Paused" : "Running") << c.what;
    EXPECT_EQ(Veiled(), !c.paused) << c.what;
  }
}

TEST_F(ReactorUiTest, TheVeiledOneTickControlStillDoesWhatItDoes) {
  StartGame();
  Click(kFuelTab[0], kFuelTab[1]);
  Click(kUranium[0], kUranium[1]);
  ClickOn("ShopLogic/shop/close");
  Click(kSlot[0], kSlot[1]);
  // The energy gain checked below needs the uranium in its slot, so a tap that missed ends the
  // test here.
  ASSERT_EQ(gl().GetcelsMap(2, 4), 1);
  // Closing the shop lets the reactor run, so the paused half has to pause it explicitly.
  gl().PauseGame();
  engine.Frame();
  const std::int64_t before = gl().energy;
  ClickOn("GameLogic/controls/oneTick");
  EXPECT_GT(gl().energy, before) << "paused: one pass";
  gl().PlayGame();
  engine.Frame();
  ASSERT_TRUE(Veiled());
  const std::int64_t running = gl().energy;
  // A running reactor can finish a cycle of its own during the click's frames and change the
  // energy. Requiring the same cycle count afterwards rules that out, so unchanged energy really
  // speaks for the press.
  const std::int64_t cycles = gl().CompletedCycles();
  ClickOn("GameLogic/controls/oneTick");
  ASSERT_EQ(gl().CompletedCycles(), cycles);
  EXPECT_EQ(gl().energy, running) << "running: a press changes nothing";
}

TEST_F(ReactorUiTest, HoldingARunControlExplainsItAndNamesItsKey) {
  StartGame();
  struct Hold {
    const char* control;
    const char* title;
    const char* key;
    const char* lock;  // nullptr: no lock line
  };
  const Hold holds[] = {
      {"pause", "Pause and run, and the pause lock", "Key: Space", "The lock is off"},
      {"oneTick", "One tick", "Key: T", nullptr},
      {"sell", "Sell", "Key: S", nullptr},
  };
  // ScreenRect gives the middle of the object in x and y, so the press lands on the control's
  // centre.
  for (const Hold& h : holds) {
    const Rect r = ScreenRect(Find(std::string("GameLogic/controls/") + h.control));
    engine.input().PointerDown(r.x, r.y);
    engine.RunFrames(30);
    EXPECT_FALSE(Find("GameLogic/runInfo").activeSelf()) << h.control << ": a short press shows nothing";
    // The frames add up under the same press: 30 are too few, 30 + 40 = 70 are enough. The test
    // pins the hold time only to that span.
    engine.RunFrames(40);
    ASSERT_TRUE(Find("GameLogic/runInfo").activeSelf()) << h.control;
    EXPECT_EQ(TextAt("GameLogic/runInfo/title"), h.title);
    EXPECT_EQ(TextAt("GameLogic/runInfo/key"), h.key);
    EXPECT_EQ(Find("GameLogic/runInfo/state").activeSelf(), h.lock != nullptr) << h.control;
    if (h.lock != nullptr) {
      EXPECT_EQ(TextAt("GameLogic/runInfo/state"), h.lock);
    }
    // Read while the pointer is still down, so the comparison after the release shows what the
    // release alone did.
    const bool paused = gl().pause;
    engine.input().PointerUp(r.x, r.y);
    engine.Frame();
    EXPECT_FALSE(Find("GameLogic/runInfo").activeSelf()) << h.control << ": the release puts it away";
    if (std::string(h.control) == "pause") {
      EXPECT_NE(gl().pause, paused) << "the release still taps";
    }
  }
  // Resumed, paused, resumed with the button: the lock is on, and the hold says so.
  gl().PausePlayGame();
  // The first resume was the release that ended the pause control's hold in the loop. The call
  // above paused the reactor again, and this one is the second resume, which turns the lock on.
  // The test therefore depends on the loop having tapped pause exactly once.
  gl().PausePlayGame();
  ASSERT_TRUE(gl().pausetap);
  const Rect r = ScreenRect(Find("GameLogic/controls/pause"));
  engine.input().PointerDown(r.x, r.y);
  engine.RunFrames(70);
  EXPECT_EQ(TextAt("GameLogic/runInfo/state"), "The lock is on");
  EXPECT_TRUE(Find("GameLogic/controls/pauseLock").activeSelf());
  engine.input().PointerUp(r.x, r.y);
  engine.Frame();
}

TEST_F(ReactorUiTest, TheSaleShowsWhatItBroughtBesideTheCoin) {
  Item save = FreshSave();
  // A fresh save holds 10 money and each stored unit sells for one, so the sale must show +15 and
  // leave 10 + 15 = 25.
  save.enrgi = 15;
  StartGame(save);
  ClickOn("GameLogic/controls/sell");
  ASSERT_TRUE(Find("GameLogic/moneyPanel").activeSelf());
  EXPECT_EQ(TextAt("GameLogic/moneyPanel/amount"), "+15");
  EXPECT_EQ(TextAt("GameLogic/moneyPanel/caption"), "Sold for");
  EXPECT_EQ(Get<Image>("GameLogic/moneyPanel/coin").picture, "icon_money");
  EXPECT_EQ(gl().many, 25) << "the money itself is the sale's";
  // The scene starts paused and nothing here resumes it, so the store stays empty through these
  // frames and the second sale has to replace +15 with +0.
  engine.RunFrames(30);
  ClickOn("GameLogic/controls/sell");  // nothing stored now
  EXPECT_EQ(TextAt("GameLogic/moneyPanel/amount"), "+0");
}

TEST_F(ReactorUiTest, TheAdvertisementControlsShowTheirCurrencies) {
  StartGame();
  EXPECT_EQ(Get<Image>("GameLogic/controls/adMoney/currency").picture, "icon_money");
  EXPECT_EQ(Get<Image>("GameLogic/controls/adAtoms/currency").picture, "icon_atoms");
}

TEST_F(ReactorUiTest, AHoveringPointerShowsWhatATapWouldDo) {
  StartGame();
  // One reference serves all the cases: the ghost is a single object that is shown and hidden, not
  // created for each hover.
  GameObject& ghost = Find("GameLogic/hoverGhost");
  struct Case {
    const char* what;
    std::function<void(ReactorUiTest&)> act;
    bool shown;
    const char* picture;
  };
  // The cases build on each other: the cell placed in the second and the uranium picked in the
  // fourth stay for the later ones. The second also shifts the pointer by one unit, so that it
  // really moves after the cell appears.
  const std::vector<Case> cases = {
      {"demolish over an empty slot", [](ReactorUiTest& t) { t.MoveTo(kSlot[0], kSlot[1]); }, false, nullptr},
      {"demolish over a cell", [](ReactorUiTest& t) { t.Place(2, 4, 1, 0); t.MoveTo(kSlot[0] + 1, kSlot[1]); }, true, "cell_0"},
      {"off the grid", [](ReactorUiTest& t) { t.MoveTo(270, 30); }, false, nullptr},
      {"uranium picked, over an empty slot",
       [](ReactorUiTest& t) {
         t.Click(kFuelTab[0], kFuelTab[1]);
         t.Click(kUranium[0], kUranium[1]);
         t.ClickOn("ShopLogic/shop/close");
         // Half a slot from the grid's origin, (54, 119.5), the middle of row 0, column 0. The
         // shop is closed first so that nothing lies over the grid.
         t.MoveTo(27 + 54 * 0.5f, 96 + 47 * 0.5f);
       },
       true, "cell_1"},
      {"a press and a release: a finger leaves nothing hovering",
       [](ReactorUiTest& t) { t.Click(27 + 54 * 1.5f, 96 + 47 * 0.5f); }, false, nullptr},
      {"the shop over the slot", [](ReactorUiTest& t) { t.ClickOn("ShopLogic/tabs/fuel"); t.MoveTo(243.5f, 640); }, false, nullptr},
  };
  for (const Case& c : cases) {
    c.act(*this);
    engine.Frame();
    ASSERT_EQ(ghost.activeSelf(), c.shown) << c.what;
    // A hidden ghost has no picture to compare; those rows carry nullptr.
    if (!c.shown) continue;
    const Image& image = *ghost.GetComponent<Image>();
    EXPECT_EQ(image.picture, c.picture) << c.what;
    // The ghost lies right under the pointer, so if it blocked the pointer it would come between
    // the tap and the slot.
    EXPECT_FALSE(image.blocksPointer) << c.what;
    const Rect at = ScreenRect(ghost);
    EXPECT_TRUE(at.Contains(engine.input().PointerX(), engine.input().PointerY())) << c.what;
  }
  EXPECT_LT(Get<Image>("GameLogic/hoverGhost").color.a, 1.0f);
}

TEST_F(ReactorUiTest, TheKeysTapTheirControlsAndObeyWhatCoversThem) {
  StartGame();
  using app::Shortcut;
  // Returns whether the shortcut reached its control, and runs a frame so that the effects can be
  // checked at once.
  auto use = [this](Shortcut s) {
    const bool reached = app::UseShortcut(engine, s);
    engine.Frame();
    return reached;
  };
  EXPECT_TRUE(use(Shortcut::PauseRun));
  EXPECT_FALSE(gl().pause);
  EXPECT_TRUE(use(Shortcut::PauseRun));
  EXPECT_TRUE(gl().pause);
  // The reactor is paused again by now, so the energy set by hand can only go through the sale.
  gl().energy = 7;
  EXPECT_TRUE(use(Shortcut::Sell));
  EXPECT_EQ(gl().energy, 0);
  const std::int64_t cycles = gl().CompletedCycles();
  EXPECT_TRUE(use(Shortcut::OneTick));
  EXPECT_EQ(gl().CompletedCycles(), cycles) << "one pass, not a cycle of the tick routine";

  struct TabCase {
    Shortcut key;
    const char* panel;
  };
  // The first five keys open pages of the same shop panel, while the sixth opens the separate
  // upgrade panel.
  const TabCase tabs[] = {{Shortcut::Tab1, "ShopLogic/shop"}, {Shortcut::Tab2, "ShopLogic/shop"},
                          {Shortcut::Tab3, "ShopLogic/shop"}, {Shortcut::Tab4, "ShopLogic/shop"},
                          {Shortcut::Tab5, "ShopLogic/shop"}, {Shortcut::Tab6, "UpdateElite/upgrades"}};
  for (const TabCase& t : tabs) {
    EXPECT_TRUE(use(t.key)) << t.panel;
    EXPECT_TRUE(Find(t.panel).activeSelf()) << t.panel;
    // Back has to close the panel before the next key; left open, it would make the next
    // activeSelf check pass without that key doing anything.
    EXPECT_TRUE(use(Shortcut::Back));
    EXPECT_FALSE(Find(t.panel).activeSelf()) << t.panel;
  }
  EXPECT_EQ(shop().gameObject().FindChild("shop")->activeSelf(), false);

  // The game-over panel covers the run controls: Space does not resume the reactor.
  gl().PauseGame();
  engine.settings().SetInt(keys::kGameOver, 1);
  gl().panelGameOver->SetActive(true);
  engine.RunFrames(60);
  // Both the refused return value and the unchanged state are checked: the reactor, paused just
  // before, must stay paused, and the shop must stay closed.
  EXPECT_FALSE(use(Shortcut::PauseRun));
  EXPECT_FALSE(use(Shortcut::Tab1));
  EXPECT_TRUE(gl().pause);
  EXPECT_FALSE(Find("ShopLogic/shop").activeSelf());
}

TEST_F(ReactorUiTest, TabAndEnterMoveThroughAndSubmitTheEntryForm) {
  StartGame();
  engine.LoadScene("Home");
  engine.Frame();
  using app::Shortcut;
  // The focus is compared by address, so these pointers hold only while the Home scene they come
  // from stays loaded.
  const InputField* login = Find("entry/login/loginField").GetComponent<InputField>();
  const InputField* password = Find("entry/login/passwordField").GetComponent<InputField>();
  EXPECT_FALSE(app::UseShortcut(engine, Shortcut::Submit)) << "no field has the focus";
  struct Step {
    Shortcut key;
    const InputField* focused;
  };
  // With two fields the order wraps both ways: next from the password goes back to the login, and
  // previous from the login goes to the password. The last step leaves the login focused, so the
  // typed text goes there.
  const Step steps[] = {{Shortcut::NextField, login}, {Shortcut::NextField, password}, {Shortcut::NextField, login},
                        {Shortcut::PreviousField, password}, {Shortcut::PreviousField, login}};
  for (const Step& s : steps) {
    EXPECT_TRUE(app::UseShortcut(engine, s.key));
    engine.Frame();
    EXPECT_EQ(engine.input().Focused(), s.focused);
  }
  engine.input().TypeText("x");
  engine.Frame();
  EXPECT_TRUE(app::UseShortcut(engine, Shortcut::Submit));
  engine.Frame();
  EXPECT_EQ(engine.input().Focused(), nullptr) << "the press on the confirm control takes the focus away";
}

}  // namespace
}  // namespace bw::testing
