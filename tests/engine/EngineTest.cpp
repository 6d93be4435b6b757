// The engine layer: hook order, scene loads, routines in virtual time, destruction.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include "engine/DrawList.h"
#include "engine/widgets/Text.h"

#include <string>
#include <vector>

namespace bw {
namespace {

// Records every hook it receives, in order, into a shared journal.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override {
    ++frames;
    if (frames == 1) Note("first-update");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  int frames = 0;

 private:
  void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
  std::vector<std::string>& journal_;
  std::string name_;
};

// Counts the frames on which its routine resumes after waits of `seconds`.
class Waiter : public Component {
 public:
  explicit Waiter(double seconds) : seconds_(seconds) {}
  void Start() override { StartRoutine(Loop()); }
  Routine Loop() {
    for (;;) {
      co_await Wait(seconds_);
      wakes.push_back(engine().FrameCount());
    }
  }
  std::vector<std::uint64_t> wakes;

 private:
  double seconds_;
};

struct EngineTest : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine, whose last hooks write to it
  Engine engine{Services::ForTests()};
};

TEST_F(EngineTest, HooksRunInCreationOrderAcrossTheScene) {
  engine.RegisterScene("Game", 0, [&](GameObject& root) {
    GameObject& a = root.CreateChild("a");
    a.AddComponent<Probe>(journal, "a");
    GameObject& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(journal, "hidden");
    root.CreateChild("b").AddComponent<Probe>(journal, "b");
  });
  engine.LoadScene("Game");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
  journal.clear();
  engine.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "b:start", "a:first-update", "b:first-update"}));
  journal.clear();
  // A hidden object wakes when it is first shown, and starts before its first frame.
  engine.SceneRoot().FindChild("hidden")->SetActive(true);
  engine.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden:awake", "hidden:enable", "hidden:start", "hidden:first-update"}));
}

TEST_F(EngineTest, SceneLoadEndsRoutinesAndRunsDestructionHooksAtTheEndOfTheFrame) {
  Waiter* waiter = nullptr;
  engine.RegisterScene("Game", 0, [&](GameObject& root) {
    root.CreateChild("p").AddComponent<Probe>(journal, "p");
    waiter = &root.CreateChild("w").AddComponent<Waiter>(0.5);
  });
  engine.RegisterScene("Home", 1, [&](GameObject& root) { root.CreateChild("h").AddComponent<Probe>(journal, "h"); });
  engine.LoadScene("Game");
  engine.Frame();
  EXPECT_EQ(engine.routines().Pending(), 1u);
  journal.clear();

  struct Loader : Component {
    void Update() override { engine().LoadScene("Home"); }
  };
  engine.SceneRoot().CreateChild("loader");
  engine.SceneRoot().FindChild("loader")->AddComponent<Loader>();
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "Home");
  EXPECT_EQ(engine.routines().Pending(), 0u);
  // The new scene has started before the frame is drawn.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "p:destroy", "h:awake", "h:enable", "h:start"}));
}

// Every save a frame asks for is written once, after its handlers and routines and before a scene
// load tears the save controller down; between frames a request is written at once.
TEST_F(EngineTest, AFramesSaveRequestsAreWrittenOnceAtItsEnd) {
  struct Asker : Component {
    int times = 0;
    bool load = false;
    void Update() override {
      for (int k = 0; k < times; ++k) engine().RequestSave();
      if (load) engine().LoadScene("Home");
    }
  };
  Asker* asker = nullptr;
  engine.RegisterScene("Game", 0, [&](GameObject& root) { asker = &root.CreateChild("asker").AddComponent<Asker>(); });
  engine.RegisterScene("Home", 1, [](GameObject&) {});
  engine.LoadScene("Game");
  int saves = 0;
  engine.SetSaveHandler([&] {
    ++saves;
    journal.push_back(engine.CurrentScene());
  });
  engine.Frame();
  EXPECT_EQ(saves, 0) << "nothing asked";
  asker->times = 16;  // sixteen cells wear out in one tick
  engine.Frame();
  EXPECT_EQ(saves, 1);
  asker->times = 0;
  engine.Frame();
  EXPECT_EQ(saves, 1) << "a request is written once";
  engine.RequestSave();  // between frames: at once
  EXPECT_EQ(saves, 2);
  asker->times = 3;
  asker->load = true;
  engine.Frame();
  EXPECT_EQ(saves, 3);
  EXPECT_EQ(journal.back(), "Game") << "written before the scene went";
  EXPECT_EQ(engine.CurrentScene(), "Home");
}

struct WaitCase {
  double seconds;
  std::vector<std::uint64_t> frames;
};

class WaitFrames : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

// A wait begun at frame 0 of 1/60 s frames ends in the first frame whose time has reached it.
TEST_P(WaitFrames, LandOnTheExactFrame) {
  Waiter* waiter = nullptr;
  engine.RegisterScene("Game", 0, [&](GameObject& root) { waiter = &root.CreateChild("w").AddComponent<Waiter>(GetParam().seconds); });
  engine.LoadScene("Game");
  engine.RunFrames(361);
  const std::vector<std::uint64_t>& expected = GetParam().frames;
  ASSERT_GE(waiter->wakes.size(), expected.size());
  waiter->wakes.resize(expected.size());
  EXPECT_EQ(waiter->wakes, expected);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitFrames,
                         ::testing::Values(WaitCase{0.5, {30, 60, 90}}, WaitCase{1.0, {60, 120, 180, 240, 300, 360}},
                                           WaitCase{2.0, {120, 240, 360}}));

TEST_F(EngineTest, SwitchingAnObjectOffEndsItsRoutines) {
  Waiter* waiter = nullptr;
  engine.RegisterScene("Game", 0, [&](GameObject& root) { waiter = &root.CreateChild("w").AddComponent<Waiter>(1.0); });
  engine.LoadScene("Game");
  engine.RunFrames(30);
  waiter->gameObject().SetActive(false);
  EXPECT_EQ(engine.routines().Pending(), 0u);
  engine.RunFrames(100);
  EXPECT_TRUE(waiter->wakes.empty());
}

TEST_F(EngineTest, FastForwardJumpsToTheNextWake) {
  Waiter* waiter = nullptr;
  engine.RegisterScene("Game", 0, [&](GameObject& root) { waiter = &root.CreateChild("w").AddComponent<Waiter>(1.0); });
  engine.LoadScene("Game");
  engine.Frame();
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(engine.FastForward());
  EXPECT_EQ(waiter->wakes.size(), 3u);
  EXPECT_EQ(engine.Now(), 3 * kUnitsPerSecond + kFixedFrame);
}

// A routine that switches off its own object (a panel closing itself) ends cleanly.
TEST_F(EngineTest, RoutineMaySwitchOffItsOwnObject) {
  struct Closer : Component {
    void Start() override { StartRoutine(Close()); }
    Routine Close() {
      co_await Wait(0.5);
      gameObject().SetActive(false);
      reached = true;
      co_await Wait(1.0);
      after = true;
    }
    bool reached = false, after = false;
  };
  Closer* closer = nullptr;
  engine.RegisterScene("Game", 0, [&](GameObject& root) { closer = &root.CreateChild("panel").AddComponent<Closer>(); });
  engine.LoadScene("Game");
  engine.RunFrames(200);
  EXPECT_TRUE(closer->reached);
  EXPECT_FALSE(closer->after);
  EXPECT_EQ(engine.routines().Pending(), 0u);
}

TEST_F(EngineTest, DestroyedObjectsGoAtTheEndOfTheFrameWithTheirChildren) {
  engine.RegisterScene("Game", 0, [&](GameObject& root) {
    GameObject& parent = root.CreateChild("parent");
    parent.AddComponent<Probe>(journal, "parent");
    parent.CreateChild("child").AddComponent<Probe>(journal, "child");
  });
  engine.LoadScene("Game");
  engine.Frame();
  journal.clear();
  GameObject* parent = engine.SceneRoot().FindChild("parent");
  engine.Destroy(*parent->FindChild("child"));
  engine.Destroy(*parent);
  EXPECT_EQ(engine.SceneRoot().FindChild("parent"), nullptr);
  engine.Frame();
  EXPECT_TRUE(engine.SceneRoot().children().empty());
  // Destruction follows the order of the Destroy calls.
  EXPECT_EQ(journal, (std::vector<std::string>{"child:disable", "parent:disable", "child:destroy", "parent:destroy"}));
}

// A destruction hook that makes a child on its dying object: the child goes with it, unwoken.
TEST_F(EngineTest, AChildMadeByADestructionHookGoesWithItsParent) {
  struct Maker : Component {
    explicit Maker(std::vector<std::string>& j) : journal(j) {}
    void OnDestroy() override { gameObject().CreateChild("orphan").AddComponent<Probe>(journal, "orphan"); }
    std::vector<std::string>& journal;
  };
  engine.RegisterScene("Game", 0, [&](GameObject& root) { root.CreateChild("maker").AddComponent<Maker>(journal); });
  engine.LoadScene("Game");
  engine.Destroy(*engine.SceneRoot().FindChild("maker"));
  engine.RunFrames(2);
  engine.SceneRoot().CreateChild("later").AddComponent<Probe>(journal, "later");  // wakes the dormant list
  EXPECT_EQ(journal, (std::vector<std::string>{"later:awake", "later:enable"}));
}

TEST_F(EngineTest, InstantiateWakesTheCopyAtOnce) {
  engine.RegisterScene("Game", 0, [](GameObject&) {});
  engine.LoadScene("Game");
  Template cell = [&](GameObject& o) { o.AddComponent<Probe>(journal, "cell"); };
  engine.Instantiate(cell, engine.SceneRoot(), "cell");
  EXPECT_EQ(journal, (std::vector<std::string>{"cell:awake", "cell:enable"}));
}

TEST_F(EngineTest, FindWithTagSkipsHiddenObjects) {
  engine.RegisterScene("Game", 0, [&](GameObject& root) {
    GameObject& m = root.CreateChild("manager");
    m.tag = "LocalizationManager";
  });
  engine.LoadScene("Game");
  EXPECT_NE(engine.FindWithTag("LocalizationManager"), nullptr);
  engine.SceneRoot().FindChild("manager")->SetActive(false);
  EXPECT_EQ(engine.FindWithTag("LocalizationManager"), nullptr);
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndIgnored) {
  engine.LoadScene("Nowhere");
  auto& log = static_cast<MemoryLog&>(*engine.services().log);
  EXPECT_TRUE(log.Contains("no scene \"Nowhere\" to load"));
}

// A label that writes its words and moves to its place only at its start, as a localised text
// and a sliding panel do; before that it holds a key and sits at its resting place.
class LateLabel : public Component {
 public:
  void Start() override {
    gameObject().GetComponent<Text>()->SetText("words");
    gameObject().rect.offsetY = 400;
  }
};

// Switches its target on after a wait, from a routine.
class Shower : public Component {
 public:
  GameObject* target = nullptr;
  void Start() override { StartRoutine(ShowLater()); }
  Routine ShowLater() {
    co_await Wait(0.5);
    target->SetActive(true);
  }
};

// What a frame would show of the label: nothing, or its words where it has moved to.
std::vector<std::string> Shown(const GameObject& root) {
  std::vector<std::string> seen;
  for (const DrawItem& d : DrawList(root))
    if (d.kind == WidgetKind::Text) seen.push_back(d.text + "@" + std::to_string(static_cast<int>(d.rect.y)));
  return seen;
}

// However the label comes on (a routine between the frame hooks, a handler outside the frame
// loop, a scene just loaded), no walk taken after it lists the key or the resting place.
TEST_F(EngineTest, NothingIsDrawnBeforeItHasStarted) {
  enum class Way { Routine, BetweenFrames, SceneLoad };
  for (Way way : {Way::Routine, Way::BetweenFrames, Way::SceneLoad}) {
    SCOPED_TRACE(static_cast<int>(way));
    GameObject* label = nullptr;
    engine.RegisterScene("Probe", 7, [&](GameObject& root) {
      GameObject& o = root.CreateChild("label");
      o.AddComponent<Text>().SetText("key");
      o.AddComponent<LateLabel>();
      label = &o;
      if (way == Way::SceneLoad) return;
      o.SetActive(false);
      if (way == Way::Routine) root.CreateChild("shower").AddComponent<Shower>().target = &o;
    });
    engine.LoadScene("Probe");
    std::vector<std::vector<std::string>> walks{Shown(engine.SceneRoot())};
    for (int frame = 0; frame < 40; ++frame) {
      if (way == Way::BetweenFrames && frame == 5) {
        label->SetActive(true);
        walks.push_back(Shown(engine.SceneRoot()));
      }
      engine.Frame();
      walks.push_back(Shown(engine.SceneRoot()));
    }
    for (const auto& walk : walks)
      for (const std::string& seen : walk) EXPECT_EQ(seen, "words@880");
    EXPECT_EQ(walks.back(), std::vector<std::string>{"words@880"});
  }
}

}  // namespace
}  // namespace bw
