// Where the controls of every scene sit, as properties rather than pinned places: with each scene
// and each panel shown, every control a press can reach (button, toggle, input field) lies on
// the screen, no two of them overlap where nothing lies between them, and the places the README
// gives scripts land on the controls it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Notice.h"
#include "app/Scenes.h"
#include "base/StoredKeys.h"
#include "core/CelsBlock.h"
#include "economy/ShopCels.h"
#include "engine/InputRouter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Toggle.h"
#include "planner/PlannerUi.h"
#include "screens/PrivacyPage.h"
#include "support/GameFixture.h"

namespace bw {
namespace {

using bw::testing::GameFixture;

// The logical screen the scenes are laid out for.
struct ScreenSize {
  float width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << " x " << s.height; }

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& p) {
  return std::to_string(static_cast<int>(p.param.width)) + "x" + std::to_string(static_cast<int>(p.param.height));
}

template <class T>
bool HasEnabled(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t != nullptr && t->enabled) return true;
  return false;
}

// What the pointer's routing counts as a control, and as something that stops the pointer.
bool TakesPress(const GameObject& o) { return HasEnabled<Button>(o) || HasEnabled<Toggle>(o) || HasEnabled<InputField>(o); }
bool StopsPointer(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* image = dynamic_cast<const Image*>(c.get()); image != nullptr && image->enabled && image->blocksPointer)
      return true;
  return TakesPress(o);
}

// One object on screen, in drawing order: `order` is its place in the walk, `last` that of the
// last object under it, so that the objects under it are those with an order in (order, last].
struct Shown {
  std::string path;
  const GameObject* object;
  Rect rect;
  std::size_t order, last;
  bool control, stops;
  bool Under(const Shown& other) const { return order > other.order && order <= other.last; }
};

// Everything the drawing walk shows, in its order (an object's children after it, in turn).
void Walk(const GameObject& o, const std::string& path, std::vector<Shown>& out) {
  if (!o.activeInHierarchy() || o.IsDestroyed()) return;
  const std::size_t at = out.size();
  out.push_back({path, &o, ScreenRect(o), at, at, TakesPress(o), StopsPointer(o)});
  for (const auto& child : o.children()) Walk(*child, path + "/" + child->name(), out);
  out[at].last = out.size() - 1;
}

// Less than this (a fraction of a logical pixel) is the sums' rounding, not an overlap.
constexpr float kRounding = 0.01f;

bool Intersect(const Rect& a, const Rect& b, Rect& both) {
  const float left = std::max(a.left(), b.left()), right = std::min(a.right(), b.right());
  const float top = std::max(a.top(), b.top()), bottom = std::min(a.bottom(), b.bottom());
  if (right - left <= 0.01f || bottom - top <= 0.01f) return false;
  both = {(left + right) / 2, (top + bottom) / 2, right - left, bottom - top};
  return true;
}

// The controls of the scene as it stands, each on the screen and none lying on another where
// nothing that stops the pointer lies between them. A control as large as the screen is a modal
// layer (the privacy page's dim ground): it takes every press meant for what lies under it and
// counts as a surface, not as a control that overlaps them. A control inside another (a slot's
// heat view over the slot) is the nearer one's to take. A panel's close control lies inside its
// panel, so that it never juts onto what lies beside the panel.
void ExpectControlsApart(GameObject& root, const ScreenSize& screen, const std::string& state) {
  std::vector<Shown> shown;
  Walk(root, root.name(), shown);
  const auto isLayer = [&screen](const Rect& r) {
    return r.left() <= 0 && r.top() <= 0 && r.right() >= screen.width && r.bottom() >= screen.height;
  };
  std::vector<const Shown*> controls;
  for (const Shown& s : shown)
    if (s.control && !isLayer(s.rect)) controls.push_back(&s);
  ASSERT_FALSE(controls.empty()) << state;

  for (const Shown* c : controls) {
    const Rect& r = c->rect;
    EXPECT_TRUE(r.width > 0 && r.height > 0 && r.left() >= 0 && r.top() >= 0 && r.right() <= screen.width &&
                r.bottom() <= screen.height)
        << state << ": " << c->path << " at (" << r.x << ", " << r.y << ") sized " << r.width << " x " << r.height
        << " is not wholly on the " << screen.width << " x " << screen.height << " screen";
    const GameObject* panel = c->object->parent();
    if (c->object->name() != "close" || panel == nullptr) continue;
    const Rect p = ScreenRect(*panel);
    EXPECT_TRUE(r.left() >= p.left() - 0.01f && r.top() >= p.top() - 0.01f && r.right() <= p.right() + 0.01f &&
                r.bottom() <= p.bottom() + 0.01f)
        << state << ": " << c->path << " from (" << r.left() << ", " << r.top() << ") to (" << r.right() << ", "
        << r.bottom() << ") juts past its panel, from (" << p.left() << ", " << p.top() << ") to (" << p.right()
        << ", " << p.bottom() << ")";
  }

  // The part of `both` where nothing drawn over `lower`, and not part of `upper`, stops the
  // pointer: cut into the cells that the edges of those covers make, each wholly covered or not.
  const auto exposed = [&shown](const Shown& lower, const Shown& upper, const Rect& both) {
    std::vector<const Rect*> covers;
    std::vector<float> xs{both.left(), both.right()}, ys{both.top(), both.bottom()};
    for (std::size_t k = lower.last + 1; k < shown.size(); ++k) {
      const Shown& o = shown[k];
      Rect part;
      if (!o.stops || o.order == upper.order || o.Under(upper) || !Intersect(o.rect, both, part)) continue;
      covers.push_back(&o.rect);
      xs.insert(xs.end(), {part.left(), part.right()});
      ys.insert(ys.end(), {part.top(), part.bottom()});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::vector<Rect> open;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
      for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        const Rect cell{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2, xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        if (cell.width <= 0.01f || cell.height <= 0.01f) continue;
        if (std::none_of(covers.begin(), covers.end(), [&cell](const Rect* c) { return c->Contains(cell.x, cell.y); }))
          open.push_back(cell);
      }
    return open;
  };
  for (std::size_t a = 0; a < controls.size(); ++a)
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      const Shown& lower = *controls[a];
      const Shown& upper = *controls[b];
      if (upper.Under(lower)) continue;
      Rect both;
      if (!Intersect(lower.rect, upper.rect, both)) continue;
      const std::vector<Rect> open = exposed(lower, upper, both);
      if (open.empty()) continue;
      // Where they overlap in the open: anything wider and taller than a rounding's error.
      float left = open[0].left(), right = open[0].right(), top = open[0].top(), bottom = open[0].bottom();
      for (const Rect& r : open) {
        left = std::min(left, r.left());
        right = std::max(right, r.right());
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
      }
      EXPECT_TRUE(right - left < kRounding || bottom - top < kRounding)
          << state << ": " << upper.path << " lies on " << lower.path << " from (" << left << ", " << top << ") to ("
          << right << ", " << bottom << ")";
    }
}

// A state of a scene to judge: the scene, and what the player does there first.
struct SceneState {
  std::string name;
  std::string scene;
  std::function<void(Engine&)> enter;
};

class ControlLayout : public GameFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The game scene as the front ends build it, the planner with it.
  void Load(const std::string& scene) {
    engine.SetScreenHeight(GetParam().height);
    app::RegisterScenes(engine, planner::WithPlanner({.forecastOnDemand = true}));
    engine.LoadScene(scene);
    engine.Frame();
  }
};

// An object of the scene by the names on its way down from the root; null when there is none.
GameObject* FindIn(Engine& engine, std::string_view path) { return engine.SceneRoot().FindPath(path); }

// A press and a release at (x, y) and one frame, as a script's {"click": [x, y]}.
void ClickAt(Engine& engine, float x, float y) {
  engine.input().PointerDown(x, y);
  engine.input().PointerUp(x, y);
  engine.Frame();
}

// Each panel shown on its own, and the ones that come only over another (the shop's info over
// the shop, the privacy page over the settings) with it.
const std::vector<SceneState>& States() {
  static const std::vector<SceneState> states = [] {
    std::vector<SceneState> s;
    const auto tap = [](std::string path) {
      return [path](Engine& e) {
        GameObject* o = FindIn(e, path);
        Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
        ASSERT_NE(b, nullptr) << "no button at " << path;
        b->Tap();
        e.RunFrames(60);  // a panel that slides in has come to rest
      };
    };
    const auto open = [](std::string path) {
      return [path](Engine& e) {
        GameObject* o = FindIn(e, path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<PrivacyPage>()->Open();
        e.Frame();
      };
    };
    const auto none = [](Engine&) {};
    s.push_back({"consent", "LoadAd", none});
    s.push_back({"consentPrivacyPage", "LoadAd", open("privacyPage")});
    s.push_back({"game", "Game", none});
    for (const char* page : {"fuel", "heat", "reserved", "exchangers", "battery"})
      s.push_back({std::string("shop_") + page, "Game", tap(std::string("ShopLogic/tabs/") + page)});
    s.push_back({"shopInfo", "Game", [tap](Engine& e) {
                   tap("ShopLogic/tabs/fuel")(e);
                   ShopLogic::shlog(e)->InfoCelsShop(1);
                   e.Frame();
                 }});
    s.push_back({"upgrades", "Game", tap("UpdateElite/open")});
    s.push_back({"upgradeRowInfo", "Game", [tap](Engine& e) {
                   tap("UpdateElite/open")(e);
                   const Rect row = ScreenRect(*FindIn(e, "UpdateElite/upgrades/row0"));
                   e.input().PointerDown(row.x - 150, row.y);  // held on the row's face
                   e.RunFrames(65);
                   e.input().PointerUp(row.x - 150, row.y);
                   e.Frame();
                   ASSERT_TRUE(FindIn(e, "UpdateElite/rowInfo")->activeInHierarchy());
                 }});
    s.push_back({"settings", "Game", tap("Settings/open")});
    s.push_back({"settingsPrivacyPage", "Game", [tap, open](Engine& e) {
                   tap("Settings/open")(e);
                   open("Settings/privacyPage")(e);
                 }});
    s.push_back({"planner", "Game", tap("GameLogic/meters/planner")});
    s.push_back({"adLoading", "Game", tap("GameLogic/controls/adMoney")});
    s.push_back({"moneyPanel", "Game", tap("GameLogic/controls/sell")});
    s.push_back({"notice", "Game", [](Engine& e) {
                   FindIn(e, "Notice")->GetComponent<app::Notice>()->Show("saveFailing");
                   e.Frame();
                 }});
    s.push_back({"home", "Home", none});
    s.push_back({"homeEntryPanel", "Home", [](Engine& e) {
                   FindIn(e, "entry/entryPanel")->SetActive(true);
                   e.Frame();
                 }});
    return s;
  }();
  return states;
}

TEST_P(ControlLayout, EveryControlOfEveryPanelLiesOnTheScreenApartFromTheOthers) {
  const ScreenSize screen = GetParam();
  for (const SceneState& state : States()) {
    SCOPED_TRACE(state.name);
    Load(state.scene);
    ASSERT_EQ(ScreenRect(engine.SceneRoot()), (Rect{screen.width / 2, screen.height / 2, screen.width, screen.height}))
        << "the scenes are laid out for another screen";
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failures = result.total_part_count();
    state.enter(engine);
    if (result.total_part_count() != failures) continue;  // the state could not be reached
    ExpectControlsApart(engine.SceneRoot(), screen, state.name);
  }
}

// The game-over panel, over everything, with all three of its ways back shown: a revival charge
// to spend, and the start over after its wait.
TEST_P(ControlLayout, TheGameOverPanelsControlsLieOnTheScreenApart) {
  const ScreenSize screen = GetParam();
  engine.settings().SetInt(keys::kGameOver, 1);
  Item save = FreshSave();
  save.lvlUpdateElite[1] = 2;
  Storage().files()[SavePath()] = ItemCodec::Write(save);
  Load("Game");
  engine.RunFrames(7 * 60);
  ASSERT_TRUE(Find("GameOver/gameOver/startOver").activeInHierarchy());
  ASSERT_TRUE(Find("GameOver/gameOver/revive").activeInHierarchy());
  ExpectControlsApart(engine.SceneRoot(), screen, "gameOver");
  // Nothing but the panel's own controls takes a press.
  for (const float y : {20.0f, 213.0f, 798.0f, 872.0f})
    for (const float x : {30.0f, 270.0f, 510.0f}) {
      GameObject* target = InputRouter::PressTargetAt(engine.SceneRoot(), x, y);
      for (const GameObject* o = target; o != nullptr; o = o->parent())
        if (o == &Find("GameOver")) target = nullptr;
      EXPECT_EQ(target, nullptr) << "(" << x << ", " << y << ") reaches " << target->name();
    }
}

// The default screen and the two phones' (a 390 × 844 and a 360 × 800 CSS px page).
INSTANTIATE_TEST_SUITE_P(Screens, ControlLayout,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{540, 1169}, ScreenSize{540, 1200}), SizeName);

// The clicks the README gives for scripts: the fuel page's tab, the uranium cell's item on it and
// the grid slot of row 2, column 4, which then holds a uranium cell.
TEST_F(GameFixture, TheReadmesScriptCoordinatesLandOnTheirControls) {
  StartGame(FreshSave());
  GameObject& root = engine.SceneRoot();
  EXPECT_EQ(InputRouter::PressTargetAt(root, 45, 872), &Find("ShopLogic/tabs/fuel"));
  ClickAt(engine, 45, 872);
  ASSERT_TRUE(Find("ShopLogic/shop").activeInHierarchy());
  const GameObject* item = InputRouter::PressTargetAt(root, 165, 464);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->GetComponent<ShopCels>(), nullptr) << item->name() << " is not a shop item";
  EXPECT_EQ(item->GetComponent<ShopCels>()->id, 1) << "the uranium cell";
  ClickAt(engine, 165, 464);
  EXPECT_EQ(gl().idCelsShop, 1);
  const GameObject* slot = InputRouter::PressTargetAt(root, 243.5f, 213);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetComponentInChildren<CelsBlock>(), gl().poolCelsBlock[2][4]);
  ClickAt(engine, 243.5f, 213);
  EXPECT_EQ(gl().GetcelsMap(2, 4), 1);
}

}  // namespace
}  // namespace bw
