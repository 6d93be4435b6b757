// Graph widget: lines through points of data over two axes, with the axes' labels. The lines are
// drawn in the plot, the widget's rectangle less the margins that hold the labels (the y labels
// left of it, the x labels below it); a point (x, y) of the data lands where PointOnScreen puts it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/widgets/Color.h"

namespace bw {

class Graph : public Component {
 public:
  struct Point {
    float x = 0, y = 0;
  };
  // One line, drawn through its points in order; the later series are drawn over the earlier.
  struct Series {
    Color color;
    std::vector<Point> points;
  };
  // A label at a value of its axis: a y label level with its value, right-aligned just left of
  // the plot; an x label centred under its value, just below the plot.
  struct AxisLabel {
    float at = 0;
    std::string text;
  };

  // The data's range on each axis; a point outside it is drawn at the plot's edge.
  float xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  std::vector<Series> series;
  std::vector<AxisLabel> xLabels, yLabels;
  // Room around the plot for the labels, in logical units.
  float marginLeft = 46, marginTop = 6, marginRight = 8, marginBottom = 16;
  float labelSize = 10;  // the labels' font size, in logical units
  Color background = Color::FromBytes(16, 22, 32, 255);
  Color axisColor = Color::FromBytes(140, 150, 170, 255);  // the two axes, the labels, a faint line per y label

  // The plot inside the widget's rectangle on screen.
  Rect PlotRect(const Rect& onScreen) const {
    const float w = std::max(0.0f, onScreen.width - marginLeft - marginRight);
    const float h = std::max(0.0f, onScreen.height - marginTop - marginBottom);
    return {onScreen.left() + marginLeft + w / 2, onScreen.top() + marginTop + h / 2, w, h};
  }
  // Where a point of the data lands on screen: x grows to the right, y upwards.
  Point PointOnScreen(const Rect& onScreen, Point p) const {
    const Rect plot = PlotRect(onScreen);
    return {plot.left() + plot.width * Share(p.x, xMin, xMax), plot.bottom() - plot.height * Share(p.y, yMin, yMax)};
  }

 private:
  static float Share(float v, float lo, float hi) { return hi > lo ? std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f; }
};

}  // namespace bw
