// How the shop, the battery page and the upgrade panel show themselves, through the pointer's
// routing: the selected item's mark and the demolish tool's warning face, the tabs' captions, each
// row's name, effect and currency, greyed rows that still do what a press always did, the info a
// held row opens, and the lowered shop that lets every grid row be reached.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/ShopCels.h"
#include "engine/widgets/Image.h"
#include "localisation/LoadLocalizahen.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

constexpr float kSlotColumn4X = 243.5f;             // the README's column 4
constexpr float kRow13Y = 96 + 13 * 47 + 47 / 2.0f;  // the grid's last row

class ShopLookTest : public GameFixture {
 protected:
  void Start(std::int64_t money, std::int64_t atoms, std::array<std::int32_t, 5> levels = {1, 0, 10, 0, 0},
             const char* language = "en_US") {
    bw::Item save = FreshSave();
    save.many = money;
    save.atom = atoms;
    save.lvlUpdateElite = levels;
    StartGame(save);
    LoadLocalizahen::loadLocalizahen->SetCurrentLanguage(language);
    engine.Frame();
  }
  void Open(const char* tab) {
    ClickOn(tab);
    engine.Frame();  // the new buttons' first frame
  }
  std::string ItemAt(int id) { return "ShopLogic/shop/items/item" + std::to_string(id); }
  std::string Upgrade(int row) { return "UpdateElite/upgrades/row" + std::to_string(row); }
  std::string Battery(int kind) { return "ShopLogic/shop/batteries/battery" + std::to_string(kind); }
  bool Marked(const std::string& item) { return Find(item + "/selected").activeSelf(); }
  // The ids of the items on the page shown, in their order.
  std::vector<int> ItemsShown() {
    std::vector<int> ids;
    for (const auto& child : Find("ShopLogic/shop/items").children())
      if (const ShopCels* item = child->GetComponent<ShopCels>(); item && !child->IsDestroyed())
        ids.push_back(item->id);
    return ids;
  }
  bool Greyed(const std::string& row) { return !(Get<Image>(row).color == Color{}); }
  // A press that stays down for `frames` frames on the object's middle, then lets go.
  void Hold(const std::string& path, int frames) {
    const Rect r = ScreenRect(Find(path));
    engine.input().PointerDown(r.x, r.y);
    for (int k = 0; k < frames; ++k) engine.Frame();
  }
  void Release(const std::string& path) {
    const Rect r = ScreenRect(Find(path));
    engine.input().PointerUp(r.x, r.y);
    engine.Frame();
  }
};

// Wherever the selection comes from, exactly the selected item wears the mark.
TEST_F(ShopLookTest, TheSelectionMarkFollowsTheSelectedItem) {
  Start(1000, 1);
  Open("ShopLogic/tabs/fuel");
  EXPECT_EQ(Get<Image>(ItemAt(0)).picture, "panel_row_demolish");  // the tool the scene starts with warns
  EXPECT_EQ(Get<Image>(ItemAt(1)).picture, "panel_row");

  struct Case {
    const char* what;
    const char* tab;  // opened first, when set
    int tap;          // the item tapped, or -1 for the first one on the page
    int marked;       // the item that must wear the mark, or -1 for the tapped one
  };
  const Case cases[] = {
      {"at the start: the demolish tool", nullptr, -2, 0},
      {"a fuel item", nullptr, 1, 1},
      {"the demolish tool again", nullptr, 0, 0},
      {"another fuel item", nullptr, 2, 2},
      {"after a page change, an item of the new page", "ShopLogic/tabs/heat", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tab) Open(c.tab);
    int selected = c.marked;
    if (c.tap != -2) {
      const int tap = c.tap >= 0 ? c.tap : ItemsShown().front();
      ClickOn(ItemAt(tap));
      if (selected < 0) selected = tap;
    }
    EXPECT_EQ(gl().idCelsShop, selected);
    for (int id : ItemsShown()) EXPECT_EQ(Marked(ItemAt(id)), id == selected) << "item " << id;
  }
  // Back on the fuel page, no fuel item is marked: the selection is on the heat page.
  const int heatItem = gl().idCelsShop;
  Open("ShopLogic/tabs/fuel");
  for (int id : ItemsShown()) EXPECT_FALSE(Marked(ItemAt(id))) << "item " << id;
  // A selection from outside the shop (a script's call) moves the mark too.
  ShopCels::Select(gl(), 1);
  engine.Frame();
  EXPECT_TRUE(Marked(ItemAt(1)));
  EXPECT_NE(heatItem, 1);
}

TEST_F(ShopLookTest, TabsAreCaptionedInThePlayersLanguage) {
  const struct {
    const char* tab;
    const char* english;
    const char* russian;
  } tabs[] = {
      {"ShopLogic/tabs/fuel", "Fuel", "Топливо"},
      {"ShopLogic/tabs/heat", "Heat", "Тепло"},
      {"ShopLogic/tabs/reserved", "Reserved", "Резерв"},
      {"ShopLogic/tabs/exchangers", "Exchangers", "Обменники"},
      {"ShopLogic/tabs/battery", "Batteries", "Батареи"},
      {"UpdateElite/open", "Upgrades", "Улучшения"},
  };
  Start(10, 1);
  for (const auto& t : tabs) EXPECT_EQ(TextAt(std::string(t.tab) + "/caption"), t.english);
  LoadLocalizahen::loadLocalizahen->SetCurrentLanguage("ru_RU");
  engine.Frame();
  for (const auto& t : tabs) EXPECT_EQ(TextAt(std::string(t.tab) + "/caption"), t.russian);
}

// Each row says what it is and what its next purchase brings, now → next, at the multiplier
// chosen; the rule's own texts stay as the detail line.
TEST_F(ShopLookTest, RowsNameThemselvesAndTheEffectOfTheNextPurchase) {
  struct Case {
    const char* language;
    bool upgrade;
    int row, multiplierTaps;
    const char* name;
    const char* effect;
    const char* detail;  // the level text the rule writes
  };
  // Numbers follow the machine's number format (the test services' one), not the language.
  const Case cases[] = {
      {"en_US", true, 0, 0, "Temperature limit", "Limit 1.1K → 2.2K heat", "t 1.1K"},
      {"en_US", true, 0, 1, "Temperature limit", "Limit 1.1K → 6.6K heat", "t 1.1K"},
      {"en_US", true, 1, 2, "Revival charges", "Charges 2 → 12", "hp 2"},
      {"en_US", true, 2, 0, "Atom cell chance", "Chance level 10 → 11", "10 %"},
      {"en_US", true, 3, 0, "Auto-sale", "Auto-sale 4 → 5 energy a tick", "ch 4"},
      {"en_US", true, 4, 0, "Coming soon", "No effect yet", "ch 0"},
      {"ru_RU", true, 0, 0, "Предел температуры", "Предел 1.1K → 2.2K тепла", "t 1.1K"},
      {"ru_RU", true, 3, 1, "Автопродажа", "Автопродажа 4 → 9 энергии за такт", "ch 4"},
      {"en_US", false, 0, 0, "Battery I", "Store 100 → 200 energy", "LvL 0"},
      {"en_US", false, 1, 2, "Battery II", "Store 100 → 140.1K energy", "LvL 0"},
      {"ru_RU", false, 0, 1, "Батарея I", "Запас энергии 100 → 600", "LvL 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.name + " after " + std::to_string(c.multiplierTaps) + " taps");
    Start(10, 1, {1, 2, 10, 4, 0}, c.language);
    Open(c.upgrade ? "UpdateElite/open" : "ShopLogic/tabs/battery");
    const std::string row = c.upgrade ? Upgrade(c.row) : Battery(c.row);
    for (int k = 0; k < c.multiplierTaps; ++k) ClickOn(row + "/coef");
    EXPECT_EQ(TextAt(row + "/name"), c.name);
    EXPECT_EQ(TextAt(row + "/effect"), c.effect);
    EXPECT_EQ(TextAt(row + "/level"), c.detail);
  }
}

TEST_F(ShopLookTest, EveryPriceShowsItsCurrency) {
  Start(10, 1);
  Open("ShopLogic/tabs/fuel");
  for (int id : ItemsShown()) EXPECT_EQ(Get<Image>(ItemAt(id) + "/currency").picture, "icon_money");
  Open("ShopLogic/tabs/battery");
  for (int kind = 0; kind < 5; ++kind) {
    EXPECT_EQ(Get<Image>(Battery(kind) + "/buy/currency").picture, "icon_money");
    EXPECT_EQ(Get<Image>(Battery(kind) + "/sellCurrency").picture, "icon_money");
  }
  ClickOn("ShopLogic/shop/close");
  Open("UpdateElite/open");
  for (int row = 0; row < 5; ++row) EXPECT_EQ(Get<Image>(Upgrade(row) + "/buy/currency").picture, "icon_atoms");
}

// A row the player cannot pay is greyed; a press on it still does what it always did (nothing),
// and one that can be paid buys as always and greys the row once the purse is empty.
TEST_F(ShopLookTest, RowsThePlayerCannotPayAreGreyedAndStillTakePresses) {
  Start(1000, 39);
  Open("UpdateElite/open");
  EXPECT_TRUE(Greyed(Upgrade(0)));  // 40 atoms a press
  EXPECT_FALSE(Greyed(Upgrade(3)));  // 10 atoms
  EXPECT_FALSE(Greyed(Upgrade(4)));  // free
  ClickOn(Upgrade(0) + "/buy");
  EXPECT_EQ(ue().lvlupdate[0], 1);
  EXPECT_EQ(gl().atommany, 39);
  for (int k = 0; k < 3; ++k) ClickOn(Upgrade(3) + "/buy");
  EXPECT_EQ(ue().lvlupdate[3], 3);
  EXPECT_EQ(gl().atommany, 9);
  EXPECT_TRUE(Greyed(Upgrade(3)));
  ClickOn(Upgrade(3) + "/buy");  // greyed: still ignored, as the rule says
  EXPECT_EQ(ue().lvlupdate[3], 3);
  ClickOn(Upgrade(3) + "/coef");  // the multiplier still switches on a greyed row
  EXPECT_EQ(TextAt(Upgrade(3) + "/coef"), "x5");
  ClickOn("UpdateElite/upgrades/close");

  Open("ShopLogic/tabs/battery");
  EXPECT_FALSE(Greyed(Battery(0)));  // 1000 money
  EXPECT_TRUE(Greyed(Battery(1)));
  ClickOn(Battery(1) + "/buy");
  EXPECT_EQ(shop().GetLvlBater(1), 0);
  ClickOn(Battery(0) + "/buy");
  EXPECT_EQ(shop().GetLvlBater(0), 1);
  EXPECT_EQ(gl().many, 0);
  EXPECT_EQ(gl().maxEnergy, 200);
  EXPECT_TRUE(Greyed(Battery(0)));
}

// Held on its face for the shop's 61 frames, a row opens its info panel; a shorter press does not.
TEST_F(ShopLookTest, AHeldRowOpensItsInfoOnTheShopsTiming) {
  struct Case {
    const char* tab;
    std::string row;
    const char* info;
    const char* name;
    const char* level;
    const char* price;
    const char* currency;
  };
  const Case cases[] = {
      {"UpdateElite/open", Upgrade(3), "UpdateElite/rowInfo", "Auto-sale", "Level 0 → 1", "Price 10", "icon_atoms"},
      {"ShopLogic/tabs/battery", Battery(2), "ShopLogic/rowInfo", "Battery III", "Level 0 → 1", "Price 25.6M",
       "icon_money"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Start(10, 1);
    Open(c.tab);
    const std::string face = c.row + "/picture";
    Hold(face, 30);
    Release(face);
    EXPECT_FALSE(Find(c.info).activeSelf()) << "a short press";
    Hold(face, ShopLogic::kHoldFrames - 1);
    EXPECT_FALSE(Find(c.info).activeSelf());
    engine.Frame();
    ASSERT_TRUE(Find(c.info).activeSelf());
    Release(face);
    EXPECT_TRUE(Find(c.info).activeSelf()) << "stays open after the release";
    EXPECT_EQ(TextAt(std::string(c.info) + "/name"), c.name);
    EXPECT_EQ(TextAt(std::string(c.info) + "/level"), c.level);
    EXPECT_EQ(TextAt(std::string(c.info) + "/price"), c.price);
    EXPECT_EQ(Get<Image>(std::string(c.info) + "/currency").picture, c.currency);
    EXPECT_FALSE(TextAt(std::string(c.info) + "/about").empty());
    ClickOn(std::string(c.info) + "/close");
    EXPECT_FALSE(Find(c.info).activeSelf());
  }
}

// The battery page rebuilt under an open battery info (its tab tapped again) or replaced by an
// item page takes the panel with its rows: it never shows a row that is gone.
TEST_F(ShopLookTest, ABatteryInfoGoesWithItsPage) {
  Start(10, 1);
  for (const char* next : {"ShopLogic/tabs/battery", "ShopLogic/tabs/fuel"}) {
    SCOPED_TRACE(next);
    Open("ShopLogic/tabs/battery");
    Hold(Battery(1) + "/picture", ShopLogic::kHoldFrames);
    Release(Battery(1) + "/picture");
    ASSERT_TRUE(Find("ShopLogic/rowInfo").activeSelf());
    Open(next);
    engine.RunFrames(3);
    EXPECT_FALSE(Find("ShopLogic/rowInfo").activeSelf());
  }
}

// Lowered, the shop leaves the whole grid to taps while it stays open and the reactor paused;
// raised again, its items are where they were.
TEST_F(ShopLookTest, TheLoweredShopReachesTheLastGridRow) {
  Start(100, 1);
  Open("ShopLogic/tabs/fuel");
  ClickOn(ItemAt(1));
  const Rect uranium = ScreenRect(Find(ItemAt(1)));
  auto tapRow13 = [this] {
    engine.input().PointerDown(kSlotColumn4X, kRow13Y);
    engine.input().PointerUp(kSlotColumn4X, kRow13Y);
    engine.Frame();
  };
  tapRow13();
  EXPECT_EQ(gl().celsMap[13][4], 0) << "the raised shop covers row 13";

  ClickOn("ShopLogic/shop/lower");
  EXPECT_EQ(TextAt("ShopLogic/shop/lower/caption"), "Show shop");
  tapRow13();
  EXPECT_EQ(gl().celsMap[13][4], 1);
  EXPECT_EQ(gl().many, 90);
  EXPECT_TRUE(gl().pause) << "the shop is still open";
  EXPECT_TRUE(Find("ShopLogic/shop").activeSelf());

  // Raised by its control, by a tap on the strip, or by a tab: the items are back in place.
  const char* raisers[] = {"ShopLogic/shop/lower", "ShopLogic/shop/strip", "ShopLogic/tabs/fuel"};
  for (const char* raiser : raisers) {
    SCOPED_TRACE(raiser);
    if (raiser != raisers[0]) ClickOn("ShopLogic/shop/lower");
    if (raiser == raisers[1]) {
      // The strip's empty left part, clear of the controls on it.
      const Rect strip = ScreenRect(Find(raiser));
      engine.input().PointerDown(strip.left() + 40, strip.y);
      engine.input().PointerUp(strip.left() + 40, strip.y);
      engine.Frame();
    } else {
      Open(raiser);
    }
    const Rect back = ScreenRect(Find(ItemAt(1)));
    EXPECT_EQ(back.x, uranium.x);
    EXPECT_EQ(back.y, uranium.y);
    EXPECT_EQ(TextAt("ShopLogic/shop/lower/caption"), "Show grid");
    EXPECT_TRUE(gl().pause);
  }
  // Closing still goes through the close control, which lets the reactor run again.
  ClickOn("ShopLogic/shop/lower");
  ClickOn("ShopLogic/shop/close");
  EXPECT_FALSE(Find("ShopLogic/shop").activeSelf());
  EXPECT_FALSE(gl().pause);
  Open("ShopLogic/tabs/fuel");
  EXPECT_EQ(ScreenRect(Find(ItemAt(1))).y, uranium.y) << "a closed shop opens raised";
}

}  // namespace
}  // namespace bw::testing
