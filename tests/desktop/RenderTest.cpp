// The renderer on an in-memory surface: greyed-out controls look greyed out, every text of every
// scene fits its box in both languages, a missing picture is said once and drawn as a shade, and
// the entry screen's model turns with its camera.
#include "sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <set>

#include "app/Boot.h"
#include "core/StoredKeys.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/services/Log.h"
#include "engine/widgets/ModelView.h"
#include "screens/Camera.h"
#include "sdl/ModelPainter.h"
#include "support/GameFixture.h"

namespace bw::sdl {
namespace {

// A software renderer drawing into a 540 × 960 surface, no window needed.
class Canvas {
 public:
  Canvas() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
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

// Every text a scene shows, with every panel of it opened, laid out in its box.
class TextFitTest : public testing::GameFixture, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

void ShowEverything(GameObject& o) {
  o.SetActive(true);
  for (const auto& child : o.children()) ShowEverything(*child);
}

TEST_P(TextFitTest, EveryTextFitsItsBox) {
  const auto [scene, language] = GetParam();
  engine.settings().SetString(keys::kLanguage, language);
  app::Boot(engine, scene);
  engine.RunFrames(3);
  ShowEverything(engine.SceneRoot());
  engine.Frame();
  Canvas canvas;
  MemoryLog log;
  SdlRenderer renderer(canvas.renderer(), AssetFolder(BRUMEWICK_ASSETS_DIR), log);
  ASSERT_TRUE(renderer.texts().HasFont());
  std::set<std::string> seen;
  for (const DrawItem& d : DrawList(engine.SceneRoot())) {
    if (d.kind != WidgetKind::Text || d.text.empty() || !seen.insert(d.object->name() + d.text).second) continue;
    // As the renderer lays it out: two pixels of padding each side, the size from the height.
    const int w = static_cast<int>(d.rect.width - 4), h = static_cast<int>(d.rect.height);
    float largest = std::clamp(d.rect.height * 0.62f, 8.0f, 30.0f);
    if (d.textSize > 0) largest = std::min(largest, d.textSize);
    const int maxSize = static_cast<int>(largest);
    const TextBlock& block = renderer.texts().Get(d.text, w, h, maxSize, 9, d.bold);
    int widest = 0;
    for (const TextLine& l : block.lines) widest = std::max(widest, l.width);
    const int tall = block.lineSkip * static_cast<int>(block.lines.size());
    EXPECT_LE(widest, w) << scene << " " << language << ": \"" << d.text << "\" in " << d.object->name();
    EXPECT_LE(tall, h + block.lineSkip / 4) << scene << " " << language << ": \"" << d.text << "\" in "
                                             << d.object->name() << " (" << block.lines.size() << " lines of "
                                             << block.fontSize << " px in " << h << " px)";
  }
  EXPECT_FALSE(seen.empty());
}

INSTANTIATE_TEST_SUITE_P(ScenesAndLanguages, TextFitTest,
                         ::testing::Values(std::pair{"LoadAd", "en_US"}, std::pair{"LoadAd", "ru_RU"},
                                           std::pair{"Game", "en_US"}, std::pair{"Game", "ru_RU"},
                                           std::pair{"Home", "en_US"}, std::pair{"Home", "ru_RU"}));

}  // namespace
}  // namespace bw::sdl
