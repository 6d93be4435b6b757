// The redraw test: every change a screen shows draws a new picture, what none can show (a bar
// easing by a thousandth of a unit) draws nothing, and small changes that add up draw once they
// show. The window's part runs on SDL's dummy driver.
#include "sdl/ScreenChange.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/services/Log.h"
#include "engine/widgets/Slider.h"
#include "sdl/GameScreen.h"

namespace bw::sdl {
namespace {

std::vector<DrawItem> Walk() {
  DrawItem image;
  image.kind = WidgetKind::Image;
  image.rect = {270, 480, 540, 960};
  image.picture = "background";
  DrawItem bar;
  bar.kind = WidgetKind::Slider;
  bar.rect = {120, 78, 230, 10};
  bar.fill = 0.5f;
  DrawItem label;
  label.kind = WidgetKind::Text;
  label.rect = {90, 20, 170, 30};
  label.text = "10";
  DrawItem button;
  button.kind = WidgetKind::Button;
  button.rect = {40, 840, 64, 56};
  button.interactable = true;
  DrawItem model;
  model.kind = WidgetKind::Model;
  model.eyeAngles = {10, 20, 0};
  return {image, bar, label, button, model};
}

using Change = std::pair<const char*, std::function<void(std::vector<DrawItem>&)>>;

TEST(ScreenChangeTest, WhatAScreenShowsIsANewPicture) {
  EXPECT_TRUE(DrawsTheSame(Walk(), Walk()));
  Engine engine(Services::ForTests());
  const GameObject* other = &engine.SceneRoot();
  const Change changes[] = {
      {"a moved image", [](auto& w) { w[0].rect.x += 0.5f; }},
      {"an image moved by a sixth of a unit", [](auto& w) { w[0].rect.y += 1.0f / 6; }},
      {"another picture", [](auto& w) { w[0].picture = "panel"; }},
      {"a tint", [](auto& w) { w[0].color.a = 0.5f; }},
      {"a bar filled further", [](auto& w) { w[1].fill = 0.51f; }},
      {"a new text", [](auto& w) { w[2].text = "11"; }},
      {"a text moved to the next item", [](auto& w) { w[2].text = ""; w[3].text = "10"; }},
      {"a bold text", [](auto& w) { w[2].bold = true; }},
      {"a text aligned left", [](auto& w) { w[2].align = TextAlign::Left; }},
      {"a smaller type", [](auto& w) { w[2].textSize = 12; }},
      {"a greyed-out button", [](auto& w) { w[3].interactable = false; }},
      {"a toggle switched", [](auto& w) { w[3].isOn = true; }},
      {"a field focused", [](auto& w) { w[3].focused = true; }},
      {"another object", [other](auto& w) { w[3].object = other; }},
      {"the camera turned a little", [](auto& w) { w[4].eyeAngles.y += 0.01f; }},
      {"an item gone", [](auto& w) { w.pop_back(); }},
      {"an item more", [](auto& w) { w.push_back(w[0]); }},
      {"two items swapped", [](auto& w) { std::swap(w[0], w[1]); }},
      {"another kind", [](auto& w) { w[2].kind = WidgetKind::InputField; }},
      {"a graph with a new point", [](auto& w) { w[4].graphRevision += 1; }},
  };
  for (const auto& [what, change] : changes) {
    std::vector<DrawItem> w = Walk();
    change(w);
    EXPECT_FALSE(DrawsTheSame(Walk(), w)) << what;
    EXPECT_FALSE(DrawsTheSame(w, Walk())) << what;
  }
}

TEST(ScreenChangeTest, WhatNoScreenShowsIsTheSamePicture) {
  Engine engine(Services::ForTests());
  const Component* widget = &engine.SceneRoot().AddComponent<Slider>();
  const Change unseen[] = {
      {"a bar easing by a thousandth of a unit", [](auto& w) { w[1].fill += 0.001f / 230; }},
      {"an image moved by a hundredth of a unit", [](auto& w) { w[0].rect.x += 0.01f; }},
      {"a colour change below a byte", [](auto& w) { w[0].color.r = 0.999f; }},
      {"a slider's value behind the same fill", [](auto& w) { w[1].value = 7; }},
      {"another widget of the same object", [widget](auto& w) { w[1].widget = widget; }},
  };
  for (const auto& [what, change] : unseen) {
    std::vector<DrawItem> w = Walk();
    change(w);
    EXPECT_TRUE(DrawsTheSame(Walk(), w)) << what;
  }
  // Values that are not numbers compare as themselves, with no undefined conversion on the way.
  std::vector<DrawItem> broken = Walk();
  broken[1].fill = std::numeric_limits<float>::quiet_NaN();
  broken[0].rect.x = std::numeric_limits<float>::infinity();
  broken[4].eye.x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(DrawsTheSame(broken, broken));
  EXPECT_FALSE(DrawsTheSame(Walk(), broken));
}

// A bar easing a little every frame: the screen draws it again only when the change since the
// last picture adds up to a step, and never twice for one step.
TEST(ScreenChangeTest, AnEasingBarIsDrawnOncePerStepItCrosses) {
  MemoryLog log;
  ScreenOptions options;
  options.hidden = true;
  options.resizable = false;
  options.assetsDir = BRUMEWICK_ASSETS_DIR;
  std::string why;
  std::unique_ptr<GameScreen> screen = GameScreen::Open(options, log, &why);
  ASSERT_NE(screen, nullptr) << why;
  Engine engine(Services::ForTests());
  GameObject& bar = engine.SceneRoot().CreateChild("bar");
  bar.rect = {kAnchorCentre, 0, 0, 100, 10};
  Slider& slider = bar.AddComponent<Slider>();
  slider.SetMaxValue(100);
  slider.SetValue(10);

  EXPECT_TRUE(screen->Draw(engine));
  EXPECT_FALSE(screen->Draw(engine)) << "nothing changed";
  // 0.01 unit a frame for 100 frames: one unit, 8 steps of the filled length.
  int drawn = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    slider.SetValue(10 + 0.01f * static_cast<float>(frame));
    if (screen->Draw(engine)) ++drawn;
  }
  EXPECT_GE(drawn, 7);
  EXPECT_LE(drawn, 9);
  EXPECT_TRUE(screen->Draw(engine, true)) << "forced";
}

}  // namespace
}  // namespace bw::sdl
