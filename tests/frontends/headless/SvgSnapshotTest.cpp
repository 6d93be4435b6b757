// The snapshot: every kind of widget lands in the picture, and a text is always text, whatever
// it holds.
#include "headless/SvgSnapshot.h"

#include <gtest/gtest.h>

#include "engine/widgets/Graph.h"

namespace bw::headless {
namespace {

// The rectangle is the same for every kind, with 270, 480 being the middle of a 540 by 960 screen.
// Tests that depend on the box replace it.
DrawItem Item(WidgetKind kind, std::string text = {}) {
  DrawItem d;
  d.kind = kind;
  d.rect = {270, 480, 200, 40};
  d.text = std::move(text);
  return d;
}

TEST(SvgSnapshotTest, EscapesTextsAndDrawsEveryKind) {
  // Graph is left out because it needs data to point to; it has its own test below. The \x01 is a
  // control character that XML 1.0 does not allow.
  std::vector<DrawItem> items = {Item(WidgetKind::Image), Item(WidgetKind::Text, "<b>&\"x\"</b>\x01"),
                                 Item(WidgetKind::Slider), Item(WidgetKind::Button), Item(WidgetKind::Toggle),
                                 Item(WidgetKind::InputField, "typed"), Item(WidgetKind::Model)};
  items[0].picture = "cell_3";
  const std::string svg = SvgSnapshot(items, kDefaultScreenHeight);
  EXPECT_TRUE(svg.starts_with("<svg "));
  // The space at the end of the expected text is what the control character must become.
  EXPECT_NE(svg.find("&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt; "), std::string::npos) << svg;
  // Catches a second, unescaped copy of the text anywhere in the picture.
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  EXPECT_NE(svg.find(">cell_3<"), std::string::npos);
  EXPECT_NE(svg.find(">typed<"), std::string::npos);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SvgSnapshotTest, ALongTextIsWrappedIntoItsBox) {
  DrawItem d = Item(WidgetKind::Text, "May we show ads picked for you? You can change your mind in the settings.");
  d.rect = {270, 380, 460, 180};
  const std::string svg = SvgSnapshot({d}, kDefaultScreenHeight);
  std::size_t lines = 0;
  // Counts the text elements; searching from at + 1 moves past the one just found, or the loop
  // would not end.
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) ++lines;
  // A lower bound and not an exact count, so the font size or the wrapping can be tuned without
  // touching the test.
  EXPECT_GE(lines, 2u);
}

// A graph is its plot with the axes, a line through each series' points and every label.
TEST(SvgSnapshotTest, AGraphShowsItsLinesAndLabels) {
  Graph g;
  g.xMin = -10;
  g.xMax = 0;
  g.yMax = 100;
  g.series.push_back({Color::FromBytes(255, 0, 0, 255), {{-10, 0}, {-5, 50}, {0, 100}}});
  g.xLabels = {{-10, "-10 min"}, {0, "now"}};
  g.yLabels = {{0, "0"}, {100, "100 & more"}};
  DrawItem d = Item(WidgetKind::Graph);
  // The item only points to the graph, so g has to live until the snapshot is made.
  d.graph = &g;
  const std::string svg = SvgSnapshot({d}, kDefaultScreenHeight);
  EXPECT_NE(svg.find("stroke=\"rgb(255,0,0)\""), std::string::npos) << svg;
  for (const char* label : {">-10 min<", ">now<", ">0<", ">100 &amp; more<"}) EXPECT_NE(svg.find(label), std::string::npos) << label;
  // The expected place comes from the graph's own mapping, so the test follows a change of the
  // plot's margins. It does rely on the snapshot writing points as "x,y" with one decimal each.
  const Graph::Point first = g.PointOnScreen(d.rect, {-10, 0});
  char at[64];
  std::snprintf(at, sizeof at, "%.1f,%.1f", static_cast<double>(first.x), static_cast<double>(first.y));
  EXPECT_NE(svg.find(at), std::string::npos) << at;
}

}  // namespace
}  // namespace bw::headless
