// The pictures the scenes name: each has a drawing in assets/images that the desktop renderer's
// SVG reader can take, and no scene names a picture that has none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/Upgrades.h"
#include "economy/ShopLogic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ModelView.h"
#include "support/GameFixture.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Surfaces the renderer paints itself as rounded rectangles: they have no drawing.
const std::set<std::string> kPaintedSurfaces{"panel", "panel_dark", "panel_row", "background", "button",
                                              "button_buy", "guide_card", "button_danger"};

// Every picture with a drawing of its own (a model view shows the picture of its model's name).
std::vector<std::string> DrawnPictures() {
  std::vector<std::string> names;
  for (int id = 0; id < CelsCatalog::kTypeCount; ++id) names.push_back("cell_" + std::to_string(id));
  for (const char* n : {"cell_empty", "cell_spent1", "cell_spent2", "cell_spent4", "cell_atom"}) names.push_back(n);
  for (int row = 0; row < kUpgradeRows; ++row) names.push_back("upgrade_" + std::to_string(row));
  for (const char* n : {"tab_fuel", "tab_heat", "tab_reserved", "tab_exchangers", "tab_battery", "tab_upgrades",
                        "button_pause", "button_tick", "button_sell", "button_ad", "button_close",
                        "button_settings", "lock", "icon", "reactor", "icon_money", "icon_atoms", "icon_energy",
                       "icon_heat", "guide_arrow_down", "guide_arrow_up"})
    names.push_back(n);
  return names;
}

// What is wrong with an SVG for a reader that knows plain shapes, groups and gradients only;
// empty when nothing is.
std::string SvgProblem(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && text.compare(start, 5, "<?xml") == 0) {
    const std::size_t end = text.find("?>", start);
    start = end == std::string::npos ? end : text.find_first_not_of(" \t\r\n", end + 2);
  }
  if (start == std::string::npos || text.compare(start, 4, "<svg") != 0) return "does not start with <svg";
  const std::size_t tagEnd = text.find('>', start);
  if (tagEnd == std::string::npos) return "the <svg tag never closes";
  if (text.substr(start, tagEnd - start).find(" viewBox=\"") == std::string::npos) return "the <svg has no viewBox";
  if (text.find("</svg>") == std::string::npos) return "no </svg>";
  for (const char* element : {"<text", "<filter", "<mask", "<clipPath", "<style", "<use", "<image", "<pattern",
                              "<symbol", "<foreignObject"})
    if (text.find(element) != std::string::npos) return std::string("uses ") + element;
  if (text.find(" class=\"") != std::string::npos) return "uses a CSS class";
  // A paint that names a missing gradient draws nothing.
  for (std::size_t at = text.find("url(#"); at != std::string::npos; at = text.find("url(#", at + 1)) {
    const std::size_t close = text.find(')', at);
    if (close == std::string::npos) return "an unclosed url(";
    const std::string id = text.substr(at + 5, close - at - 5);
    if (text.find("id=\"" + id + "\"") == std::string::npos) return "url(#" + id + ") names no element";
  }
  return {};
}

TEST(Art, EveryDrawnPictureIsAnSvgTheRendererReads) {
  const fs::path images = fs::path(BRUMEWICK_ASSETS_DIR) / "images";
  for (const std::string& name : DrawnPictures()) {
    SCOPED_TRACE(name);
    std::ifstream in(images / (name + ".svg"), std::ios::binary);
    if (!in) {
      ADD_FAILURE() << "no images/" << name << ".svg";
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(SvgProblem(text.str()), "");
  }
}

// The reader's checks on the faults they are there to catch.
TEST(Art, TheSvgCheckFindsWhatTheRendererCannotRead) {
  struct Case {
    const char* svg;
    const char* problem;
  };
  const Case cases[] = {
      {R"svg(<svg viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)svg", ""},
      {R"svg(<?xml version="1.0"?>
<svg viewBox="0 0 8 8"><defs><linearGradient id="g"/></defs><rect fill="url(#g)"/></svg>)svg", ""},
      {R"svg(<rect/><svg viewBox="0 0 8 8"></svg>)svg", "does not start with <svg"},
      {R"svg(<svg width="8" height="8"><rect/></svg>)svg", "the <svg has no viewBox"},
      {R"svg(<svg viewBox="0 0 8 8"><rect/>)svg", "no </svg>"},
      {R"svg(<svg viewBox="0 0 8 8"><text>1</text></svg>)svg", "uses <text"},
      {R"svg(<svg viewBox="0 0 8 8"><clipPath id="c"/></svg>)svg", "uses <clipPath"},
      {R"svg(<svg viewBox="0 0 8 8"><use href="#a"/></svg>)svg", "uses <use"},
      {R"svg(<svg viewBox="0 0 8 8"><rect class="a"/></svg>)svg", "uses a CSS class"},
      {R"svg(<svg viewBox="0 0 8 8"><rect fill="url(#gone)"/></svg>)svg", "url(#gone) names no element"},
  };
  for (const Case& c : cases) EXPECT_EQ(SvgProblem(c.svg), c.problem) << c.svg;
}

using ArtScenes = bw::testing::GameFixture;

void CollectPictures(const GameObject& o, std::set<std::string>& out) {
  for (const auto& c : o.components()) {
    if (const auto* image = dynamic_cast<const Image*>(c.get())) out.insert(image->picture);
    if (const auto* view = dynamic_cast<const ModelView*>(c.get())) out.insert(view->model);
    if (const auto* shop = dynamic_cast<const ShopLogic*>(c.get())) out.insert(shop->imReact.begin(), shop->imReact.end());
    if (const auto* cell = dynamic_cast<const CelsBlock*>(c.get()))
      out.insert({cell->imNull, cell->im1Null, cell->im2Null, cell->im3Null, cell->eliteAtom});
  }
  for (const auto& child : o.children()) CollectPictures(*child, out);
}

// Every picture any scene names, shown or hidden, is drawn or painted by the renderer.
TEST_F(ArtScenes, EveryPictureASceneNamesHasADrawing) {
  app::RegisterScenes(engine);
  std::set<std::string> drawn;
  for (const std::string& name : DrawnPictures()) drawn.insert(name);
  for (const char* scene : {"LoadAd", "Game", "Home"}) {
    SCOPED_TRACE(scene);
    engine.LoadScene(scene);
    engine.Frame();
    ASSERT_EQ(engine.CurrentScene(), scene);
    std::set<std::string> named;
    CollectPictures(engine.SceneRoot(), named);
    named.erase("");  // a slot or an item before it is shown
    for (const std::string& picture : named)
      EXPECT_TRUE(drawn.count(picture) || kPaintedSurfaces.count(picture)) << picture << " has no drawing";
  }
}

}  // namespace
}  // namespace bw
