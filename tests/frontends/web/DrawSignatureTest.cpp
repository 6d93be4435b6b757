// The drawing walk's fingerprint: every change a screen shows changes it, and what it cannot show
// (a bar easing by a thousandth of a unit) does not, so the page draws only when it must.
#include "web/DrawSignature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bw::web {
namespace {

// Both tests start from one fixed list of five items and compare the signature of an altered copy
// with that of the untouched list: the first table must move it, the second must not. The rows
// address items by position (0 image, 1 bar, 2 label, 3 button, 4 model), so reordering the list
// changes what a row tests. Each call builds a new list, so no row sees another's change.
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

TEST(DrawSignatureTest, WhatAScreenShowsChangesIt) {
  const std::uint64_t base = DrawSignature(Walk());
  EXPECT_EQ(DrawSignature(Walk()), base);
  // Moving "10" from the label to the button leaves the same characters in the same order; a
  // signature that ran the texts together without marking their ends would miss it.
  const std::pair<const char*, std::function<void(std::vector<DrawItem>&)>> changes[] = {
      {"a moved image", [](auto& w) { w[0].rect.x += 0.5f; }},
      {"another picture", [](auto& w) { w[0].picture = "panel"; }},
      {"a tint", [](auto& w) { w[0].color.a = 0.5f; }},
      {"a bar filled further", [](auto& w) { w[1].fill = 0.51f; }},
      {"a new text", [](auto& w) { w[2].text = "11"; }},
      {"a text moved to the next item", [](auto& w) { w[2].text = ""; w[3].text = "10"; }},
      {"a greyed-out button", [](auto& w) { w[3].interactable = false; }},
      {"a toggle switched", [](auto& w) { w[3].isOn = true; }},
      {"the camera turned a little", [](auto& w) { w[4].eyeAngles.y += 0.01f; }},
      {"an item gone", [](auto& w) { w.pop_back(); }},
      {"two items swapped", [](auto& w) { std::swap(w[0], w[1]); }},
      {"another kind", [](auto& w) { w[2].kind = WidgetKind::InputField; }},
  };
  for (const auto& [what, change] : changes) {
    std::vector<DrawItem> w = Walk();
    change(w);
    EXPECT_NE(DrawSignature(w), base) << what;
  }
}

TEST(DrawSignatureTest, WhatNoScreenShowsLeavesIt) {
  const std::uint64_t base = DrawSignature(Walk());
  // The bar is 230 wide, so a fill larger by 0.001 / 230 moves its end by 0.001. A red of 0.999 is
  // 254.7 out of 255 and rounds to 255, the byte of full red.
  const std::pair<const char*, std::function<void(std::vector<DrawItem>&)>> unseen[] = {
      {"a bar easing by a thousandth of a unit", [](auto& w) { w[1].fill += 0.001f / 230; }},
      {"a colour change below a byte", [](auto& w) { w[0].color.r = 0.999f; }},
      {"a slider's value behind the same fill", [](auto& w) { w[1].value = 7; }},
  };
  for (const auto& [what, change] : unseen) {
    std::vector<DrawItem> w = Walk();
    change(w);
    EXPECT_EQ(DrawSignature(w), base) << what;
  }
  // The same broken list is signed twice because only a repeatable result is asked for, not a
  // particular one.
  std::vector<DrawItem> broken = Walk();
  broken[1].fill = std::numeric_limits<float>::quiet_NaN();
  broken[0].rect.x = std::numeric_limits<float>::infinity();
  EXPECT_EQ(DrawSignature(broken), DrawSignature(broken));  // no undefined conversion of a NaN
}

}  // namespace
}  // namespace bw::web
