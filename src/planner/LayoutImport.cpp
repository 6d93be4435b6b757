// Applying a layout through the player's taps.
#include "planner/LayoutImport.h"

#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "economy/ShopCels.h"
#include "engine/GameObject.h"
#include "engine/widgets/Button.h"
#include "planner/Forecast.h"

namespace bw::planner {

namespace {
// The cell's own price table goes before the catalogue's. The id indexes that table directly, so
// it must be a valid cell id.
std::int64_t PriceOf(const CelsBlock& cell, std::int32_t id) {
  return cell.prices ? (*cell.prices)[static_cast<std::size_t>(id)] : CelsCatalog::Price(id);
}

// The slot's own control, as the player's finger reaches it.
void TapSlot(CelsBlock& cell) {
  if (Button* b = cell.gameObject().GetComponent<Button>())
    b->Tap();
  else
    cell.TapCels();
}
}  // namespace

LayoutIds CurrentLayout(const GameLogic& g) {
  LayoutIds ids{};
  for (int i = 0; i < GameLogic::kRows; ++i)
    for (int j = 0; j < GameLogic::kColumns; ++j) {
      const std::int32_t id = g.celsMap[i][j];
      // Row 2, column 3 lands at 2 * 9 + 3 = 21, the order ImportLayout reads back.
      ids[static_cast<std::size_t>(i * GameLogic::kColumns + j)] = LayoutCode::InCode(id) ? id : CelsCatalog::kEmpty;
    }
  return ids;
}

LayoutImportReport ImportLayout(GameLogic& g, const LayoutIds& layout) {
  LayoutImportReport report;
  report.moneyBefore = g.many;
  report.atomsBefore = g.atommany;
  const std::int32_t selected = g.idCelsShop;
  for (int i = 0; i < GameLogic::kRows; ++i)
    for (int j = 0; j < GameLogic::kColumns; ++j) {
      CelsBlock* cell = g.poolCelsBlock[i][j];
      // Such a slot appears nowhere in the report, not even in the kept count.
      if (cell == nullptr) continue;
      LayoutSlotChange change;
      change.row = i;
      change.column = j;
      change.was = g.celsMap[i][j];
      change.id = layout[static_cast<std::size_t>(i * GameLogic::kColumns + j)];
      change.price = PriceOf(*cell, change.id);
      // Compared before the money is looked at: a second tap could disturb a cell that is already
      // right.
      if (change.was == change.id) {
        ++report.kept;
        continue;
      }
      // The balance is read afresh for each slot, so earlier taps count: if 500 has dropped to
      // 200, a cell at 300 is skipped. What this slot's own tap might refund is not counted.
      if (g.many < change.price) {
        report.skipped.push_back(change);
        continue;
      }
      ShopCels::Select(g, change.id);
      TapSlot(*cell);
      // The tap may be refused, so the grid itself decides which list the change joins.
      if (g.celsMap[i][j] != change.id)
        report.skipped.push_back(change);
      else if (change.id == CelsCatalog::kEmpty)
        report.removed.push_back(change);
      else
        report.placed.push_back(change);
    }
  if (g.idCelsShop != selected) ShopCels::Select(g, selected);
  report.moneyAfter = g.many;
  report.atomsAfter = g.atommany;
  return report;
}

std::optional<LayoutImportReport> PreviewImport(Engine& live, const LayoutIds& layout, std::string* error) {
  std::optional<LayoutImportReport> report;
  if (!UseCopy(CaptureForecastStart(live, nullptr), [&](GameLogic& copy) { report = ImportLayout(copy, layout); }, error))
    return std::nullopt;
  return report;
}

// Looks at the raw ids, so a spent cell counts here although CurrentLayout would give it as empty.
bool GridHoldsAnything(const GameLogic& g) {
  for (const auto& row : g.celsMap)
    for (std::int32_t id : row)
      if (id != CelsCatalog::kEmpty) return true;
  return false;
}

}  // namespace bw::planner
