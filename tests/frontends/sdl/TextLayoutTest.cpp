// Every text of every screen, as the renderer lays it out, in both languages, on a window of the
// logical size and on the narrowest phone (at one and at three pixels a CSS pixel): it fits its
// box at a readable size, it does not run into another text or into a control it is not part
// of, a caption inside a control keeps off the control's ends, and a caption stays level with
// the value beside it. A text or control that an opaque panel drawn later covers is out of
// sight and out of the question.
#include <array>
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/Confirm.h"
#include "app/Guide.h"
#include "base/StoredKeys.h"
#include "core/CelsCatalog.h"
#include "economy/ShopLogic.h"
#include "engine/DrawList.h"
#include "engine/services/Log.h"
#include "planner/LayoutCode.h"
#include "planner/Planner.h"
#include "planner/PlannerUi.h"
#include "sdl/SdlRenderer.h"
#include "sdl/Style.h"
#include "support/GameFixture.h"

namespace bw::sdl {
namespace {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Meets(const Box& o, float slack) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
  }
  Box Common(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool Holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
};

Box Of(const PixelRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// One screen to look at: the scene, and what the player has opened on it.
struct View {
  const char* name;
  const char* scene;
  std::function<void(class TextLayoutTest&)> open;
  // Captions and the values beside them, by path.
  std::vector<std::pair<const char*, const char*>> level;
};

struct Placed {
  const DrawItem* item;
  std::size_t index;
  Box ink;
  int lines, size;
  float firstLineCentre;
};

class TextLayoutTest : public testing::GameFixture,
                       public ::testing::WithParamInterface<std::tuple<std::size_t, const char*, int>> {
 public:
  static const std::vector<View>& Views();

 protected:
  static void Open(TextLayoutTest& f, const char* path) {
    f.Tap(path);
    f.engine.RunFrames(90);
  }
  static GameObject& At(TextLayoutTest& f, const char* path) { return f.Find(path); }
  // The game-over panel up, its start over shown.
  static void MeltDown(TextLayoutTest& f) {
    f.gl().tempReactor = f.gl().maxtempReactor + 1;
    f.gl().BahReact();
    f.engine.RunFrames(60 * 7);
  }
};

const std::vector<View>& TextLayoutTest::Views() {
  static const std::vector<View> views = [] {
    std::vector<View> v{
        {"consent", "LoadAd", nullptr, {}},
        {"entry", "Home", [](TextLayoutTest& f) { At(f, "entry/entryPanel").SetActive(true); }, {}},
        {"game", "Game", nullptr, {}},
        {"fuel", "Game", [](TextLayoutTest& f) { Open(f, "ShopLogic/tabs/fuel"); }, {}},
        {"heat", "Game", [](TextLayoutTest& f) { Open(f, "ShopLogic/tabs/heat"); }, {}},
        {"reserved", "Game", [](TextLayoutTest& f) { Open(f, "ShopLogic/tabs/reserved"); }, {}},
        {"exchangers", "Game", [](TextLayoutTest& f) { Open(f, "ShopLogic/tabs/exchangers"); }, {}},
        {"batteries", "Game", [](TextLayoutTest& f) { Open(f, "ShopLogic/tabs/battery"); }, {}},
        {"upgrades", "Game", [](TextLayoutTest& f) { Open(f, "UpdateElite/open"); }, {}},
        {"settings",
         "Game",
         [](TextLayoutTest& f) { Open(f, "Settings/open"); },
         {{"Settings/settings/nextReminderTitle", "Settings/settings/nextReminder"}}},
        {"planner", "Game", [](TextLayoutTest& f) { Open(f, "GameLogic/meters/planner"); }, {}},
        {"sold", "Game", [](TextLayoutTest& f) { f.Tap("GameLogic/controls/sell"); f.engine.Frame(); }, {}},
        {"adLoading", "Game", [](TextLayoutTest& f) { At(f, "Admobpp/adLoading").SetActive(true); }, {}},
        {"gameOver",
         "Game",
         MeltDown,
         {{"GameOver/gameOver/moneyTitle", "GameOver/gameOver/moneyPlain"},
          {"GameOver/gameOver/moneyTitle", "GameOver/gameOver/money"},
          {"GameOver/gameOver/atomsTitle", "GameOver/gameOver/atomsPlain"},
          {"GameOver/gameOver/atomsTitle", "GameOver/gameOver/atoms"}}},
        // The questions before the destructive controls, over the panels they are asked on.
        {"confirmReset",
         "Game",
         [](TextLayoutTest& f) {
           Open(f, "Settings/open");
           Open(f, "Settings/settings/reset");
           EXPECT_TRUE(app::Confirmation::Of(f.engine)->Asking());
         },
         {}},
        {"confirmStartOver",
         "Game",
         [](TextLayoutTest& f) {
           MeltDown(f);
           Open(f, "GameOver/gameOver/startOver");
           EXPECT_TRUE(app::Confirmation::Of(f.engine)->Asking());
         },
         {}},
        {"confirmPaste",
         "Game",
         [](TextLayoutTest& f) {
           f.Place(0, 0, 1, 5);
           planner::LayoutIds ids{};
           ids[1] = 16;
           ids[2] = 21;
           dynamic_cast<MemoryClipboard&>(*f.engine.services().clipboard).text = planner::LayoutCode::Encode(ids);
           Open(f, "Settings/open");
           Open(f, "Settings/settings/pasteLayout");
           EXPECT_TRUE(app::Confirmation::Of(f.engine)->Asking());
         },
         {}},
    };
    // The info panel of each upgrade row and of the first and last battery, opened by holding the
    // row's picture through the pointer.
    auto holdRow = [](TextLayoutTest& f, const char* tab, std::string row, const char* info) {
      Open(f, tab);
      const Rect r = ScreenRect(f.Find(row + "/picture"));
      f.engine.input().PointerDown(r.x, r.y);
      f.engine.RunFrames(62);
      f.engine.input().PointerUp(r.x, r.y);
      f.engine.Frame();
      EXPECT_TRUE(f.Find(info).activeSelf()) << row;
    };
    static const std::array<std::string, 7> rowViews{"upgradeInfo0", "upgradeInfo1", "upgradeInfo2", "upgradeInfo3",
                                                     "upgradeInfo4", "batteryInfo0", "batteryInfo4"};
    for (int row = 0; row < 5; ++row)
      v.push_back({rowViews[static_cast<std::size_t>(row)].c_str(), "Game",
                   [holdRow, row](TextLayoutTest& f) {
                     holdRow(f, "UpdateElite/open", "UpdateElite/upgrades/row" + std::to_string(row),
                             "UpdateElite/rowInfo");
                   },
                   {}});
    for (int kind : {0, 4})
      v.push_back({rowViews[kind == 0 ? 5 : 6].c_str(), "Game",
                   [holdRow, kind](TextLayoutTest& f) {
                     holdRow(f, "ShopLogic/tabs/battery", "ShopLogic/shop/batteries/battery" + std::to_string(kind),
                             "ShopLogic/rowInfo");
                   },
                   {}});
    // The first-run guide's steps, from a fresh save, each reached by the taps before it.
    auto guideStep = [](int taps, std::function<void(TextLayoutTest&)> then) {
      return [taps, then](TextLayoutTest& f) {
        f.Storage().files()[f.SavePath()] = ItemCodec::Write(FreshSave());
        f.engine.settings().DeleteKey(keys::kGuideSteps);
        f.engine.LoadScene("Game");
        f.engine.RunFrames(2);
        constexpr float kTaps[][2] = {{45, 872}, {165, 464}, {243.5f, 213}, {510, 372}};
        for (int k = 0; k < taps; ++k) {
          f.engine.input().PointerDown(kTaps[k][0], kTaps[k][1]);
          f.engine.input().PointerUp(kTaps[k][0], kTaps[k][1]);
          f.engine.RunFrames(5);
        }
        if (then) then(f);
        f.engine.RunFrames(2);
        const app::Guide* guide = f.engine.SceneRoot().GetComponentInChildren<app::Guide>();
        ASSERT_NE(guide, nullptr);
        EXPECT_NE(guide->Shown(), app::Guide::kNone) << "the step's card is on screen";
      };
    };
    v.push_back({"guideFuelTab", "Game", guideStep(0, nullptr), {}});
    v.push_back({"guidePickCell", "Game", guideStep(1, nullptr), {}});
    v.push_back({"guidePlaceCell", "Game", guideStep(2, nullptr), {}});
    v.push_back({"guideCloseShop", "Game", guideStep(3, nullptr), {}});
    v.push_back({"guideSell", "Game", guideStep(4, [](TextLayoutTest& f) { f.gl().energy = f.gl().maxEnergy; }), {}});
    v.push_back({"guideVents", "Game", guideStep(4, [](TextLayoutTest& f) {
                   f.gl().engine().settings().SetInt(keys::kGuideSteps, 0b11111);
                   f.engine.LoadScene("Game");
                   f.engine.RunFrames(2);
                   f.gl().tempReactor = f.gl().maxtempReactor / 4;
                 }), {}});
    // The info panel of every cell the shop sells, opened by holding its button.
    static std::vector<std::string> names;
    names.reserve(CelsCatalog::kTypeCount);
    for (std::int32_t id = 0; id < CelsCatalog::kTypeCount; ++id) {
      if (CelsCatalog::Info(id).description.empty()) continue;
      names.push_back("info" + std::to_string(id));
      View info{names.back().c_str(), "Game",
                [id](TextLayoutTest& f) {
                  f.shop().onDown(id);
                  f.engine.RunFrames(62);
                  f.shop().onUp();
                  f.engine.Frame();
                },
                {}};
      for (int row = 0; row < 5; ++row) {
        static std::vector<std::string> paths;
        paths.reserve(2 * 5 * CelsCatalog::kTypeCount);
        paths.push_back("ShopLogic/info/caption" + std::to_string(row));
        const char* caption = paths.back().c_str();
        paths.push_back("ShopLogic/info/value" + std::to_string(row));
        info.level.emplace_back(caption, paths.back().c_str());
      }
      v.push_back(std::move(info));
    }
    return v;
  }();
  return views;
}

bool Opaque(const DrawItem& d) {
  if (d.kind != WidgetKind::Image) return false;
  if (const Surface* face = SurfaceFor(d.picture)) return face->fill.a >= 240 && d.color.a >= 0.94f;
  return d.picture.empty() && d.color.a >= 0.94f;
}

// The object or one of its ancestors.
bool Within(const GameObject* o, const GameObject* ancestor) {
  for (; o != nullptr; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The windows the screens are drawn into: 9:16 ones at three densities (the logical screen
// 540 × 960), and two tall phones, whose logical screen is as tall as their shape asks.
struct Window {
  int width, height;
  const char* name;
};
const Window kWindows[] = {{540, 960, "540"}, {390, 693, "390"}, {1170, 2080, "1170"}, {360, 800, "360x800"}, {390, 844, "390x844"}};

TEST_P(TextLayoutTest, EveryTextIsReadableAndInItsPlace) {
  const auto [which, language, windowIndex] = GetParam();
  const View& view = Views()[which];
  const Window& window = kWindows[windowIndex];
  const int width = window.width, height = window.height;
  engine.SetScreenHeight(ScreenHeightForAspect(width, height));
  engine.settings().SetString(keys::kLanguage, language);
  Item save = FreshSave();
  save.many = 123456789;
  save.atom = 98765;
  save.lvlUpdateElite = {1, 1, 10, 0, 0};
  Storage().files()[SavePath()] = ItemCodec::Write(save);
  app::RegisterScenes(engine, planner::WithPlanner({.forecastOnDemand = true}));
  engine.LoadScene(view.scene);
  engine.RunFrames(3);
  if (view.open) view.open(*this);
  if (auto* p = engine.SceneRoot().GetComponentInChildren<planner::Planner>()) p->Settle();
  engine.RunFrames(2);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    MemoryLog log;
    SdlRenderer renderer(sdl, AssetFolder(BRUMEWICK_ASSETS_DIR), log);
    ASSERT_TRUE(renderer.texts().HasFont());
    renderer.SetOutputSize(width, height, engine.ScreenHeight());
    const Viewport& vp = renderer.viewport();
    const float s = vp.scale;
    const std::vector<DrawItem> items = DrawList(engine.SceneRoot());
    const std::string where = std::string(view.name) + " " + language + " " + std::to_string(width) + " px: ";

    // Out of sight: an opaque image drawn after `from` holds the whole region, and belongs to
    // neither of the two things that meet there.
    auto covered = [&](const Box& region, std::size_t from, const GameObject* a, const GameObject* b) {
      for (std::size_t k = from + 1; k < items.size(); ++k)
        if (Opaque(items[k]) && items[k].object != a && items[k].object != b &&
            Of(vp.ToPixels(items[k].rect)).Holds(region))
          return true;
      return false;
    };

    std::vector<Placed> texts;
    for (std::size_t k = 0; k < items.size(); ++k) {
      const DrawItem& d = items[k];
      if (d.kind != WidgetKind::Text || d.text.empty() || d.color.a <= 0) continue;
      const PixelRect box = vp.ToPixels(d.rect);
      const SdlRenderer::TextPlacement placed = renderer.PlaceText(d, box, 2 * s);
      ASSERT_NE(placed.block, nullptr);
      const TextBlock& block = *placed.block;
      Box ink{1e9f, 1e9f, -1e9f, -1e9f};
      for (std::size_t l = 0; l < block.lines.size(); ++l) {
        const SDL_FPoint at = placed.corners[l];
        ink.y0 = std::min(ink.y0, at.y);
        ink.y1 = std::max(ink.y1, at.y + static_cast<float>(block.lineSkip));
        if (block.lines[l].width == 0) continue;
        ink.x0 = std::min(ink.x0, at.x);
        ink.x1 = std::max(ink.x1, at.x + static_cast<float>(block.lines[l].width));
      }
      if (ink.x1 < ink.x0) continue;
      const Placed p{&d, k, ink, static_cast<int>(block.lines.size()), block.fontSize,
                     placed.corners[0].y + static_cast<float>(block.lineSkip) / 2};
      const std::string what = where + "\"" + d.text + "\" on " + d.object->name();
      if (!covered(ink, k, d.object, nullptr)) {
        // Readable, and inside its own box.
        EXPECT_GE(p.size, static_cast<int>(SdlRenderer::kReadableTextSize * s)) << what;
        EXPECT_TRUE(Of(box).Holds(ink)) << what << " runs out of its box (" << p.lines << " lines of " << p.size
                                        << " px in " << box.h << " px)";
      }
      texts.push_back(p);
    }

    // No two texts meet, unless a panel lies over the place between them.
    for (std::size_t a = 0; a < texts.size(); ++a)
      for (std::size_t b = a + 1; b < texts.size(); ++b) {
        const Placed& ta = texts[a];
        const Placed& tb = texts[b];
        if (!ta.ink.Meets(tb.ink, 0.5f)) continue;
        if (covered(ta.ink.Common(tb.ink), ta.index, ta.item->object, tb.item->object)) continue;
        ADD_FAILURE() << where << "\"" << ta.item->text << "\" on " << ta.item->object->name() << " and \""
                      << tb.item->text << "\" on " << tb.item->object->name() << " overlap";
      }

    // A text keeps off the controls it is not part of, and off the ends of the one it is on.
    for (std::size_t c = 0; c < items.size(); ++c) {
      const DrawItem& control = items[c];
      if (control.kind != WidgetKind::Button && control.kind != WidgetKind::Toggle &&
          control.kind != WidgetKind::InputField)
        continue;
      const Box face = Of(vp.ToPixels(control.rect));
      for (const Placed& t : texts) {
        if (Within(t.item->object, control.object)) {
          if (control.kind != WidgetKind::Button || covered(t.ink, t.index, t.item->object, nullptr)) continue;
          const float inset = 6 * s;
          EXPECT_TRUE(t.ink.x0 >= face.x0 + inset && t.ink.x1 <= face.x1 - inset && t.ink.y0 >= face.y0 &&
                      t.ink.y1 <= face.y1)
              << where << "\"" << t.item->text << "\" runs to the edge of " << control.object->name();
          continue;
        }
        if (!t.ink.Meets(face, 0.5f)) continue;
        const std::size_t first = std::min(c, t.index);
        if (covered(t.ink.Common(face), first, t.item->object, control.object)) continue;
        ADD_FAILURE() << where << "\"" << t.item->text << "\" on " << t.item->object->name() << " lies on the control "
                      << control.object->name();
      }
    }

    // No control lies under a part of its own panel drawn after it.
    for (std::size_t c = 0; c < items.size(); ++c) {
      const DrawItem& control = items[c];
      if (control.kind != WidgetKind::Button && control.kind != WidgetKind::Toggle) continue;
      const Box face = Of(vp.ToPixels(control.rect));
      for (std::size_t k = c + 1; k < items.size(); ++k)
        if (Opaque(items[k]) && items[k].object->parent() == control.object->parent() &&
            items[k].object != control.object && Of(vp.ToPixels(items[k].rect)).Meets(face, 0.5f))
          ADD_FAILURE() << where << "the control " << control.object->name() << " lies under "
                        << items[k].object->name();
    }

    // Captions level with their values: one line each, at the same height.
    for (const auto& [caption, value] : view.level) {
      const Placed* pc = nullptr;
      const Placed* pv = nullptr;
      for (const Placed& t : texts) {
        if (t.item->object == &At(*this, caption)) pc = &t;
        if (t.item->object == &At(*this, value)) pv = &t;
      }
      if (pc == nullptr && pv == nullptr) continue;  // a row the panel does not use
      ASSERT_TRUE(pc && pv) << where << caption << " and " << value << " are not both shown";
      EXPECT_EQ(pc->lines, pv->lines) << where << "\"" << pc->item->text << "\" beside \"" << pv->item->text << "\"";
      EXPECT_NEAR(pc->firstLineCentre, pv->firstLineCentre, 2 * s)
          << where << "\"" << pc->item->text << "\" beside \"" << pv->item->text << "\"";
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

std::vector<std::tuple<std::size_t, const char*, int>> Cases() {
  std::vector<std::tuple<std::size_t, const char*, int>> cases;
  for (std::size_t k = 0; k < TextLayoutTest::Views().size(); ++k)
    for (const char* language : {"en_US", "ru_RU"})
      for (int window = 0; window < static_cast<int>(std::size(kWindows)); ++window) cases.emplace_back(k, language, window);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    ScreensLanguagesAndWidths, TextLayoutTest, ::testing::ValuesIn(Cases()),
    [](const ::testing::TestParamInfo<std::tuple<std::size_t, const char*, int>>& one) {
      return std::string(TextLayoutTest::Views()[std::get<0>(one.param)].name) + "_" + std::string(std::get<1>(one.param)) + "_" +
             kWindows[std::get<2>(one.param)].name;
    });

}  // namespace
}  // namespace bw::sdl
