// The renderer on an in-memory surface: greyed-out controls look greyed out, a missing picture is
// said once and drawn as a shade, the entry screen's model turns with its camera, and controls have
// no seams at window sizes of any scale.
#include "sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <set>

#include "app/Boot.h"
#include "base/StoredKeys.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/services/Log.h"
#include "engine/widgets/ModelView.h"
#include "planner/PlannerUi.h"
#include "screens/Camera.h"
#include "sdl/ModelPainter.h"
#include "sdl/Style.h"
#include "support/GameFixture.h"

namespace bw::sdl {
namespace {

// A software renderer drawing into a surface (540 × 960 unless told), no window needed.
class Canvas {
 public:
  explicit Canvas(int width = 540, int height = 960) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  Uint32 Pixel(int x, int y) const { return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x]; }
  // The mean brightness (0-255) of a rectangle of the surface.
  double Brightness(int x, int y, int w, int h) const {
    double sum = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[j * surface_->pitch / 4 + i];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, surface_->format, &r, &g, &b);
        sum += (r + g + b) / 3.0;
      }
    return sum / (w * h);
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

DrawItem ButtonFace(const GameObject* owner) {
  DrawItem face;
  face.object = owner;
  face.kind = WidgetKind::Image;
  face.picture = "button";
  face.rect = {270, 480, 200, 60};
  return face;
}

TEST(RenderTest, AGreyedOutButtonIsDrawnDarkerThanOneThatTakesTaps) {
  Canvas canvas;
  MemoryLog log;
  SdlRenderer renderer(canvas.renderer(), AssetFolder(BRUMEWICK_ASSETS_DIR), log);
  Engine engine(Services::ForTests());
  GameObject& o = engine.SceneRoot().CreateChild("b");
  auto brightnessFor = [&](bool interactable) {
    std::vector<DrawItem> items{ButtonFace(&o)};
    DrawItem button = items[0];
    button.kind = WidgetKind::Button;
    button.interactable = interactable;
    items.push_back(button);
    renderer.Draw(items, nullptr);
    return canvas.Brightness(200, 460, 140, 40);
  };
  EXPECT_LT(brightnessFor(false), brightnessFor(true) * 0.8);
}

TEST(RenderTest, AMissingPictureIsSaidOnceAndDrawnAsAShade) {
  Canvas canvas;
  MemoryLog log;
  SdlRenderer renderer(canvas.renderer(), AssetFolder(BRUMEWICK_ASSETS_DIR), log);
  DrawItem item;
  item.kind = WidgetKind::Image;
  item.picture = "no_such_picture";
  item.rect = {100, 100, 64, 64};
  for (int frame = 0; frame < 3; ++frame) renderer.Draw({item}, nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("images/no_such_picture.svg"), std::string::npos);
  EXPECT_GT(canvas.Brightness(80, 80, 40, 40), canvas.Brightness(0, 0, 40, 40));
}

// A cell wearing out turns its slot's picture into a spent cell's: those pictures are rasterised
// ahead at the slot's size, one in each frame that draws nothing new, kept through the sweeps of
// unused pictures, and show the same as when drawn the first time.
TEST(RenderTest, WhatASlotTurnsIntoIsDrawnAheadOneAFrameAndKept) {
  auto slot = [](const std::string& picture) {
    DrawItem item;
    item.kind = WidgetKind::Image;
    item.picture = picture;
    item.rect = {100, 100, 54, 47};
    return item;
  };
  Canvas canvas;
  MemoryLog log;
  SdlRenderer renderer(canvas.renderer(), AssetFolder(BRUMEWICK_ASSETS_DIR), log);
  PictureCache& pictures = renderer.pictures();
  renderer.Draw({slot("cell_1")}, nullptr);
  EXPECT_EQ(pictures.Rasterised(), 1u) << "the slot's own picture, and nothing ahead in the same frame";
  // The five stand-ins (empty, three spent, atom), one a frame; then nothing more.
  for (std::uint64_t frame = 1; frame <= 5; ++frame) {
    renderer.Draw({slot("cell_1")}, nullptr);
    EXPECT_EQ(pictures.Rasterised(), 1 + frame);
  }
  for (int frame = 0; frame < 300; ++frame) renderer.Draw({slot("cell_1")}, nullptr);  // past a sweep
  EXPECT_EQ(pictures.Rasterised(), 6u);
  for (const char* spent : {"cell_spent1", "cell_spent2", "cell_spent4", "cell_atom", "cell_empty"}) {
    renderer.Draw({slot(spent)}, nullptr);
    EXPECT_EQ(pictures.Rasterised(), 6u) << spent << " was drawn in the frame it showed in";
  }
  EXPECT_TRUE(log.lines.empty());

  // The same picture as a renderer that meets it for the first time draws.
  renderer.Draw({slot("cell_spent2")}, nullptr);
  Canvas fresh;
  SdlRenderer first(fresh.renderer(), AssetFolder(BRUMEWICK_ASSETS_DIR), log);
  first.Draw({slot("cell_spent2")}, nullptr);
  for (int y = 95; y < 155; y += 3)
    for (int x = 95; x < 160; x += 3) ASSERT_EQ(canvas.Pixel(x, y), fresh.Pixel(x, y)) << x << "," << y;
}

TEST(RenderTest, APictureNameThatClimbsOutOfTheAssetsIsNotOpened) {
  const AssetFolder assets(BRUMEWICK_ASSETS_DIR);
  EXPECT_EQ(assets.Open("../CMakeLists.txt"), nullptr);
  EXPECT_EQ(assets.Open("/etc/passwd"), nullptr);
  SDL_RWops* languages = assets.Open("Languages/en_US.json");
  ASSERT_NE(languages, nullptr);
  SDL_RWclose(languages);
}

TEST(RenderTest, TheReactorModelTurnsWithItsCamera) {
  Canvas canvas;
  ModelPainter painter;
  const PixelRect area{30, 180, 480, 300};
  const Vec3 subject{0, 0, 0};
  // The camera six units behind the model, looking at it, then turned round to its side.
  EXPECT_GT(painter.Paint(canvas.renderer(), "reactor", area, subject, {0, 0, -6}, {0, 0, 0}), 10);
  const Vec3 side = Placement3D::RotateByAngles({0, 90, 0}, {0, 0, -6});
  EXPECT_GT(painter.Paint(canvas.renderer(), "reactor", area, subject, side, {0, 90, 0}), 10);
  // A point straight ahead of a turned eye is ahead of it in the eye's own frame.
  const Vec3 ahead = ModelPainter::ToEye({0, 0, 0}, side, {0, 90, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-4f);
  EXPECT_NEAR(ahead.y, 0, 1e-4f);
  EXPECT_NEAR(ahead.z, 6, 1e-4f);
  EXPECT_EQ(painter.Paint(canvas.renderer(), "teapot", area, subject, {0, 0, -6}, {0, 0, 0}), 0);
}

// On the entry screen, sixty wheel notches either way with the pointer held on the model (as a
// window hands them over) leave the model in view, drawn whole enough to see.
class EntryScreen : public testing::GameFixture {};

TEST_F(EntryScreen, TheModelStaysInViewAtBothEndsOfTheZoom) {
  app::Boot(engine, "Home");
  engine.Frame();
  GameObject& view = Find("entry/reactorView");
  const ModelView& model = *view.GetComponent<ModelView>();
  const Rect r = ScreenRect(view);
  Canvas canvas;
  ModelPainter painter;
  for (const float notch : {1.0f, -1.0f}) {
    engine.input().PointerDown(r.x, r.y);
    for (int k = 0; k < 60; ++k) {
      engine.input().Wheel(notch);
      engine.Frame();
    }
    engine.input().PointerUp(r.x, r.y);
    engine.Frame();
    const Vec3 eye = model.eye->position, subject = model.subject->position;
    const Vec3 ahead = ModelPainter::ToEye(subject, eye, model.eye->localAngles());
    const Camera& camera = *view.GetComponent<Camera>();
    EXPECT_NEAR(ahead.z, notch > 0 ? camera.zoomMin : camera.zoomMax, 1e-3f) << "the model's centre straight ahead";
    EXPECT_NEAR(ahead.x, 0, 1e-3f);
    EXPECT_NEAR(ahead.y, 0, 1e-3f);
    const PixelRect area{r.left(), r.top(), r.width, r.height};
    EXPECT_GT(painter.Paint(canvas.renderer(), "reactor", area, subject, eye, model.eye->localAngles()), 10) << notch;
  }
}

// Every text of every screen laid out in its box: TextLayoutTest.cpp.

// At a scale that is not a whole number, a surface painted in pieces (bands and corners) must
// meet itself without a line: inside each control's face, away from its border and corners,
// every column of the middle rows has the face's colour. The glyphs and captions are left out
// (the faces are drawn as the plain surface of the same shape), so what is checked is the face.
class SeamTest : public testing::GameFixture, public ::testing::WithParamInterface<std::tuple<int, int, const char*>> {};

TEST_P(SeamTest, ControlFacesHaveNoSeams) {
  const auto [width, height, language] = GetParam();
  engine.settings().SetString(keys::kLanguage, language);
  app::RegisterScenes(engine, planner::WithPlanner({.forecastOnDemand = true}));
  engine.LoadScene("Game");
  engine.RunFrames(2);
  Canvas canvas(width, height);
  MemoryLog log;
  SdlRenderer renderer(canvas.renderer(), AssetFolder(BRUMEWICK_ASSETS_DIR), log);
  renderer.SetOutputSize(width, height, engine.ScreenHeight());
  const char* controls[] = {"ShopLogic/tabs/fuel",        "ShopLogic/tabs/heat",      "ShopLogic/tabs/reserved",
                            "ShopLogic/tabs/exchangers",  "ShopLogic/tabs/battery",   "UpdateElite/open",
                            "GameLogic/controls/adMoney", "GameLogic/controls/adAtoms", "GameLogic/controls/sell",
                            "GameLogic/meters/planner",   "Settings/open",            "GameLogic/atomsBar"};
  std::vector<DrawItem> items;
  for (const char* path : controls) {
    DrawItem face;
    face.object = &Find(path);
    face.kind = WidgetKind::Image;
    face.rect = ScreenRect(Find(path));
    face.picture = "button";
    items.push_back(face);
  }
  renderer.Draw(items, nullptr);
  const Surface& button = *SurfaceFor("button");
  const Viewport& v = renderer.viewport();
  for (std::size_t k = 0; k < items.size(); ++k) {
    const PixelRect r = v.ToPixels(items[k].rect);
    const int margin = static_cast<int>(std::ceil(std::max(button.radius, button.borderWidth) * v.scale)) + 2;
    const int x0 = static_cast<int>(r.x) + margin, x1 = static_cast<int>(r.x + r.w) - margin;
    const int y0 = static_cast<int>(r.y) + margin, y1 = static_cast<int>(r.y + r.h) - margin;
    const int inside = static_cast<int>(std::ceil(button.borderWidth * v.scale)) + 2;
    const Uint32 fill = canvas.Pixel(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    int seams = 0;
    for (int x = static_cast<int>(r.x) + inside; x < static_cast<int>(r.x + r.w) - inside; ++x)
      for (int y = y0; y < y1; ++y)
        if (canvas.Pixel(x, y) != fill) {
          ++seams;
          break;
        }
    EXPECT_EQ(seams, 0) << controls[k] << " at " << width << "x" << height << " (" << x0 << ".." << x1 << ")";
  }
  // The faces as they were checked when something failed, else the screen itself, kept to look at.
  if (!::testing::Test::HasFailure()) renderer.Draw(DrawList(engine.SceneRoot()), nullptr);
  const std::string png = std::string(BRUMEWICK_SCREENSHOT_DIR) + "/game-" + std::to_string(width) + "x" +
                          std::to_string(height) + "-" + language + ".png";
  std::filesystem::create_directories(BRUMEWICK_SCREENSHOT_DIR);
  IMG_SavePNG(canvas.surface(), png.c_str());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SeamTest,
                         ::testing::Values(std::tuple{450, 800, "en_US"}, std::tuple{450, 800, "ru_RU"},
                                           std::tuple{600, 1000, "en_US"}, std::tuple{900, 1000, "ru_RU"},
                                           std::tuple{540, 960, "en_US"}, std::tuple{1080, 1920, "ru_RU"}));

}  // namespace
}  // namespace bw::sdl
