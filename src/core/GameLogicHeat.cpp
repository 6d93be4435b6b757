// The reactor's heat exchange: which neighbours of a slot hold heat, the distributor's
// transfer to one of them, and heat handed to the hull.
#include "core/GameLogic.h"

#include "base/SaturatingMath.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"

namespace bw {

std::int32_t GameLogic::CalcOhlad(int i, int j) {
  std::int32_t count = 0;
  for (int k = 0; k < 4; ++k) {
    const int ni = i + kNeighbourRowStep[k], nj = j + kNeighbourColumnStep[k];
    rotate[k] = InGrid(ni, nj) && CelsCatalog::IsHeatHolding(celsMap[ni][nj]);
    if (rotate[k]) ++count;
  }
  return count;
}

namespace {
// What the distributor transfer comes to, decided from whole numbers when they are small enough
// that the decimal ratios' rounding (28 digits) cannot change the answer: the ratios of values
// below 2^40 that differ at all differ by far more than that.
enum class Transfer { Nothing, Cap, Decimals };
__extension__ using Int128 = __int128;

Transfer QuickTransfer(const CelsBlock& n, const CelsBlock& d) {
  constexpr std::int64_t kSmall = std::int64_t{1} << 40;
  auto small = [](std::int64_t v) { return v > -kSmall && v < kSmall; };
  if (d.jhladhp <= 0 || n.jhladhp <= 0 || !small(d.hp) || !small(n.hp) || !small(d.jhladhp) ||
      !small(n.jhladhp) || !small(d.temp) || d.temp < 0)
    return Transfer::Decimals;
  // rD > rN  ⇔  d.hp · n.cap > n.hp · d.cap (both capacities positive).
  const Int128 lead = static_cast<Int128>(d.hp) * n.jhladhp - static_cast<Int128>(n.hp) * d.jhladhp;
  if (lead <= 0) return Transfer::Nothing;
  // q = (rD − rN) · n.cap = lead / d.cap; well past the distributor's rate, the rate it is.
  if (lead > static_cast<Int128>(d.temp + 1) * d.jhladhp) return Transfer::Cap;
  return Transfer::Decimals;
}
}  // namespace

void GameLogic::CalcOhladZnah(int i, int j, int ii, int jj) {
  CelsBlock& n = *poolCelsBlock.at(i).at(j);
  CelsBlock& d = *poolCelsBlock.at(ii).at(jj);
  switch (QuickTransfer(n, d)) {
    case Transfer::Nothing: return;
    case Transfer::Cap: {
      const Decimal most = Decimal::FromInt64(d.temp);
      n.IzmTemp(most);
      d.MinHpRasp(most);
      return;
    }
    case Transfer::Decimals: break;
  }
  const Decimal rD = Decimal::FromInt64(d.hp) / Decimal::FromInt64(d.jhladhp);
  const Decimal rN = Decimal::FromInt64(n.hp) / Decimal::FromInt64(n.jhladhp);
  if (!(rD > rN)) return;
  // Enough to lift the neighbour to the distributor's fill, before the distributor's loss.
  Decimal q = (rD - rN) * Decimal::FromInt64(n.jhladhp);
  const Decimal most = Decimal::FromInt64(d.temp);
  if (q > most) q = most;
  n.IzmTemp(q);
  d.MinHpRasp(q);
}

void GameLogic::BahOhlad(std::int64_t heat) {
  tempReactor = AddSat(tempReactor, heat);
  stats.heatIntoHull = AddSat(stats.heatIntoHull, heat);
  if (tempReactor > maxtempReactor) BahReact();
}

}  // namespace bw
