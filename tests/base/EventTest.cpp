// Event: call order, removal of the last occurrence, and changes made while it is being raised;
// the same list with arguments and removal taking effect at once (the advertisements' notifications).
#include "base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

// An event and a journal its callbacks write their names into.
struct EventTest : ::testing::Test {
  Event::Key KeyOf(int tag) const { return {this, tag}; }
  Event::Callback Note(std::string name) {
    return [this, name = std::move(name)] { calls.push_back(name); };
  }
  std::vector<std::string> RaiseAndTake() {
    calls.clear();
    event.Raise();
    return calls;
  }
  using Calls = std::vector<std::string>;

  Event event;
  Calls calls;
};

TEST_F(EventTest, CallsInTheOrderAdded) {
  EXPECT_EQ(RaiseAndTake(), Calls{});
  EXPECT_FALSE(event.HasSubscribers());
  event.Add(KeyOf(2), Note("b"));
  event.Add(KeyOf(1), Note("a"));
  event.Add(KeyOf(3), Note("c"));
  EXPECT_EQ(RaiseAndTake(), (Calls{"b", "a", "c"}));
  EXPECT_EQ(RaiseAndTake(), (Calls{"b", "a", "c"})) << "a raise leaves the list as it was";
  EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventTest, RemovingTakesTheLastOccurrenceOnly) {
  event.Add(KeyOf(1), Note("a1"));
  event.Add(KeyOf(2), Note("b"));
  event.Add(KeyOf(1), Note("a2"));
  event.Add(KeyOf(3), Note("c"));
  event.Remove(KeyOf(1));
  EXPECT_EQ(RaiseAndTake(), (Calls{"a1", "b", "c"}));
  event.Remove(KeyOf(1));
  EXPECT_EQ(RaiseAndTake(), (Calls{"b", "c"}));
}

TEST_F(EventTest, RemovingAnAbsentCallbackDoesNothing) {
  event.Remove(KeyOf(1));
  EXPECT_FALSE(event.HasSubscribers());
  event.Add(KeyOf(1), Note("a"));
  event.Remove(KeyOf(2));
  event.Remove({nullptr, 1});  // same tag, another owner
  EXPECT_EQ(RaiseAndTake(), Calls{"a"});
  event.Remove(KeyOf(1));
  event.Remove(KeyOf(1));
  EXPECT_FALSE(event.HasSubscribers());
  EXPECT_EQ(event.Count(), 0u);
  EXPECT_EQ(RaiseAndTake(), Calls{});
}

TEST_F(EventTest, ACallbackAddedDuringARaiseIsCalledFromTheNextOne) {
  bool added = false;
  event.Add(KeyOf(1), [&] {
    calls.push_back("a");
    if (!added) event.Add(KeyOf(2), Note("late"));
    added = true;
  });
  event.Add(KeyOf(3), Note("b"));
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b"}));
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b", "late"}));
}

TEST_F(EventTest, ACallbackRemovedDuringARaiseIsStillCalledThisTime) {
  event.Add(KeyOf(1), [&] {
    calls.push_back("a");
    event.Remove(KeyOf(1));  // itself
    event.Remove(KeyOf(2));  // one not yet called
  });
  event.Add(KeyOf(2), Note("b"));
  event.Add(KeyOf(3), Note("c"));
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b", "c"}));
  EXPECT_EQ(RaiseAndTake(), Calls{"c"});
}

TEST_F(EventTest, ARaiseFromInsideACallbackSeesTheListAsItIsThen) {
  // As a language reload raised from inside the language-changed event.
  int depth = 0;
  event.Add(KeyOf(1), [&] {
    calls.push_back("a" + std::to_string(depth));
    if (depth++ == 0) {
      event.Add(KeyOf(3), Note("late"));
      event.Raise();
    }
  });
  event.Add(KeyOf(2), Note("b"));
  EXPECT_EQ(RaiseAndTake(), (Calls{"a0", "a1", "b", "late", "b"}));
}

TEST_F(EventTest, AnEventClearedDuringARaiseFinishesTheRaise) {
  event.Add(KeyOf(1), [&] {
    calls.push_back("a");
    event = Event{};
  });
  event.Add(KeyOf(2), Note("b"));
  EXPECT_EQ(RaiseAndTake(), (Calls{"a", "b"}));
  EXPECT_FALSE(event.HasSubscribers());
}

// Where removal takes effect at once, one removed during a raise is not called in it, and the
// arguments reach every callback.
TEST(SubscriberListTest, WhereRemovalTakesEffectAtOnceACallbackRemovedDuringARaiseIsSkipped) {
  SubscriberList<RemovedDuringRaise::Skipped, int, std::string> list;
  std::vector<std::string> calls;
  const int owner = 0;
  list.Add({&owner, 1}, [&](const int& n, const std::string& s) {
    calls.push_back("a" + std::to_string(n) + s);
    list.Remove({&owner, 2});
  });
  list.Add({&owner, 2}, [&](const int& n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  list.Add({&owner, 3}, [&](const int& n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
  list.Raise(7, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "c7x"}));
  EXPECT_EQ(list.Count(), 2u);
}

}  // namespace
}  // namespace bw
