// The drawing walk: what it lists, in which order, where, and with which state.
#include "engine/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graph.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace bw {
namespace {

GameObject& Child(GameObject& parent, const char* name, RectTransform rect) {
  GameObject& o = parent.CreateChild(name);
  o.rect = rect;
  return o;
}

// Each entry as "object:kind".
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> names;
  for (const DrawItem& d : items) names.push_back(d.object->name() + ":" + WidgetKindName(d.kind));
  return names;
}

struct DrawListTest : ::testing::Test {
  Engine engine{Services::ForTests()};
  GameObject& root = engine.SceneRoot();
};

TEST_F(DrawListTest, BackToFrontParentsFirstSiblingsInCreationOrder) {
  GameObject& panel = Child(root, "panel", {kAnchorCentre, 0, 0, 400, 400});
  panel.AddComponent<Image>();
  GameObject& button = Child(panel, "button", {kAnchorTopLeft, 50, 50, 80, 40});
  button.AddComponent<Image>();
  button.AddComponent<Button>();
  button.AddComponent<Text>();
  Child(button, "badge", {kAnchorTopRight, 0, 0, 10, 10}).AddComponent<Image>();
  Child(panel, "bar", {kAnchorBottom, 0, -10, 300, 8}).AddComponent<Slider>();
  Child(root, "over", {}).AddComponent<Toggle>();
  GameObject& hidden = Child(root, "hidden", {});
  hidden.AddComponent<Image>();
  Child(hidden, "inside", {}).AddComponent<Text>();
  hidden.SetActive(false);
  Child(root, "off", {}).AddComponent<Image>().enabled = false;
  Child(root, "field", {}).AddComponent<InputField>();
  engine.Destroy(Child(root, "going", {}));
  Child(root, "logic", {});  // no widget, nothing to draw

  const std::vector<DrawItem> items = DrawList(root);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"panel:image", "button:image", "button:button", "button:text",
                                                    "badge:image", "bar:slider", "over:toggle", "field:input"}));
  EXPECT_EQ(items[0].rect, (Rect{270, 480, 400, 400}));
  EXPECT_EQ(items[1].rect, (Rect{120, 330, 80, 40}));
  EXPECT_EQ(items[4].rect, (Rect{160, 310, 10, 10}));
  EXPECT_EQ(items[5].rect, (Rect{270, 670, 300, 8}));
  // The walk can start below the root: the object sits where it sits on screen.
  EXPECT_EQ(DrawList(button).front().rect, (Rect{120, 330, 80, 40}));
}

TEST_F(DrawListTest, EachKindCarriesItsState) {
  GameObject& o = Child(root, "o", {kAnchorCentre, 0, 0, 10, 10});
  Image& image = o.AddComponent<Image>();
  image.picture = "cell_3";
  image.color = Color::FromBytes(255, 0, 0, 128);
  o.AddComponent<Text>().SetText("1.5K");
  Slider& slider = o.AddComponent<Slider>();
  slider.SetMaxValue(200);
  slider.SetValue(50);
  o.AddComponent<Button>().interactable = false;
  o.AddComponent<Toggle>().SetIsOnWithoutNotify(true);
  o.AddComponent<InputField>().text = "name";

  const std::vector<DrawItem> items = DrawList(root);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].picture, "cell_3");
  EXPECT_EQ(items[0].color, Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(items[1].text, "1.5K");
  EXPECT_EQ(items[2].value, 50);
  EXPECT_EQ(items[2].maxValue, 200);
  EXPECT_EQ(items[2].fill, 0.25f);
  EXPECT_FALSE(items[3].interactable);
  EXPECT_TRUE(items[4].isOn);
  EXPECT_EQ(items[5].text, "name");
  EXPECT_FALSE(items[5].focused);
}

// A graph reaches the renderer as itself; its plot is its rectangle less the labels' margins,
// x growing to the right and y upwards, a point outside the ranges held at the plot's edge.
TEST_F(DrawListTest, AGraphMapsItsDataIntoItsPlot) {
  GameObject& o = Child(root, "history", {kAnchorTopLeft, 150, 100, 300, 120});
  Graph& g = o.AddComponent<Graph>();
  g.xMin = -10;
  g.xMax = 0;
  g.yMin = 0;
  g.yMax = 200;
  g.marginLeft = 40;
  g.marginTop = 10;
  g.marginRight = 10;
  g.marginBottom = 20;
  g.series.push_back({Color::FromBytes(0, 0, 255, 255), {{-10, 0}, {0, 200}}});
  const std::vector<DrawItem> items = DrawList(root);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, WidgetKind::Graph);
  EXPECT_STREQ(WidgetKindName(items[0].kind), "graph");
  ASSERT_EQ(items[0].graph, &g);
  const Rect r = items[0].rect;  // 0..300 across, 40..160 down
  EXPECT_EQ(g.PlotRect(r), (Rect{165, 95, 250, 90}));
  struct Case {
    Graph::Point data, screen;
  };
  for (const Case& c : {Case{{-10, 0}, {40, 140}}, Case{{0, 200}, {290, 50}}, Case{{-5, 100}, {165, 95}},
                        Case{{-20, 300}, {40, 50}}, Case{{5, -50}, {290, 140}}}) {
    const Graph::Point at = g.PointOnScreen(r, c.data);
    EXPECT_EQ(at.x, c.screen.x) << c.data.x << "," << c.data.y;
    EXPECT_EQ(at.y, c.screen.y) << c.data.x << "," << c.data.y;
  }
}

// A secret reaches the renderer as one dot for each character typed, never as itself.
TEST_F(DrawListTest, AMaskedFieldShowsDotsForItsCharacters) {
  InputField& field = Child(root, "password", {kAnchorCentre, 0, 0, 10, 10}).AddComponent<InputField>();
  field.masked = true;
  field.text = "p\xc3\xa4ss";  // four characters, five bytes
  const std::vector<DrawItem> items = DrawList(root);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "\u2022\u2022\u2022\u2022");
}

// A label refreshed many times between two frames is formatted once, when the walk reads it.
TEST_F(DrawListTest, ALazyLabelIsFormattedOnceWhenDrawn) {
  Text& label = Child(root, "label", {}).AddComponent<Text>();
  int formatted = 0, money = 10;
  label.SetSource([&](std::string& out) {
    ++formatted;
    out = std::to_string(money);
  });
  for (money = 11; money < 20; ++money) label.Invalidate();
  EXPECT_EQ(formatted, 0);
  EXPECT_EQ(DrawList(root)[0].text, "20");
  EXPECT_EQ(DrawList(root)[0].text, "20");
  EXPECT_EQ(formatted, 1);
  label.Invalidate();
  std::vector<DrawItem> kept;
  CollectDrawList(root, kept);
  CollectDrawList(root, kept);  // emptied first: one entry, not two
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_EQ(formatted, 2);
}

}  // namespace
}  // namespace bw
