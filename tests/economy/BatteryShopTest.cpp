// The battery page: the five kinds, sell values, the multiplier, purchases and what they raise,
// and the button's mode with a price that grows with the level.
#include "economy/SizeButtonShopBatt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "support/GameFixture.h"

namespace bw::testing {
namespace {

// Levels are 32-bit and money and capacity 64-bit, so the two run out at different points and are
// tested separately.
constexpr std::int32_t kMaxLevel = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxMoney = std::numeric_limits<std::int64_t>::max();

class BatteryTest : public GameFixture {
 protected:
  // Opens the shop on the battery page. The frame after the tap lets the page settle before a test
  // reads its buttons.
  void Start(Item save) {
    StartGame(save);
    Tap("ShopLogic/tabs/battery");
    engine.Frame();
  }
  void StartWith(std::int64_t many) {
    Item save = FreshSave();
    save.many = many;
    Start(save);
  }
  SizeButtonShopBatt& Battery(int kind) {
    // The battery kinds 0 to 4 sit in shop slots 26 to 30, so kind 2 is slot 28. An empty slot
    // throws, which fails the test with a message instead of crashing on a null pointer.
    GameObject* o = shop().buttShop[static_cast<std::size_t>(26 + kind)];
    if (o == nullptr) throw std::runtime_error("no battery button " + std::to_string(kind));
    return *o->GetComponent<SizeButtonShopBatt>();
  }
  std::string Path(int kind, const char* part) {
    return "ShopLogic/shop/batteries/battery" + std::to_string(kind) + "/" + part;
  }
  // Taps step the multiplier through x1, x5, x10 and back to x1, so 2 taps from a fresh page give
  // x10 and 3 give x1 again.
  void Multiplier(int kind, int taps) {
    for (int k = 0; k < taps; ++k) Tap(Path(kind, "coef"));
  }
  void Buy(int kind) { Tap(Path(kind, "buy")); }
  // The five labels of one button, compared as a whole; the stream operator lets a failed
  // comparison print both sets.
  struct Texts {
    std::string coef, add, sell, energiAdd, level;
    friend bool operator==(const Texts&, const Texts&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Texts& t) {
      return os << t.coef << " | " << t.add << " | " << t.sell << " | " << t.energiAdd << " | " << t.level;
    }
  };
  Texts TextsOf(int kind) {
    return {TextAt(Path(kind, "coef")), TextAt(Path(kind, "buy")), TextAt(Path(kind, "sell")),
            TextAt(Path(kind, "capacity")), TextAt(Path(kind, "level"))};
  }
};

TEST_F(BatteryTest, PageHoldsTheFiveKindsWithTheirTablesAndSavedLevels) {
  Item save = FreshSave();
  save.lvlBater = {0, 2, 0, 0, 7};
  Start(save);
  constexpr std::array<std::int64_t, 5> price{1000, 160000, 25600000, 4100000000, 655000000000};
  constexpr std::array<std::int64_t, 5> capacity{100, 14000, 1960000, 274400000, 5378000000};
  for (int k = 0; k < 5; ++k) {
    const SizeButtonShopBatt& b = Battery(k);
    EXPECT_EQ(b.id, k);
    EXPECT_EQ(b.addPrise, price[static_cast<std::size_t>(k)]);
    EXPECT_EQ(b.energi, capacity[static_cast<std::size_t>(k)]);
    EXPECT_EQ(b.lvl, save.lvlBater[static_cast<std::size_t>(k)]);
    EXPECT_EQ(b.panIm->picture, "cell_" + std::to_string(26 + k));
  }
  EXPECT_EQ(TextsOf(0), (Texts{"x1", "1K", "0", "ch 100", "LvL 0"}));
  // At x1 the sell label is the price of one level, however many are owned: 655B at level 7, but 0
  // for the first kind, which has none.
  EXPECT_EQ(TextsOf(4), (Texts{"x1", "655B", "655B", "ch 5.38B", "LvL 7"}));
  // While this page is open, the slots outside 26 to 30 must be empty.
  for (int k = 0; k < 42; ++k) {
    if (k < 26 || k > 30) {
      EXPECT_EQ(shop().buttShop[static_cast<std::size_t>(k)], nullptr) << k;
    }
  }
}

TEST_F(BatteryTest, OpeningTheBatteryPageClearsTheItemPage) {
  StartWith(10);
  Tap("ShopLogic/tabs/fuel");
  engine.Frame();
  Tap("ShopLogic/tabs/battery");
  engine.Frame();
  EXPECT_TRUE(Find("ShopLogic/shop/items").children().empty());
  EXPECT_EQ(Find("ShopLogic/shop/batteries").children().size(), 5u);
}

struct SellCase {
  std::int32_t level;
  int taps;
  const char* coef;
  std::int64_t sellLevels;  // the sell value in levels of price
  friend std::ostream& operator<<(std::ostream& os, const SellCase& c) {
    return os << "level " << c.level << " " << c.coef;
  }
};

class SellTest : public BatteryTest, public ::testing::WithParamInterface<SellCase> {};

// The sell value covers the smaller of the multiplier and the level owned. Level 3 at x5 gives 3 ×
// 1000, and level 12 at x10 gives 10 × 1000.
TEST_P(SellTest, SellValueIsAtMostOnePurchaseAndNeverMoreThanTheLevelsOwned) {
  Item save = FreshSave();
  save.lvlBater[0] = GetParam().level;
  Start(save);
  Multiplier(0, GetParam().taps);
  EXPECT_EQ(TextAt(Path(0, "coef")), GetParam().coef);
  EXPECT_EQ(Battery(0).sellPrise, GetParam().sellLevels * 1000);
}

INSTANTIATE_TEST_SUITE_P(Levels, SellTest,
                         ::testing::Values(SellCase{0, 0, "x1", 0}, SellCase{3, 1, "x5", 3}, SellCase{3, 2, "x10", 3},
                                           SellCase{3, 3, "x1", 1}, SellCase{12, 2, "x10", 10}));

TEST_F(BatteryTest, MultiplierCycleRestoresTheTexts) {
  StartWith(10);
  const Texts first = TextsOf(1);
  Multiplier(1, 1);
  // Price and capacity scale with the multiplier, 5 × 160000 and 5 × 14000, while the sell value
  // stays 0 because no level is owned.
  EXPECT_EQ(TextsOf(1), (Texts{"x5", "800K", "0", "ch 70K", "LvL 0"}));
  Multiplier(1, 2);
  EXPECT_EQ(TextsOf(1), first);
}

// The boundary case: money equal to the price is enough. The purchase adds 100 to the starting
// capacity of 100 and is already in the save file when the tap returns.
TEST_F(BatteryTest, BuyingWithExactlyTheMoneyLeavesNothingAndRaisesTheCapacity) {
  StartWith(1000);
  Buy(0);
  EXPECT_EQ(gl().many, 0);
  EXPECT_EQ(gl().maxEnergy, 200);
  EXPECT_EQ(shop().GetLvlBater(0), 1);
  EXPECT_EQ(TextsOf(0), (Texts{"x1", "1K", "1K", "ch 100", "LvL 1"}));
  EXPECT_EQ(TextAt("GameLogic/meters/energy"), "0 / 200");
  const Item saved = SavedItem();
  EXPECT_EQ(saved.many, 0);
  EXPECT_EQ(saved.maxen, 200);
  EXPECT_EQ(saved.lvlBater[0], 1);
}

TEST_F(BatteryTest, TenLevelsOfTheFirstKindCost10000AndAdd1000) {
  StartWith(10000);
  Multiplier(0, 2);
  EXPECT_EQ(TextAt(Path(0, "buy")), "10K");
  EXPECT_EQ(TextAt(Path(0, "capacity")), "ch 1K");
  Buy(0);
  EXPECT_EQ(gl().many, 0);
  EXPECT_EQ(gl().maxEnergy, 1100);
  EXPECT_EQ(Battery(0).lvl, 10);
  EXPECT_EQ(Battery(0).addpriseizm, 10000) << "a battery level costs the same at every level";
}

TEST_F(BatteryTest, APurchaseTheMoneyDoesNotCoverChangesNothing) {
  // One short of the price of 1000. The write count is compared too, since a refused purchase must
  // not save.
  StartWith(999);
  const Texts before = TextsOf(0);
  const int writes = Storage().writeCount;
  Buy(0);
  EXPECT_EQ(gl().many, 999);
  EXPECT_EQ(gl().maxEnergy, 100);
  EXPECT_EQ(shop().GetLvlBater(0), 0);
  EXPECT_EQ(TextsOf(0), before);
  EXPECT_EQ(Storage().writeCount, writes);
}

TEST_F(BatteryTest, ReopeningShowsTheSavedLevelsAndMultiplierOne) {
  // Exactly five levels of the second kind: 5 × 160000.
  StartWith(800000);
  Multiplier(1, 1);
  Buy(1);
  ASSERT_EQ(gl().many, 0);

  // Reopening the page puts the multiplier back to 1, so the sell label reads 160K for one level,
  // not 800K for the five owned.
  Tap("ShopLogic/tabs/battery");
  engine.Frame();
  EXPECT_EQ(Battery(1).coef, 1);
  EXPECT_EQ(TextsOf(1), (Texts{"x1", "160K", "160K", "ch 14K", "LvL 5"}));

  // And in the next visit, from the save file.
  engine.LoadScene("Game");
  engine.Frame();
  Tap("ShopLogic/tabs/battery");
  engine.Frame();
  EXPECT_EQ(Battery(1).lvl, 5);
  EXPECT_EQ(gl().maxEnergy, 100 + 5 * 14000);
}

// A purchase adds to whatever the capacity is now. After the reset to 100 the second level gives
// 200, although two levels on top of the starting 100 would make 300.
TEST_F(BatteryTest, CapacitySetBackElsewhereIsNotRecomputedFromTheLevels) {
  StartWith(2000);
  Buy(0);
  gl().maxEnergy = 100;  // as a revival does
  Buy(0);
  EXPECT_EQ(shop().GetLvlBater(0), 2);
  EXPECT_EQ(gl().maxEnergy, 200);
}

TEST_F(BatteryTest, LevelsPastTheCounterAreRefused) {
  Item save = FreshSave();
  save.many = kMaxMoney;
  save.maxen = kMaxMoney - 10;
  // Five levels below the end of the counter: ten more do not fit, so the x10 purchase is refused
  // whole, with no money taken and no smaller number bought.
  save.lvlBater[4] = kMaxLevel - 5;
  Start(save);
  Multiplier(4, 2);
  Buy(4);
  EXPECT_EQ(Battery(4).lvl, kMaxLevel - 5);
  EXPECT_EQ(gl().many, kMaxMoney);

  // One tap takes x10 back to x1, and a single level fits. Its 5378000000 of capacity exceeds the
  // 10 left in the range, so the sum stops at the maximum instead of wrapping.
  Multiplier(4, 1);
  Buy(4);
  EXPECT_EQ(Battery(4).lvl, kMaxLevel - 4);
  EXPECT_EQ(gl().maxEnergy, kMaxMoney) << "the capacity stops at the end of its range";
}

// ---- the mode that sells levels of its own -----------------------------------------------------

class LevelButtonTest : public BatteryTest {
 protected:
  // Makes a button in the mode where celsBatter is false. The prefab call must come first, since
  // it supplies the component the callback then fills in; the frame afterwards lets the labels
  // take up those values.
  SizeButtonShopBatt& Make(std::int64_t price, std::int32_t level) {
    GameObject& o = engine.Instantiate(
        [this, price, level](GameObject& copy) {
          shop().baterShopPrefab(copy);
          SizeButtonShopBatt& b = *copy.GetComponent<SizeButtonShopBatt>();
          b.celsBatter = false;
          b.addPrise = price;
          b.lvl = level;
          b.energi = 50;
        },
        Find("ShopLogic/shop"), "levels");
    engine.Frame();
    return *o.GetComponent<SizeButtonShopBatt>();
  }
};

TEST_F(LevelButtonTest, PriceGrowsWithTheLevelAndNoCapacityIsAdded) {
  StartWith(5000);
  SizeButtonShopBatt& b = Make(1000, 3);
  // In this mode the price is the base price times the level, halved: 1000 × 3 / 2 = 1500, then
  // 1000 × 4 / 2 = 2000 after the purchase.
  EXPECT_EQ(TextAt("ShopLogic/shop/levels/buy"), "1.5K");
  b.AddButer();
  EXPECT_EQ(b.lvl, 4);
  EXPECT_EQ(gl().many, 3500);
  EXPECT_EQ(TextAt("ShopLogic/shop/levels/buy"), "2K");
  EXPECT_EQ(TextAt("ShopLogic/shop/levels/level"), "LvL 4");
  EXPECT_EQ(gl().maxEnergy, 100);
  // The level lives in the button alone; the shop's saved battery levels stay untouched.
  EXPECT_EQ(shop().lvlBater, (std::array<std::int32_t, 5>{}));
}

TEST_F(LevelButtonTest, HugeLevelsStopAtTheEndOfTheRange) {
  StartWith(kMaxMoney);
  SizeButtonShopBatt& b = Make(655000000000, kMaxLevel - 1);
  // The product of price and level stops at the 64-bit maximum before it is halved, which is why
  // the price settles at half the maximum.
  EXPECT_EQ(b.addpriseizm, kMaxMoney / 2);
  b.TapButt();
  EXPECT_EQ(b.addpriseizm, kMaxMoney / 2);
  // The money covers this price, so the refusal can come only from the level counter, which has
  // room for one more level and not for five.
  b.AddButer();
  EXPECT_EQ(b.lvl, kMaxLevel - 1) << "five more levels do not fit";
}

}  // namespace
}  // namespace bw::testing
