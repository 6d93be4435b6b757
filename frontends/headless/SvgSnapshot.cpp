// The drawing walk as SVG.
#include "headless/SvgSnapshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "engine/widgets/Graph.h"

namespace bw::headless {

namespace {

// Turns a scene's draw list into the text of one SVG document. SvgSnapshot writes the header and a
// dark backdrop, then walks the items in list order, so a later item is painted over an earlier
// one. The helpers append their elements to the same stream, and Box, Lines and GraphPicture place
// them by the item's rectangle, whose x and y are its centre. Names, texts and labels pass through
// Escaped on their way into the markup, because a bare & or < would make the document unreadable
// as XML.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in XML; they show as a blank.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\n' ? ' ' : c;
    }
  }
  return out;
}

// One decimal serves positions and opacities alike, so fine steps of an alpha vanish: 0.96 is
// written as 1.0 and 0.04 as 0.0.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// A picture without its art: a shade of its own, the same for the same name every time.
std::string ShadeOf(const std::string& picture) {
  // An FNV-1a hash whose 32-bit product is meant to wrap. The cast to unsigned char gives bytes
  // above 127 the same value whether the platform's char is signed or not.
  std::uint32_t h = 2166136261u;
  for (char c : picture) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char buf[16];
  // Six bits of the hash move each channel above a floor: red 40 to 103, green 50 to 113, blue 70
  // to 133. The shades therefore stay dark enough for the pale name written over them, and each
  // channel fits two hex digits.
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", 40 + (h & 0x3f), 50 + ((h >> 8) & 0x3f), 70 + ((h >> 16) & 0x3f));
  return buf;
}

// Channels run from 0 to 1 and are cut, not rounded: 0.5 gives 127. Alpha is left out, so a caller
// that needs it writes a separate opacity attribute.
std::string Colour(const Color& c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "rgb(%d,%d,%d)", static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                static_cast<int>(c.b * 255));
  return buf;
}

// SVG places a rectangle by its top left corner, hence left() and top() and not the centre. The
// attributes go in as they are, so the caller hands over finished markup.
void Box(std::ostringstream& svg, const Rect& r, const std::string& attributes) {
  svg << "<rect x=\"" << Number(r.left()) << "\" y=\"" << Number(r.top()) << "\" width=\"" << Number(r.width)
      << "\" height=\"" << Number(r.height) << "\" " << attributes << "/>\n";
}

// The text in lines that fit the rectangle's width, broken at blanks, as a renderer wraps it.
void Lines(std::ostringstream& svg, const Rect& r, const std::string& text, const char* colour) {
  // Starting with one empty paragraph means that even an empty text has a count of one, which the
  // division for the font size needs.
  std::vector<std::string> paragraphs{std::string()};
  for (char c : text) {
    if (c == '\n')
      paragraphs.emplace_back();
    else
      paragraphs.back() += c;
  }
  // The first guess gives a paragraph 70% of its share of the height, held between 8 and 24. One
  // paragraph in a height of 30 starts at 21; two in a height of 100 would get 35 and are held at
  // 24.
  float size = std::clamp(r.height / static_cast<float>(paragraphs.size()) * 0.7f, 8.0f, 24.0f);
  std::vector<std::string> lines;
  // Wrapping depends on the size and the size on the number of lines, so both are tried together,
  // 15% smaller each time. At size 20 a width of 200 holds 17 characters. The search ends when the
  // lines fit the height, at size 8, or after six tries, so a very long text may still overflow.
  for (int round = 0; round < 6; ++round) {
    // About how many characters of this size a line of the rectangle's width holds.
    const std::size_t fits = std::max<std::size_t>(4, static_cast<std::size_t>(r.width / (size * 0.56f)));
    lines.clear();
    for (const std::string& p : paragraphs) {
      std::string line, word;
      std::istringstream words(p);
      // The word loop below finds nothing in an empty paragraph, so its blank line is added here.
      if (p.empty()) lines.emplace_back();
      while (words >> word) {
        // The first word of a line is taken whatever its length, so a word wider than the
        // rectangle stands on a line of its own, unbroken.
        if (!line.empty() && line.size() + 1 + word.size() > fits) {
          lines.push_back(line);
          line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
      }
      if (!line.empty()) lines.push_back(line);
    }
    if (static_cast<float>(lines.size()) * size * 1.15f <= r.height || size <= 8.0f) break;
    size = std::max(8.0f, size * 0.85f);
  }
  // SVG's y is the baseline. The block moves up by half the distance between its first and last
  // baselines, then down by 0.35 of the size to centre the letters. Three lines at size 20 are 23
  // apart, so the first baseline is at r.y - 16.
  float y = r.y - size * 1.15f * static_cast<float>(lines.size() - 1) / 2 + size * 0.35f;
  for (const std::string& l : lines) {
    svg << "<text x=\"" << Number(r.x) << "\" y=\"" << Number(y) << "\" font-size=\"" << Number(size)
        << "\" text-anchor=\"middle\" fill=\"" << colour << "\">" << Escaped(l) << "</text>\n";
    y += size * 1.15f;
  }
}

// The plot's background and axes, a faint line at every y label, the lines of the data, then the
// labels: as Graph describes the widget for any renderer.
void GraphPicture(std::ostringstream& svg, const Rect& r, const Graph& g) {
  Box(svg, r, "fill=\"" + Colour(g.background) + "\" fill-opacity=\"" + Number(g.background.a) + "\"");
  const Rect plot = g.PlotRect(r);
  const std::string axis = Colour(g.axisColor);
  for (const Graph::AxisLabel& l : g.yLabels) {
    // The label's value goes through the same mapping as the data points, so the faint line meets
    // the curves at the right height.
    const float y = g.PointOnScreen(r, {g.xMin, l.at}).y;
    svg << "<line x1=\"" << Number(plot.left()) << "\" y1=\"" << Number(y) << "\" x2=\"" << Number(plot.right())
        << "\" y2=\"" << Number(y) << "\" stroke=\"" << axis << "\" stroke-opacity=\"0.25\"/>\n";
    svg << "<text x=\"" << Number(plot.left() - 3) << "\" y=\"" << Number(y + g.labelSize * 0.35f) << "\" font-size=\""
        << Number(g.labelSize) << "\" text-anchor=\"end\" fill=\"" << axis << "\">" << Escaped(l.text) << "</text>\n";
  }
  for (const Graph::AxisLabel& l : g.xLabels) {
    const float x = g.PointOnScreen(r, {l.at, g.yMin}).x;
    svg << "<text x=\"" << Number(x) << "\" y=\"" << Number(plot.bottom() + g.labelSize + 2) << "\" font-size=\""
        << Number(g.labelSize) << "\" text-anchor=\"middle\" fill=\"" << axis << "\">" << Escaped(l.text)
        << "</text>\n";
  }
  // Both axes are one stroke: down the left side, then along the bottom.
  svg << "<polyline points=\"" << Number(plot.left()) << "," << Number(plot.top()) << " " << Number(plot.left()) << ","
      << Number(plot.bottom()) << " " << Number(plot.right()) << "," << Number(plot.bottom()) << "\" fill=\"none\" stroke=\""
      << axis << "\"/>\n";
  for (const Graph::Series& line : g.series) {
    if (line.points.empty()) continue;
    svg << "<polyline points=\"";
    for (const Graph::Point& p : line.points) {
      const Graph::Point at = g.PointOnScreen(r, p);
      svg << Number(at.x) << "," << Number(at.y) << " ";
    }
    svg << "\" fill=\"none\" stroke=\"" << Colour(line.color) << "\" stroke-opacity=\"" << Number(line.color.a)
        << "\" stroke-width=\"1.5\"/>\n";
  }
}

}  // namespace

std::string SvgSnapshot(const std::vector<DrawItem>& items, float screenHeight) {
  std::ostringstream svg;
  const std::string h = std::to_string(static_cast<int>(screenHeight));  // a whole number: the runner takes no other
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"" << h << "\" viewBox=\"0 0 540 " << h
      << "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  svg << "<rect width=\"540\" height=\"" << h << "\" fill=\"#10141c\"/>\n";
  for (const DrawItem& d : items) {
    const Rect& r = d.rect;
    switch (d.kind) {
      case WidgetKind::Image: {
        // A named picture hides the item's own colour, but its alpha still comes from that colour,
        // so a faded picture looks faded here too.
        const std::string fill = d.picture.empty() ? Colour(d.color) : ShadeOf(d.picture);
        Box(svg, r, "fill=\"" + fill + "\" fill-opacity=\"" + Number(d.color.a) + "\" stroke=\"#2c3445\"");
        if (!d.picture.empty() && r.width >= 40 && r.height >= 14)
          svg << "<text x=\"" << Number(r.left() + 3) << "\" y=\"" << Number(r.top() + 9)
              << "\" font-size=\"7\" fill=\"#8890a0\">" << Escaped(d.picture) << "</text>\n";
        break;
      }
      case WidgetKind::Text: Lines(svg, r, d.text, "#f0f2f5"); break;
      case WidgetKind::Slider: {
        Box(svg, r, "fill=\"#30384a\"");
        Rect filled = r;
        filled.width = r.width * std::clamp(d.fill, 0.0f, 1.0f);
        // x is the centre, so it has to move with the width for the bar to grow from the left. A
        // bar 100 wide with its left at 20 and a fill of 0.25 becomes 25 wide, centred at 32.5.
        filled.x = r.left() + filled.width / 2;
        Box(svg, filled, "fill=\"#f0a030\"");
        break;
      }
      // A usable button is an outline alone, leaving what was drawn beneath it visible; a disabled
      // one lays a dark veil over it.
      case WidgetKind::Button:
        Box(svg, r, d.interactable ? "fill=\"none\" stroke=\"#7fb0ff\"" : "fill=\"#000\" fill-opacity=\"0.35\" "
                                                                          "stroke=\"#555\" stroke-dasharray=\"4 3\"");
        break;
      case WidgetKind::Toggle: {
        // The knob is a square at the right end of the row: a height of 40 gives one of 28,
        // centred 20 in from the right edge.
        Rect knob{r.right() - r.height / 2, r.y, r.height * 0.7f, r.height * 0.7f};
        Box(svg, knob, d.isOn ? "fill=\"#50c878\"" : "fill=\"#555\"");
        break;
      }
      case WidgetKind::InputField:
        Box(svg, r, d.focused ? "fill=\"#fff\" stroke=\"#7fb0ff\" stroke-width=\"2\"" : "fill=\"#e8e8e8\"");
        Lines(svg, r, d.text, "#111");
        break;
      case WidgetKind::Model:
        Box(svg, r, "fill=\"#0b1018\" stroke=\"#2c3445\"");
        // The model itself is not rendered; its name and the eye's position stand in for it, so a
        // script can still show that the view moved.
        Lines(svg, r, d.picture + " (seen from " + Number(d.eye.x) + ", " + Number(d.eye.y) + ", " + Number(d.eye.z) + ")",
              "#6a7890");
        break;
      case WidgetKind::Graph:
        if (d.graph) GraphPicture(svg, r, *d.graph);
        break;
    }
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace bw::headless
