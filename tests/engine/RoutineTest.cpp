// The routine scheduler's hard paths: a routine stopped while it runs and while it is due, one
// that ends with an error, and one started by a destruction hook.
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace bw {
namespace {

struct RoutineTest : ::testing::Test {
  RoutineScheduler scheduler;
  std::vector<std::string> journal, errors;
  int ownerA = 0, ownerB = 0;  // only their addresses matter

  RoutineTest() {
    scheduler.SetErrorSink([this](std::string_view what) { errors.emplace_back(what); });
  }
  void Frame(TimeUnits at) { scheduler.ResumeDue(at); }
};

TEST_F(RoutineTest, StoppedWhileItRunsItEndsAtItsNextWait) {
  auto routine = [this]() -> Routine {
    journal.push_back("first");
    co_await Wait(1);
    scheduler.StopOwner(&ownerA);
    journal.push_back("goes on to its wait");
    co_await Wait(1);
    journal.push_back("never");
  };
  scheduler.Start(routine(), &ownerA);
  Frame(kUnitsPerSecond);
  Frame(3 * kUnitsPerSecond);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "goes on to its wait"}));
  EXPECT_EQ(scheduler.Pending(), 0u);
}

TEST_F(RoutineTest, StoppedWhileItRunsAndThenEndingWithoutAWait) {
  auto routine = [this]() -> Routine {
    scheduler.StopOwner(&ownerA);
    journal.push_back("ran to its end");
    co_return;
  };
  scheduler.Start(routine(), &ownerA);
  EXPECT_EQ(journal, (std::vector<std::string>{"ran to its end"}));
  EXPECT_EQ(scheduler.Pending(), 0u);
}

// Both wake in the same frame; the first one resumed stops the other before its turn.
TEST_F(RoutineTest, StoppedWhileDueItNeverResumes) {
  auto stopper = [this]() -> Routine {
    co_await Wait(1);
    journal.push_back("stopper");
    scheduler.StopOwner(&ownerB);
  };
  auto victim = [this]() -> Routine {
    co_await Wait(1);
    journal.push_back("victim");
  };
  scheduler.Start(stopper(), &ownerA);
  scheduler.Start(victim(), &ownerB);
  EXPECT_EQ(scheduler.PendingOf(&ownerB), 1u);
  Frame(kUnitsPerSecond);
  EXPECT_EQ(journal, (std::vector<std::string>{"stopper"}));
  EXPECT_EQ(scheduler.Pending(), 0u);
  Frame(2 * kUnitsPerSecond);
  EXPECT_EQ(journal, (std::vector<std::string>{"stopper"}));
}

struct ErrorCase {
  const char* name;
  bool afterAWait;
  bool standard;  // a std::exception, whose text is kept
  bool stopsItself;
  const char* logged;
};

TEST_F(RoutineTest, AnErrorReachesTheSinkAndEndsOnlyThatRoutine) {
  const ErrorCase cases[] = {
      {"at once", false, true, false, "a routine ended with an error: boom"},
      {"after a wait", true, true, false, "a routine ended with an error: boom"},
      {"not a std::exception", true, false, false, "a routine ended with an error"},
      {"after stopping itself", true, true, true, "a routine ended with an error: boom"},
  };
  for (const ErrorCase& c : cases) {
    errors.clear();
    journal.clear();
    auto failing = [this, c]() -> Routine {
      if (c.afterAWait) co_await Wait(1);
      if (c.stopsItself) scheduler.StopOwner(&ownerA);
      if (c.standard) throw std::runtime_error("boom");
      throw 42;
    };
    auto other = [this]() -> Routine {
      co_await Wait(2);
      journal.push_back("other");
    };
    const TimeUnits start = scheduler.Now();
    scheduler.Start(failing(), &ownerA);
    scheduler.Start(other(), &ownerB);
    Frame(start + kUnitsPerSecond);
    Frame(start + 2 * kUnitsPerSecond);
    EXPECT_EQ(errors, (std::vector<std::string>{c.logged})) << c.name;
    EXPECT_EQ(journal, (std::vector<std::string>{"other"})) << c.name;
    EXPECT_EQ(scheduler.Pending(), 0u) << c.name;
  }
}

// Through the engine: a destruction hook starts routines on its own component and on one that
// went before it in the same subtree; neither outlives the objects.
TEST(RoutineInHooksTest, ARoutineStartedInADestructionHookEndsWithItsObject) {
  std::vector<std::string> journal;
  struct Parent : Component {};
  struct Child : Component {
    Child(std::vector<std::string>& j, Component& p) : journal(j), parent(p) {}
    Routine Tick(const char* who) {
      for (;;) {
        co_await Wait(0.5);
        journal.push_back(who);
      }
    }
    void OnDestroy() override {
      StartRoutine(Tick("child"));
      parent.StartRoutine(Tick("parent"));
    }
    std::vector<std::string>& journal;
    Component& parent;
  };
  Engine engine{Services::ForTests()};
  GameObject& parent = engine.SceneRoot().CreateChild("parent");
  Parent& p = parent.AddComponent<Parent>();
  parent.CreateChild("child").AddComponent<Child>(journal, p);
  engine.Destroy(parent);
  engine.Frame();
  EXPECT_EQ(engine.routines().Pending(), 0u);
  engine.RunFrames(120);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace bw
