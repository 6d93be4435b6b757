// The cell-type catalogue: for every type id its parameters, price, name key and what the tick does
// with it. Constant data; nothing changes it at run time and nothing of it is saved.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bw {

struct CelsParams {
  std::int32_t combo = 0;
  std::int64_t temp = 0, energi = 0, hp = 0, jhladhp = 0;

  // Writes the five values into the fields of the same names (a grid slot, the shop's info).
  template <class T>
  void CopyTo(T& into) const {
    into.combo = combo;
    into.temp = temp;
    into.energi = energi;
    into.hp = hp;
    into.jhladhp = jhladhp;
  }
};

// What the reactor's pass does with the id found in a slot.
enum class TickStep { None, Fuel, Vent, Distributor, HullToCell, CellToHull };

class CelsCatalog {
 public:
  static constexpr std::int32_t kTypeCount = 42;  // ids 0..41
  static constexpr std::int32_t kBatteryCount = 5;

  // Grid side: rows for 1-25 and 34-41 only; false (out untouched) for any other id.
  static bool GridParams(std::int32_t id, CelsParams& out);
  // Shop side: the grid rows plus the reserved types 31 and 32; false (out untouched) otherwise.
  static bool ShopParams(std::int32_t id, CelsParams& out);
  static std::int64_t Price(std::int32_t id);  // 0 outside 0..41
  static const std::array<std::int64_t, 42>& Prices();
  static const std::array<std::int64_t, 5>& BatteryEnergy();
  static std::string_view NameKey(std::int32_t id);  // "" outside 1..41
  static std::int32_t SpentState(std::int32_t fuelId);  // 1..15 -> -1/-2/-3; 0 otherwise
  static TickStep StepOf(std::int32_t id);
  static bool IsHeatHolding(std::int32_t id) { return id >= 16 && id <= 25; }
  static bool IsFuel(std::int32_t id) { return id >= 1 && id <= 15; }
};

}  // namespace bw
