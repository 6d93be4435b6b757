// ScreenLayout: the sizes and places of the game's rows and controls, from the logical screen's
// height. At the default 960 they are the classic layout's numbers, exactly; on a taller screen
// the rows and controls grow with it until, at kTallHeight (a 19.5:9 phone) and beyond, every
// control is at least kTouch on its shorter side (44 CSS px on a 360 px wide phone, where one CSS
// px is 1.5 units) and a grid slot at least 57 × 57 (38 CSS px). In between, every number goes
// the same fraction of the way (`tall`), so rows that do not overlap at either end never do.
// From kSheetHeightFrom on (where the classic grid and the sheet fit one above the other) the
// shop's cell pages open as a sheet under the grid, over the run controls and the tabs, so that
// every slot stays within reach while the shop is open; every unit of height from there goes to
// the grid's rows, which reach 57 at kTallHeight and go on growing.
#pragma once

#include <algorithm>

#include "engine/Engine.h"
#include "engine/RectTransform.h"

namespace bw::app {

struct ScreenLayout {
  static constexpr float kTallHeight = 1160;
  static constexpr float kSheetHeightFrom = 1020;  // the meters' 96, 14 rows of 47, the sheet's 266
  static constexpr float kTouch = 66;  // a control's shorter side at the tall layout
  static constexpr int kRows = 14;

  float height = kDefaultScreenHeight;
  float tall = 0;  // 0 at 960, 1 from kTallHeight on

  static ScreenLayout For(float height) {
    ScreenLayout l;
    l.height = height;
    l.tall = std::clamp((height - kDefaultScreenHeight) / (kTallHeight - kDefaultScreenHeight), 0.0f, 1.0f);
    return l;
  }
  // The layout of that engine's logical screen.
  static ScreenLayout Of(const Engine& engine) { return For(engine.ScreenHeight()); }

  // A number of the classic layout on its way to the tall one's.
  float Mix(float classic, float tallValue) const { return classic + (tallValue - classic) * tall; }
  // A control's side: the classic size, grown to kTouch at the tall layout.
  float Touch(float classic) const { return Mix(classic, std::max(classic, kTouch)); }

  // The shop's item pages as a sheet over the run controls and the tabs.
  bool CompactShop() const { return height >= kSheetHeightFrom; }

  // The grid: from the meters' foot, 14 rows, which take every unit of height from
  // kSheetHeightFrom on (57 tall at kTallHeight).
  float GridTop() const { return 96; }
  float CellWidth() const { return Mix(54, 57); }
  float CellHeight() const { return 47 + std::max(0.0f, height - kSheetHeightFrom) / kRows; }
  float MetersHeight() const { return Mix(90, 96); }

  // The run controls' strip, its centre measured up from the bottom edge, and its buttons.
  float ControlsY() const { return Mix(-162, -203); }
  float ControlsHeight() const { return Mix(70, 126); }
  float RunButtonHeight() const { return Mix(56, 72); }

  // The tabs along the bottom, above the 50 that an advertising banner takes along the edge (on
  // the tall layout above a band of kTouch, where the guide's skip control sits beside the banner).
  float TabY() const { return Mix(-88, -103); }
  float TabHeight() const { return Mix(68, 66); }
  float BottomBand() const { return Mix(50, kTouch); }

  // The shop's and the upgrades' panel (the battery page's too), above the tabs.
  float PanelY() const { return Mix(-366, -420); }
  float PanelHeight() const { return Mix(480, 560); }
  float RowHeight() const { return Mix(76, 84); }
  float ListY() const { return Mix(24, 30); }
  float ListHeight() const { return Mix(400, 460); }
  // A panel's close control: its side and its centre's distance from the corner.
  float CloseWidth() const { return Mix(48, kTouch); }
  float CloseHeight() const { return Mix(36, kTouch); }
  float CloseInsetX() const { return Mix(30, 37); }
  float CloseInsetY() const { return Mix(18, 37); }

  // The compact sheet (CompactShop): the item buttons in kSheetColumns columns of three rows
  // (a page's items and the reserved ones it may add: 18 at most), the sheet's own controls in a
  // column at its right end.
  static constexpr int kSheetColumns = 6;
  static constexpr float kSheetItemW = 77, kSheetItemH = 68, kSheetSpacing = 1.5f;
  static constexpr float kSheetHeight = 214;
  static constexpr float kSheetY = -159;  // its centre above the bottom edge: the run strip and the tabs
};

}  // namespace bw::app
