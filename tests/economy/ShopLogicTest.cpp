// The cell shop: its pages, the affordability of its buttons, selection, the press-and-hold and
// the info panel.
#include "economy/ShopLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "economy/ShopCels.h"
#include "engine/widgets/Image.h"
#include "localisation/LocalizedText.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

// Both ends are included, so Range(16, 25) gives ten ids, and a first above last gives an empty
// list.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int k = first; k <= last; ++k) ids.push_back(k);
  return ids;
}

// Fixture for the shop tests. Each test starts a game from a fresh save. The helpers look at the
// shop from two sides: the buttShop table, indexed by item id, and the children of the items
// panel.
class ShopTest : public GameFixture {
 protected:
  // The key an info text shows the text of, in the player's language.
  const std::string& KeyAt(std::string_view path) { return Get<LocalizedText>(path).Key(); }
  void SetUp() override { StartGame(FreshSave()); }

  // The frame after the tap matters: the engine removes destroyed objects at the end of a frame,
  // so counts of children or listeners taken before it could still include the previous page's
  // buttons.
  void OpenTab(const std::string& tab) {
    Tap("ShopLogic/tabs/" + tab);
    engine.Frame();
  }
  // An empty slot throws with the item's id, so a missing button fails the test with a readable
  // message rather than through a null pointer. The index itself isn't checked; k must be from 0
  // to 41.
  ShopCels& ItemAt(int k) {
    GameObject* o = shop().buttShop[static_cast<std::size_t>(k)];
    if (o == nullptr) throw std::runtime_error("no button for item " + std::to_string(k));
    return *o->GetComponent<ShopCels>();
  }
  Button& ButtonOf(int k) { return *ItemAt(k).gameObject().GetComponent<Button>(); }
  // Walks the 42 slots in id order, so the result is ascending whatever order the buttons were
  // made in. Lists compared with it must be ascending too.
  std::vector<int> ListedIds() {
    std::vector<int> ids;
    for (int k = 0; k < 42; ++k)
      if (shop().buttShop[static_cast<std::size_t>(k)]) ids.push_back(k);
    return ids;
  }
  // Counted from the scene and not from buttShop, so a button whose slot was emptied but whose
  // object stayed on the panel shows up as a difference.
  std::size_t ButtonsOnPanel() { return Find("ShopLogic/shop/items").children().size(); }
  bool InfoShown() { return Find("ShopLogic/info").activeSelf(); }
};

// ---- pages -----------------------------------------------------------------------------------

struct PageCase {
  const char* tab;  // the tab that opens it, or nullptr for a page no tab opens
  int t;
  std::vector<int> ids;  // after the exchangers' page was shown
  friend std::ostream& operator<<(std::ostream& os, const PageCase& c) { return os << "page " << c.t; }
};

class PageTest : public ShopTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, ShowsItsItemsInOrderAndClearsThePageBefore) {
  OpenTab("exchangers");
  // Opening the exchangers has already paused the game; clearing the flag here makes the page
  // under test set it again by itself.
  gl().pause = false;
  if (GetParam().tab)
    Tap(std::string("ShopLogic/tabs/") + GetParam().tab);
  else
    shop().AddCelsShop(GetParam().t);
  engine.Frame();

  EXPECT_TRUE(gl().pause);
  EXPECT_EQ(ListedIds(), GetParam().ids);
  EXPECT_EQ(ButtonsOnPanel(), GetParam().ids.size()) << "buttons left on the panel that no entry lists";
  for (int k : GetParam().ids) {
    const ShopCels& item = ItemAt(k);
    EXPECT_EQ(item.id, k);
    EXPECT_EQ(item.prise, shop().Prise(k));
    EXPECT_EQ(item.sp, "cell_" + std::to_string(k));
  }
}

// The reserved page adds its single item 31 to what is already listed, so after the exchangers
// nine ids remain: 31, then 34 to 41.
std::vector<int> ReservedOverExchangers() {
  std::vector<int> ids{31};
  for (int k : Range(34, 41)) ids.push_back(k);
  return ids;
}

// The exchangers' page is opened over itself and must still list its eight items once. Pages 4 and
// -1 hold no items, yet they clear the page before and pause the game like the others.
INSTANTIATE_TEST_SUITE_P(Pages, PageTest,
                         ::testing::Values(PageCase{"fuel", 0, Range(0, 15)}, PageCase{"heat", 1, Range(16, 25)},
                                           PageCase{"reserved", 2, ReservedOverExchangers()},
                                           PageCase{"exchangers", 3, Range(34, 41)}, PageCase{nullptr, 4, {}},
                                           PageCase{nullptr, -1, {}}));

TEST_F(ShopTest, FuelPageStartsWithTheDemolishTool) {
  OpenTab("fuel");
  ASSERT_EQ(ListedIds().size(), 16u);
  EXPECT_EQ(ItemAt(0).prise, 0);
  EXPECT_EQ(ItemAt(0).coinText->text(), "0");
  EXPECT_EQ(ItemAt(0).panIm->picture, "cell_0");
  EXPECT_EQ(ItemAt(4).coinText->text(), "6K");
  EXPECT_EQ(ItemAt(15).coinText->text(), "18.98T");
}

TEST_F(ShopTest, ReservedPageAddsToThePageBeforeButOnlyOnce) {
  OpenTab("heat");
  OpenTab("reserved");
  OpenTab("reserved");
  std::vector<int> expected = Range(16, 25);
  // Range(16, 25) has ten entries, so begin() + 10 is its end and 31 goes last, which keeps the
  // list ascending. The second tap on the reserved tab must not add another 31.
  expected.insert(expected.begin() + 10, 31);
  EXPECT_EQ(ListedIds(), expected);
  EXPECT_EQ(ButtonsOnPanel(), 11u);

  // A page that clears also removes the item the reserved page added: the eleven buttons give way
  // to the sixteen of the fuel page.
  OpenTab("fuel");
  EXPECT_EQ(ButtonsOnPanel(), 16u);
}

TEST_F(ShopTest, EveryShopPagePausesAndClosingResumes) {
  for (const char* tab : {"fuel", "heat", "reserved", "exchangers", "battery"}) {
    // Reset for each tab, as otherwise the pause set by the first one would satisfy the check for
    // the rest.
    gl().pause = false;
    Tap(std::string("ShopLogic/tabs/") + tab);
    EXPECT_TRUE(gl().pause) << tab;
    EXPECT_TRUE(Find("ShopLogic/shop").activeSelf()) << tab;
  }
  Tap("ShopLogic/shop/close");
  EXPECT_FALSE(gl().pause);
  EXPECT_FALSE(Find("ShopLogic/shop").activeSelf());
}

TEST_F(ShopTest, ButtonsThatAreGoneNoLongerListenForPrices) {
  OpenTab("fuel");
  // One listener for each button on the page: 16 for fuel, then 10 for heat and not 26, as the
  // buttons that went must have unsubscribed.
  EXPECT_EQ(gl().OnCheckPriseMany.Count(), 16u);
  OpenTab("heat");
  EXPECT_EQ(gl().OnCheckPriseMany.Count(), 10u);
  OpenTab("battery");
  EXPECT_EQ(gl().OnCheckPriseMany.Count(), 0u);
  // Nothing is expected after this call; it has to run through with no listener left.
  gl().ShopPriseMany();
}

// ---- affordability and selection -------------------------------------------------------------

struct AffordCase {
  std::int64_t many;
  int id;
  bool enabled;
  friend std::ostream& operator<<(std::ostream& os, const AffordCase& c) {
    return os << "money " << c.many << ", item " << c.id;
  }
};

class AffordTest : public ShopTest, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(AffordTest, EnabledWhenTheMoneyCoversThePriceOrForTheFirstFuelCell) {
  // The money is set before the page opens because the buttons test their price when the page is
  // shown, and changing the field alone doesn't make them test again.
  gl().many = GetParam().many;
  OpenTab("fuel");
  EXPECT_EQ(ButtonOf(GetParam().id).interactable, GetParam().enabled);
}

// 25 and 24 sit on either side of item 2's price of 25. Item 1 stays enabled even in debt, while
// item 0, whose price is 0, is off as soon as the money is negative. The lowest 64-bit amount must
// behave like any other debt.
INSTANTIATE_TEST_SUITE_P(Money, AffordTest,
                         ::testing::Values(AffordCase{9, 1, true}, AffordCase{9, 2, false}, AffordCase{9, 0, true},
                                           AffordCase{-5, 0, false}, AffordCase{-5, 1, true}, AffordCase{25, 2, true},
                                           AffordCase{24, 2, false}, AffordCase{0, 0, true},
                                           AffordCase{std::numeric_limits<std::int64_t>::min(), 0, false},
                                           AffordCase{std::numeric_limits<std::int64_t>::min(), 1, true}));

TEST_F(ShopTest, TapSelectsTheItemAndEveryButtonTestsItsPriceAgain) {
  gl().many = 100;
  OpenTab("fuel");
  ASSERT_TRUE(ButtonOf(3).interactable);
  gl().many = 20;
  EXPECT_TRUE(ButtonOf(3).interactable) << "nothing has re-tested yet";

  // The tap makes the whole page test again with 20: items 2 and 3, at 25 and 60, go off, while
  // item 0 at price 0 stays on.
  ButtonOf(1).Tap();
  EXPECT_EQ(gl().idCelsShop, 1);
  EXPECT_FALSE(ButtonOf(2).interactable);
  EXPECT_FALSE(ButtonOf(3).interactable);
  EXPECT_TRUE(ButtonOf(0).interactable);
  EXPECT_EQ(gl().many, 20) << "selecting charges nothing";
}

TEST_F(ShopTest, APurchaseOnTheGridGreysOutWhatIsNoLongerAffordable) {
  gl().many = 70;
  OpenTab("fuel");
  ButtonOf(3).Tap();
  // Item 2 must be on before the purchase, or finding it off afterwards would prove nothing.
  ASSERT_TRUE(ButtonOf(2).interactable);

  // Tapping the grid cell places the selected item and charges for it: 70 less 60 leaves 10, which
  // no longer covers item 2 at 25.
  gl().poolCelsBlock[0][0]->gameObject().GetComponent<Button>()->Tap();
  EXPECT_EQ(gl().many, 10);
  EXPECT_EQ(gl().celsMap[0][0], 3);
  EXPECT_FALSE(ButtonOf(3).interactable);
  EXPECT_FALSE(ButtonOf(2).interactable);
  EXPECT_TRUE(ButtonOf(1).interactable);
}

// ---- press-and-hold --------------------------------------------------------------------------

TEST_F(ShopTest, HoldingOpensTheInfoPanelOnThe61stFrame) {
  // Enough for item 4, which costs 6K, so the hold is tried on a button that is enabled.
  gl().many = 100000;
  OpenTab("fuel");
  ButtonOf(4).PointerDown();
  engine.RunFrames(60);
  EXPECT_FALSE(InfoShown());
  engine.Frame();
  ASSERT_TRUE(InfoShown());
  EXPECT_EQ(KeyAt("ShopLogic/info/name"), "Plutonium");

  // Every further held frame opens it again.
  Tap("ShopLogic/info/close");
  engine.Frame();
  EXPECT_TRUE(InfoShown());
}

TEST_F(ShopTest, ReleasingRestartsTheCount) {
  gl().many = 100000;
  OpenTab("fuel");
  ButtonOf(4).PointerDown();
  engine.RunFrames(40);
  ButtonOf(4).PointerUp();
  // 40 held and 40 released frames make 80, well past the 61 that open the panel, so a count that
  // ran on after the release would show here.
  engine.RunFrames(40);
  EXPECT_FALSE(InfoShown());
  EXPECT_EQ(shop().prisetime, 0);

  // Another item needs its own full 61 frames, and the name must be that of the item now held, not
  // the one released earlier.
  ButtonOf(2).PointerDown();
  engine.RunFrames(60);
  EXPECT_FALSE(InfoShown());
  engine.Frame();
  EXPECT_TRUE(InfoShown());
  EXPECT_EQ(KeyAt("ShopLogic/info/name"), "uran");
}

// ---- info panel ------------------------------------------------------------------------------

struct InfoCase {
  int id;
  const char* values;
  const char* description;
  const char* label;
  const char* name;
  friend std::ostream& operator<<(std::ostream& os, const InfoCase& c) { return os << "item " << c.id; }
};

class InfoTest : public ShopTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InfoTest, ShowsTheLinesOfItsCategory) {
  const InfoCase& c = GetParam();
  // onDown looks up the item's values and InfoCelsShop then shows them, so the order matters.
  // Calling both directly skips the wait of a real hold.
  shop().onDown(c.id);
  shop().InfoCelsShop(c.id);
  EXPECT_TRUE(InfoShown());
  EXPECT_EQ(TextAt("ShopLogic/info/values"), c.values);
  EXPECT_EQ(KeyAt("ShopLogic/info/description"), c.description);
  EXPECT_EQ(KeyAt("ShopLogic/info/label"), c.label);
  EXPECT_EQ(KeyAt("ShopLogic/info/name"), c.name);
  EXPECT_EQ(Get<Image>("ShopLogic/info/picture").picture, "cell_" + std::to_string(c.id));
}

// The category decides how many values appear: five lines for items 1 and 5, three for 16, 21 and
// 25, two for 34 and 41. Items 34 and 41 share a label but have different description keys.
INSTANTIATE_TEST_SUITE_P(
    Categories, InfoTest,
    ::testing::Values(InfoCase{1, "10\n1\n1\n1\n15", "st1info", "st1", "uran"},
                      InfoCase{5, "13.2K\n2\n600\n1.2K\n60", "st1info", "st1", "Plutonium"},
                      InfoCase{16, "50\n4\n40", "teplinfo", "tep1", "Vent1"},
                      InfoCase{21, "160\n16\n320", "rasplinfo", "rasp1", "rasp11"},
                      InfoCase{25, "256B\n506M\n10.12B", "rasplinfo", "rasp1", "rasp5"},
                      InfoCase{34, "160\n16", "teploendinfo1", "otvod1", "heat1"},
                      InfoCase{41, "1.28B\n6.7M", "teploendinfo", "otvod1", "heat4"}));

// For item 0 the first value becomes 0, while the other four keep what the last lookup left: zeros
// in a new game, or 1, 150, 150 and 60 after item 4.
TEST_F(ShopTest, DemolishToolShowsTheFuelLayoutWithTheValuesLookedUpBefore) {
  shop().onDown(0);
  shop().InfoCelsShop(0);
  EXPECT_EQ(TextAt("ShopLogic/info/values"), "0\n0\n0\n0\n0");
  EXPECT_EQ(KeyAt("ShopLogic/info/label"), "st1");
  EXPECT_EQ(KeyAt("ShopLogic/info/name"), "");

  shop().onDown(4);
  shop().InfoCelsShop(4);
  shop().onDown(0);
  shop().InfoCelsShop(0);
  EXPECT_EQ(TextAt("ShopLogic/info/values"), "0\n1\n150\n150\n60");
}

TEST_F(ShopTest, IdsWithoutACategoryLeaveTheTextsAsTheyWere) {
  // Item 21 fills the texts first, so the loop can tell texts left alone from texts that were
  // never set. The name is the exception: it is emptied for these ids.
  shop().onDown(21);
  shop().InfoCelsShop(21);
  for (int id : {26, 30, 31, 33, 42}) {
    shop().onDown(id);
    shop().InfoCelsShop(id);
    EXPECT_EQ(TextAt("ShopLogic/info/values"), "160\n16\n320") << id;
    EXPECT_EQ(KeyAt("ShopLogic/info/description"), "rasplinfo") << id;
    EXPECT_EQ(KeyAt("ShopLogic/info/label"), "rasp1") << id;
    EXPECT_EQ(KeyAt("ShopLogic/info/name"), "") << id;
  }
  // Relies on the order of the loop: 33 comes just before 42, so its picture is the one that
  // stays.
  EXPECT_EQ(Get<Image>("ShopLogic/info/picture").picture, "cell_33") << "42 has no picture";
}

}  // namespace
}  // namespace bw::testing
