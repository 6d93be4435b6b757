// Fuzz target for decimal text: Parse and TryParse agree, a refusal is always a decimal error, the
// text of a parsed value reads back as the same value and scale, and two parsed values (the input
// split at its first blank) go through the arithmetic without undefined behaviour and with the
// identities that rounding half to even keeps.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/Decimal.h"

namespace {

using bw::Decimal;
using bw::DecimalError;

std::optional<Decimal> ParseChecked(std::string_view text) {
  const std::optional<Decimal> tried = Decimal::TryParse(text);
  std::optional<Decimal> parsed;
  try {
    parsed = Decimal::Parse(text);
  } catch (const DecimalError&) {
  }
  if (tried.has_value() != parsed.has_value()) std::abort();
  if (!tried) return std::nullopt;
  if (!(*tried == *parsed) || tried->Scale() != parsed->Scale()) std::abort();

  const Decimal& d = *tried;
  if (d.Scale() < 0 || d.Scale() > 28) std::abort();
  if (d.IsZero() && d.IsNegative()) std::abort();
  const std::string shown = d.ToString();
  const std::optional<Decimal> back = Decimal::TryParse(shown);
  if (!back || !(*back == d) || back->Scale() != d.Scale() || back->ToString() != shown) std::abort();
  return d;
}

// The result of an operation, or nullopt when it fails as a decimal error.
template <class F>
std::optional<Decimal> Try(F&& f) {
  try {
    return f();
  } catch (const DecimalError&) {
    return std::nullopt;
  }
}

bool Same(const std::optional<Decimal>& x, const std::optional<Decimal>& y) {
  return x.has_value() == y.has_value() && (!x || *x == *y);
}

std::optional<Decimal> Negated(const std::optional<Decimal>& x) {
  if (!x) return x;
  return -*x;
}

void Arithmetic(const Decimal& a, const Decimal& b) {
  const auto sum = Try([&] { return a + b; });
  const auto difference = Try([&] { return a - b; });
  const auto product = Try([&] { return a * b; });
  const auto quotient = Try([&] { return a / b; });
  if (!Same(sum, Try([&] { return b + a; }))) std::abort();
  if (!Same(product, Try([&] { return b * a; }))) std::abort();
  if (!Same(difference, Negated(Try([&] { return b - a; })))) std::abort();
  if (!Same(quotient, Negated(Try([&] { return (-a) / b; })))) std::abort();
  if (b.IsZero() && quotient) std::abort();
  for (const auto& r : {sum, difference, product, quotient}) {
    if (!r) continue;
    if (r->Scale() < 0 || r->Scale() > 28) std::abort();
    const std::optional<Decimal> back = Decimal::TryParse(r->ToString());
    if (!back || !(*back == *r)) std::abort();
  }
  // Rounding and the conversions to whole numbers fail only as decimal errors.
  const auto rounded = Try([&] { return a.Round(); });
  if (!rounded || rounded->Scale() != 0) std::abort();
  try {
    (void)a.ToInt64();
    (void)a.RoundToInt64();
  } catch (const DecimalError&) {
  }
  if ((a < b) != (b > a) || (a == b) != ((a <=> b) == 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParseChecked(text);
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return 0;
  const std::optional<Decimal> a = ParseChecked(text.substr(0, blank));
  const std::optional<Decimal> b = ParseChecked(text.substr(blank + 1));
  if (a && b) Arithmetic(*a, *b);
  return 0;
}
