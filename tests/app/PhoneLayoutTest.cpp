// The tall phone layout: on the logical screens of a 360 × 800 and a 390 × 844 CSS px phone
// (540 × 1200 and 540 × 1169), every control a press can reach is at least 44 CSS px on its
// shorter side, a grid slot at least 38, each lies on the screen and none overlaps another, in
// every state of the scenes a player meets; with the shop open every slot of the grid still takes
// a press. Everything is read through the drawing walk and the pointer's routing.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/Notice.h"
#include "app/Scenes.h"
#include "app/ScreenLayout.h"
#include "core/CelsBlock.h"
#include "engine/DrawList.h"
#include "engine/InputRouter.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "planner/PlannerUi.h"
#include "support/GameFixture.h"

namespace bw {
namespace {

using bw::testing::GameFixture;

struct Phone {
  const char* name;
  float cssWidth, cssHeight;
  float logicalHeight;  // as the page gives it: 540 × height / width
};

const Phone kPhones[] = {{"w360x800", 360, 800, 1200}, {"w390x844", 390, 844, 1169}};

struct Control {
  const GameObject* object;
  Rect rect;
  bool slot;
  std::size_t drawn;  // its place in the drawing walk
};

// Where two rectangles overlap; nothing when they only touch.
std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
  const float left = std::max(a.left(), b.left()), right = std::min(a.right(), b.right());
  const float top = std::max(a.top(), b.top()), bottom = std::min(a.bottom(), b.bottom());
  if (right - left <= 0.01f || bottom - top <= 0.01f) return std::nullopt;
  return Rect{(left + right) / 2, (top + bottom) / 2, right - left, bottom - top};
}

bool Within(const GameObject* inner, const GameObject* outer) {
  for (const GameObject* o = inner; o != nullptr; o = o->parent())
    if (o == outer) return true;
  return false;
}

std::string PathOf(const GameObject* o) {
  std::string path;
  for (; o != nullptr && o->parent() != nullptr; o = o->parent()) path = "/" + o->name() + path;
  return path;
}

class PhoneLayout : public GameFixture, public ::testing::WithParamInterface<Phone> {
 protected:
  PhoneLayout() { engine.SetScreenHeight(GetParam().logicalHeight); }
  float units = kScreenWidth / GetParam().cssWidth;  // logical units in a CSS px

  void StartScene(const char* scene, const std::optional<Item>& save = FreshSave()) {
    if (save) Storage().files()[SavePath()] = ItemCodec::Write(*save);
    app::RegisterScenes(engine, planner::WithPlanner({.forecastOnDemand = true}));
    engine.LoadScene(scene);
    engine.RunFrames(2);
  }

  // The controls a press reaches: every switched-on button, toggle or input field whose centre
  // the routing hands to it, so that one lying under an open panel is left out.
  std::vector<Control> Reachable() {
    GridLayout::RefreshUnder(engine.SceneRoot());
    items_ = DrawList(engine.SceneRoot());
    std::vector<Control> out;
    for (std::size_t k = 0; k < items_.size(); ++k) {
      const DrawItem& d = items_[k];
      const bool control = (d.kind == WidgetKind::Button && d.interactable) || d.kind == WidgetKind::Toggle ||
                           d.kind == WidgetKind::InputField;
      if (!control) continue;
      if (InputRouter::PressTargetAt(engine.SceneRoot(), d.rect.x, d.rect.y) != d.object) continue;
      out.push_back({d.object, d.rect, d.object->GetComponent<CelsBlock>() != nullptr, k});
    }
    return out;
  }

  void ExpectTouchable(const std::string& state) {
    const std::vector<Control> controls = Reachable();
    ASSERT_FALSE(controls.empty()) << state;
    const float height = engine.ScreenHeight();
    for (const Control& c : controls) {
      const std::string what = state + ": " + PathOf(c.object);
      const float shorter = std::min(c.rect.width, c.rect.height) / units;
      EXPECT_GE(shorter + 0.01f, c.slot ? 38.0f : 44.0f) << what << " is " << c.rect.width / units << " x "
                                                      << c.rect.height / units << " CSS px";
      EXPECT_GE(c.rect.left(), -0.01f) << what;
      EXPECT_LE(c.rect.right(), kScreenWidth + 0.01f) << what;
      EXPECT_GE(c.rect.top(), -0.01f) << what;
      EXPECT_LE(c.rect.bottom(), height + 0.01f) << what;
    }
    for (std::size_t a = 0; a < controls.size(); ++a)
      for (std::size_t b = a + 1; b < controls.size(); ++b) {
        if (Within(controls[a].object, controls[b].object) || Within(controls[b].object, controls[a].object)) continue;
        const std::optional<Rect> both = Overlap(controls[a].rect, controls[b].rect);
        EXPECT_FALSE(both && !Covered(controls[a], controls[b], *both))
            << state << ": " << PathOf(controls[a].object) << " overlaps " << PathOf(controls[b].object);
      }
  }

  // Whether, where two controls overlap, the lower one lies under a panel drawn between them
  // (a slot at the edge of an open panel, under that panel's corner control): a press there
  // goes to the upper one, as the player sees it.
  bool Covered(const Control& a, const Control& b, const Rect& where) const {
    const Control& lower = a.drawn < b.drawn ? a : b;
    const Control& upper = a.drawn < b.drawn ? b : a;
    for (std::size_t k = lower.drawn + 1; k < upper.drawn; ++k) {
      const DrawItem& d = items_[k];
      if (d.kind != WidgetKind::Image || Within(d.object, lower.object)) continue;
      if (static_cast<const Image*>(d.widget)->blocksPointer && d.rect.Contains(where.x, where.y)) return true;
    }
    return false;
  }
  std::vector<DrawItem> items_;

  Rect SlotRect(int i, int j) {
    return ScreenRect(gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->gameObject());
  }
};

// Every state of the game scene a player opens, each from a fresh start.
TEST_P(PhoneLayout, EveryControlOfTheGameSceneIsLargeEnoughOnScreenAndApart) {
  const struct {
    const char* state;
    std::function<void()> open;
    const char* shown;  // what the state shows
  } states[] = {
      {"the bare game", [] {}, "GameLogic/meters"},
      {"the fuel page", [this] { Tap("ShopLogic/tabs/fuel"); }, "ShopLogic/shop"},
      {"the heat page", [this] { Tap("ShopLogic/tabs/heat"); }, "ShopLogic/shop"},
      {"the exchangers page", [this] { Tap("ShopLogic/tabs/exchangers"); }, "ShopLogic/shop"},
      {"the battery page", [this] { Tap("ShopLogic/tabs/battery"); }, "ShopLogic/shop"},
      {"an item's info",
       [this] {
         Tap("ShopLogic/tabs/fuel");
         engine.Frame();
         shop().InfoCelsShop(1);
       }, "ShopLogic/info"},
      {"the upgrades", [this] { Tap("UpdateElite/open"); }, "UpdateElite/upgrades"},
      {"the battery page lowered",
       [this] {
         Tap("ShopLogic/tabs/battery");
         Tap("ShopLogic/shop/lower");
       }, "ShopLogic/shop/strip"},
      {"an upgrade row's info",
       [this] {
         Tap("UpdateElite/open");
         engine.Frame();
         const Rect row = ScreenRect(Find("UpdateElite/upgrades/row0"));
         engine.input().PointerDown(row.x - 150, row.y);
         engine.RunFrames(65);
         engine.input().PointerUp(row.x - 150, row.y);
       }, "UpdateElite/rowInfo"},
      {"the reset's question",
       [this] {
         Tap("Settings/open");
         Tap("Settings/settings/reset");
       }, "Confirm/shade"},
      {"the settings", [this] { Tap("Settings/open"); }, "Settings/settings"},
      {"the privacy page",
       [this] {
         Tap("Settings/open");
         Tap("Settings/settings/privacy");
       }, "Settings/privacyPage"},
      {"the planner", [this] { Tap("GameLogic/meters/planner"); }, "GameLogic/Planner/panel"},
      {"a notice",
       [this] {
         if (app::Notice* n = engine.SceneRoot().GetComponentInChildren<app::Notice>()) n->Show("saveFailing");
       }, "Notice/notice"},
  };
  for (const auto& s : states) {
    SCOPED_TRACE(s.state);
    StartScene("Game");
    s.open();
    engine.RunFrames(2);
    ASSERT_TRUE(Find(s.shown).activeInHierarchy()) << s.state;
    ExpectTouchable(s.state);
  }
}

TEST_P(PhoneLayout, TheGameOverPanelsControlsAreLargeEnough) {
  engine.settings().SetInt("GameOver", 1);
  StartScene("Game");
  engine.RunFrames(60);
  ASSERT_TRUE(gl().panelGameOver->activeInHierarchy());
  ExpectTouchable("the game-over panel");
}

TEST_P(PhoneLayout, TheConsentAndTheEntryScreensControlsAreLargeEnough) {
  StartScene("LoadAd", std::nullopt);
  ExpectTouchable("the consent question");
  StartScene("Home", std::nullopt);
  ExpectTouchable("the entry screen");
}

// The sheet of a cell page lies under the grid: a press at each slot's centre reaches the slot,
// and a click through the pointer's routing builds the item picked on the sheet.
TEST_P(PhoneLayout, WithTheShopOpenEverySlotTakesAPress) {
  StartScene("Game");
  Tap("ShopLogic/tabs/fuel");
  engine.RunFrames(2);
  ASSERT_TRUE(Find("ShopLogic/shop").activeInHierarchy());
  const Rect sheet = ScreenRect(Find("ShopLogic/shop"));
  for (int i = 0; i < GameLogic::kRows; ++i)
    for (int j = 0; j < GameLogic::kColumns; ++j) {
      const Rect r = SlotRect(i, j);
      EXPECT_EQ(InputRouter::PressTargetAt(engine.SceneRoot(), r.x, r.y),
                &gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->gameObject())
          << "slot " << i << "," << j;
      EXPECT_LE(r.bottom(), sheet.top() + 0.01f) << "slot " << i << "," << j;
    }
  ClickOn("ShopLogic/shop/items/item1");  // uranium
  const Rect corner = SlotRect(13, 8);
  engine.input().PointerDown(corner.x, corner.y);
  engine.input().PointerUp(corner.x, corner.y);
  engine.Frame();
  EXPECT_EQ(gl().celsMap[13][8], 1);
  EXPECT_TRUE(Find("ShopLogic/shop").activeSelf());
}

// Between the default and the phone's screens (an 18:9 phone is 540 × 1080) the sheet comes as
// soon as it fits under the grid: every slot takes a press with the fuel page open.
TEST_F(GameFixture, OnEveryScreenFromTheSheetsHeightTheOpenShopLeavesEverySlotFree) {
  for (const float height : {1020.0f, 1080.0f, 1125.0f, 1280.0f}) {
    SCOPED_TRACE(height);
    engine.SetScreenHeight(height);
    StartGame(FreshSave());
    Tap("ShopLogic/tabs/fuel");
    engine.RunFrames(2);
    GridLayout::RefreshUnder(engine.SceneRoot());
    for (int i = 0; i < GameLogic::kRows; ++i)
      for (int j = 0; j < GameLogic::kColumns; ++j) {
        const GameObject& slot = gl().poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->gameObject();
        const Rect r = ScreenRect(slot);
        EXPECT_EQ(InputRouter::PressTargetAt(engine.SceneRoot(), r.x, r.y), &slot) << "slot " << i << "," << j;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneLayout, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& phone) { return std::string(phone.param.name); });

// The layout's numbers: the default screen keeps the classic ones, a tall one reaches the phone's
// sizes, and the rows from the top (meters, grid) and from the bottom (run controls, tabs, the
// banner's 50) never meet at any height between.
TEST(ScreenLayout, TheRowsStayApartAtEveryHeight) {
  const app::ScreenLayout classic = app::ScreenLayout::For(960);
  EXPECT_EQ(classic.tall, 0);
  EXPECT_EQ(classic.CellWidth(), 54);
  EXPECT_EQ(classic.CellHeight(), 47);
  EXPECT_EQ(classic.ControlsY(), -162);
  EXPECT_FALSE(classic.CompactShop());
  for (float h = 960; h <= kMaxScreenHeight; h += 7) {
    const app::ScreenLayout l = app::ScreenLayout::For(h);
    const float gridBottom = l.GridTop() + app::ScreenLayout::kRows * l.CellHeight();
    const float stripTop = h + l.ControlsY() - l.ControlsHeight() / 2;
    const float stripBottom = h + l.ControlsY() + l.ControlsHeight() / 2;
    const float tabsTop = h + l.TabY() - (l.TabHeight() + 8) / 2;
    const float tabsBottom = h + l.TabY() + l.TabHeight() / 2;
    EXPECT_LE(l.MetersHeight(), l.GridTop()) << h;
    EXPECT_LE(gridBottom, stripTop + 0.01f) << h;
    EXPECT_LE(stripBottom, tabsTop + 0.01f) << h;
    EXPECT_LE(tabsBottom, h - l.BottomBand() + 0.01f) << h;
    if (l.CompactShop()) {
      EXPECT_LE(gridBottom, h + app::ScreenLayout::kSheetY - app::ScreenLayout::kSheetHeight / 2 + 0.01f) << h;
      EXPECT_LE(h + app::ScreenLayout::kSheetY + app::ScreenLayout::kSheetHeight / 2, h - 50 + 0.01f) << h;
    }
  }
}

// The logical screen's height from a screen's shape: 9:16 and wider stay 960, a tall phone
// grows it, and nothing goes past the cap or takes a bad size.
TEST(ScreenLayout, TheScreenHeightFollowsTheShape) {
  const struct {
    double w, h;
    float expected;
  } cases[] = {
      {540, 960, 960},  {1080, 1920, 960}, {1920, 1080, 960}, {360, 800, 1200}, {390, 844, 1169},
      {300, 1000, 1280}, {0, 800, 960},    {360, -1, 960},    {360, 1e300, 1280},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenHeightForAspect(c.w, c.h), c.expected) << c.w << " x " << c.h;
  Engine engine{Services::ForTests()};
  engine.SetScreenHeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(engine.ScreenHeight(), kDefaultScreenHeight);
  engine.SetScreenHeight(5000);
  EXPECT_EQ(engine.ScreenHeight(), kMaxScreenHeight);
  engine.SetScreenHeight(100);
  EXPECT_EQ(engine.ScreenHeight(), kDefaultScreenHeight);
}

}  // namespace
}  // namespace bw
