// The shop's and the upgrade list's part of the game scene: the page tabs along the bottom edge,
// the shop panel over the lower part of the grid with its item and battery buttons, the info
// panel, and the upgrade panel with its five rows.
#include <string>

#include "app/Scenes.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "economy/ShopLogic.h"
#include "economy/SizeButtonShopBatt.h"
#include "economy/UpdateElite.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"

namespace bw::app {

namespace {
// Both panels cover the same band above the tabs: y 396 to 876.
constexpr float kPanelY = 636, kPanelH = 480;
constexpr float kTabY = 920, kTabW = 90, kTabH = 72;
constexpr float kListY = 660, kListH = 400;
constexpr float kRowW = 520, kRowH = 76;

// Keeps an object at a fixed offset from its parent's centre, for the parts of a button whose
// place the layout only decides once the button exists.
class Pinned : public Component {
 public:
  Pinned(float dx, float dy) : dx_(dx), dy_(dy) {}

 protected:
  void Update() override {
    const RectTransform& p = gameObject().parent()->rect;
    gameObject().rect.x = p.x + dx_;
    gameObject().rect.y = p.y + dy_;
  }

 private:
  float dx_, dy_;
};

GameObject& PinnedChild(GameObject& parent, const char* name, float dx, float dy, float w, float h) {
  GameObject& o = parent.CreateChild(name);
  o.rect = {parent.rect.x + dx, parent.rect.y + dy, w, h};
  o.AddComponent<Pinned>(dx, dy);
  return o;
}

// One item button: picture, price, the tap that selects it and the press that holds it.
void ItemButton(GameObject& o) {
  o.rect.width = 100;
  o.rect.height = 92;
  Image& picture = o.AddComponent<Image>();
  Text& price = o.AddComponent<Text>();
  Button& button = o.AddComponent<Button>();
  ShopCels& item = o.AddComponent<ShopCels>();
  item.panIm = &picture;
  item.coinText = &price;
  button.OnClick([&item] { item.TapButt(); });
  button.OnPointerDown([&item] { item.TapButtInfo(); });
  button.OnPointerUp([&item] { item.UPTapButtInfo(); });
}

// One battery button: the kind's picture, its level and what a purchase adds, the sell value,
// the multiplier and the buy control with the price on it.
void BatteryButton(GameObject& o) {
  o.rect.width = kRowW;
  o.rect.height = kRowH;
  o.AddComponent<Image>().picture = "panel_row";
  SizeButtonShopBatt& battery = o.AddComponent<SizeButtonShopBatt>();
  battery.panIm = &PinnedChild(o, "picture", -222, 0, 64, 64).AddComponent<Image>();
  battery.textEnergiAvailable = &PinnedChild(o, "level", -120, -17, 130, 30).AddComponent<Text>();
  battery.textEnergiAdd = &PinnedChild(o, "capacity", -120, 17, 130, 30).AddComponent<Text>();
  battery.textSell = &PinnedChild(o, "sell", 10, 0, 110, 30).AddComponent<Text>();
  GameObject& coef = PinnedChild(o, "coef", 110, 0, 76, 56);
  coef.AddComponent<Image>().picture = "button";
  coef.AddComponent<Button>().OnClick([&battery] { battery.TapButt(); });
  battery.textCoef = &coef.AddComponent<Text>();
  GameObject& buy = PinnedChild(o, "buy", 205, 0, 100, 56);
  buy.AddComponent<Image>().picture = "button_buy";
  buy.AddComponent<Button>().OnClick([&battery] { battery.AddButer(); });
  battery.textAdd = &buy.AddComponent<Text>();
}

// A list container that places its children itself as they come and go.
GameObject& ListBox(GameObject& parent, const char* name, int columns, float cellW, float cellH, float spacing) {
  GameObject& box = Panel(parent, name, 270, kListY, kRowW, kListH);
  GridLayout& layout = box.AddComponent<GridLayout>();
  layout.columns = columns;
  layout.cellWidth = cellW;
  layout.cellHeight = cellH;
  layout.spacing = spacing;
  return box;
}
}  // namespace

ShopLogic& BuildShop(GameObject& root) {
  GameObject& host = root.CreateChild("ShopLogic");
  ShopLogic& shop = host.AddComponent<ShopLogic>();
  for (std::size_t k = 0; k < shop.imReact.size(); ++k) shop.imReact[k] = "cell_" + std::to_string(k);
  shop.buttShopPrefab = ItemButton;
  shop.baterShopPrefab = BatteryButton;

  // The shop panel: hidden until a tab opens it, closed by its own control.
  GameObject& panel = Panel(host, "shop", 270, kPanelY, 540, kPanelH);
  panel.AddComponent<Image>().picture = "panel";
  shop.parentButt = &ListBox(panel, "items", 5, 100, 92, 5);
  shop.parentbaterShop = &ListBox(panel, "batteries", 1, kRowW, kRowH, 4);

  GameObject& info = Panel(host, "info", 270, 540, 440, 400);
  info.AddComponent<Image>().picture = "panel";
  shop.spInfo = &Panel(info, "picture", 130, 400, 96, 96).AddComponent<Image>();
  shop.tTypCels = &Label(info, "name", 330, 380, 240, 36);
  shop.tInfoCels = &Label(info, "label", 330, 420, 240, 30);
  shop.tInfotext = &Label(info, "description", 270, 500, 400, 90);
  shop.tValueCels = &Label(info, "values", 270, 640, 400, 150);
  ButtonAt(info, "close", 470, 360, 48, 40, "button_close", [&info] { info.SetActive(false); });
  info.SetActive(false);
  shop.panInfo = &info;

  ButtonAt(panel, "close", 510, 414, 48, 36, "button_close", [&shop, &panel, &info] {
    info.SetActive(false);
    panel.SetActive(false);
    shop.ClosePCelsShop();
  });
  panel.SetActive(false);

  GameObject& tabs = Panel(host, "tabs", 225, kTabY, 5 * kTabW, kTabH + 8);
  const char* pages[] = {"fuel", "heat", "reserved", "exchangers"};
  for (int t = 0; t < 4; ++t)
    ButtonAt(tabs, pages[t], kTabW / 2 + static_cast<float>(t) * kTabW, kTabY, kTabW - 4, kTabH,
             std::string("tab_") + pages[t], [&shop, &panel, t] {
               panel.SetActive(true);
               shop.AddCelsShop(t);
             });
  ButtonAt(tabs, "battery", kTabW / 2 + 4 * kTabW, kTabY, kTabW - 4, kTabH, "tab_battery", [&shop, &panel] {
    panel.SetActive(true);
    shop.AddCelsShopButer();
  });
  return shop;
}

// The rows live on a panel first shown after the scene has started, so the list has given them
// their levels and prices before they compute their own.
UpdateElite& BuildUpgrades(GameObject& root) {
  GameObject& host = root.CreateChild("UpdateElite");
  UpdateElite& list = host.AddComponent<UpdateElite>();

  GameObject& panel = Panel(host, "upgrades", 270, kPanelY, 540, kPanelH);
  panel.AddComponent<Image>().picture = "panel";
  ButtonAt(panel, "close", 510, 414, 48, 36, "button_close", [&panel] { panel.SetActive(false); });
  for (int i = 0; i < 5; ++i) {
    const float y = 460 + static_cast<float>(i) * (kRowH + 8);
    const std::string name = "row" + std::to_string(i);
    GameObject& row = Panel(panel, name.c_str(), 270, y, kRowW, kRowH);
    row.AddComponent<Image>().picture = "panel_row";
    ButtUpdate& upgrade = row.AddComponent<ButtUpdate>();
    Panel(row, "picture", 48, y, 64, 64).AddComponent<Image>().picture = "upgrade_" + std::to_string(i);
    upgrade.textEnergiAvailable = &Label(row, "level", 150, y - 17, 130, 30);
    upgrade.textEnergiAdd = &Label(row, "adds", 150, y + 17, 130, 30);
    Button& coef = ButtonAt(row, "coef", 380, y, 76, 56, "button", [&upgrade] { upgrade.TapButt(); });
    upgrade.textCoef = &coef.gameObject().AddComponent<Text>();
    Button& buy = ButtonAt(row, "buy", 475, y, 100, 56, "button_buy", [&upgrade] { upgrade.AddButer(); });
    upgrade.textAdd = &buy.gameObject().AddComponent<Text>();
    list.buttShop.push_back(&row);
  }
  panel.SetActive(false);

  ButtonAt(host, "open", 450 + kTabW / 2, kTabY, kTabW - 4, kTabH, "tab_upgrades", [&panel] { panel.SetActive(true); });
  return list;
}

}  // namespace bw::app
