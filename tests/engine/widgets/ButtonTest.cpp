// A button's taps and presses: greyed out, switched off, destroyed, and a handler that destroys
// its own button.
#include "engine/widgets/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace bw {
namespace {

struct ButtonTest : ::testing::Test {
  Engine engine{Services::ForTests()};
  std::vector<std::string> journal;
  Button& button = engine.SceneRoot().CreateChild("button").AddComponent<Button>();

  void SetUp() override {
    button.OnClick([this] { journal.push_back("tap"); });
    button.OnPointerDown([this] { journal.push_back("down"); });
    button.OnPointerUp([this] { journal.push_back("up"); });
  }
  void PressAll() {
    button.PointerDown();
    button.PointerUp();
    button.Tap();
  }
};

TEST_F(ButtonTest, WhatReachesTheHandlers) {
  PressAll();
  button.interactable = false;
  PressAll();  // greyed out: pressed and released, never tapped
  button.interactable = true;
  button.gameObject().SetActive(false);
  PressAll();  // switched off: nothing
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "tap", "down", "up"}));
}

TEST_F(ButtonTest, ADestroyedButtonIgnoresThePlayerUntilItGoes) {
  engine.Destroy(button.gameObject());
  PressAll();
  EXPECT_TRUE(journal.empty());
  engine.Frame();
  EXPECT_TRUE(engine.SceneRoot().children().empty());
}

TEST_F(ButtonTest, AHandlerThatDestroysItsButtonLetsTheOthersRun) {
  Button& self = button;
  button.OnClick([this, &self] { engine.Destroy(self.gameObject()); });
  button.OnClick([this] { journal.push_back("after"); });
  button.Tap();
  button.Tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"tap", "after"}));
}

}  // namespace
}  // namespace bw
