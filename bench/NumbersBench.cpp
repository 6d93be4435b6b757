// Speed of the number types on the values the tick and the displays use most.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "base/Decimal.h"
#include "base/NumberFormat.h"
#include "core/FixValue.h"

namespace {

using bw::Decimal;

// The whole-number argument is turned into a float once, before the timed loop. 999 and 1234567
// are held exactly, being below 2^24, while 9200000000000000000 becomes the nearest float. Each
// pass makes a new string, so its construction is part of the time.
void BM_GetSuffixValue(benchmark::State& state) {
  const auto value = static_cast<float>(state.range(0));
  for (auto _ : state) {
    std::string s = bw::FixValue::GetSuffixValue(value, bw::NumberFormat::Invariant());
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_GetSuffixValue)->Arg(0)->Arg(999)->Arg(1234567)->Arg(9200000000000000000);

void BM_AppendSuffixValue(benchmark::State& state) {
  const auto value = static_cast<float>(state.range(0));
  std::string out;
  out.reserve(64);
  for (auto _ : state) {
    // clear() leaves the capacity reserved above in place, so a text of up to 64 characters is
    // appended without a new allocation, unlike in the benchmark above.
    out.clear();
    bw::FixValue::AppendSuffixValue(out, value, bw::NumberFormat::Russian());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_AppendSuffixValue)->Arg(0)->Arg(999)->Arg(1234567)->Arg(9200000000000000000);

void BM_DecimalDivide(benchmark::State& state) {
  const Decimal a = Decimal::FromInt64(state.range(0));
  const Decimal b = Decimal::FromInt64(state.range(1));
  for (auto _ : state) {
    Decimal q = a / b;
    benchmark::DoNotOptimize(q);
  }
}
// The pairs mix quotients that end with ones that do not: 36 / 3 is 12 and 1 / 320 is 0.003125,
// while 100 / 3 and 3000 / 3008 go on until the type's precision cuts them off.
BENCHMARK(BM_DecimalDivide)->Args({36, 3})->Args({1820000000, 4})->Args({1, 320})->Args({100, 3})->Args({3000, 3008});

void BM_DecimalShareRoundTrip(benchmark::State& state) {
  // A heat share handed to one neighbour: H / n, rounded, into a 64-bit field.
  const Decimal heat = Decimal::FromInt64(state.range(0));
  const Decimal count = Decimal::FromInt64(state.range(1));
  for (auto _ : state) {
    // 36 / 3 gives 12 with nothing to round; 100 / 3 gives 33.33... and is rounded to 33.
    std::int64_t v = (heat / count).RoundToInt64();
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_DecimalShareRoundTrip)->Args({36, 3})->Args({100, 3});

void BM_DecimalAddMultiply(benchmark::State& state) {
  const Decimal a = Decimal::Parse("46.66667");
  const Decimal b = Decimal::Parse("0.1");
  const Decimal c = Decimal::Parse("12533.3375");
  for (auto _ : state) {
    // The product is 4.666667 and the sum 12538.004167, so the two addends have different numbers
    // of decimal places.
    Decimal r = a * b + c;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DecimalAddMultiply);

void BM_DecimalFromFloat(benchmark::State& state) {
  // 15 / 7 is about 2.142857, so this is about 46.66667, the value parsed from text in the
  // benchmark above.
  const float f = 100.0f / (15.0f / 7.0f);
  for (auto _ : state) {
    Decimal d = Decimal::FromFloat(f);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_DecimalFromFloat);

}  // namespace
