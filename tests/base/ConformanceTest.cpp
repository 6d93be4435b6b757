// Runs the number types against every vector file of a directory: decimal arithmetic, rounding,
// float conversion, float display and suffix notation. BRUMEWICK_CONFORMANCE_DIR names another set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/NumberFormat.h"
#include "core/FixValue.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// An unset variable and one set to the empty string both fall back to the directory compiled in
// through the macro.
fs::path VectorDir() {
  if (const char* env = std::getenv("BRUMEWICK_CONFORMANCE_DIR"); env != nullptr && *env != '\0') return env;
  return BRUMEWICK_DEFAULT_CONFORMANCE_DIR;
}

// Empty fields are kept: n tabs give n + 1 fields, so an empty line gives one empty field. The
// test for exactly 4 fields in the main loop relies on this to reject blank lines and lines with a
// tab too many.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Accepts just "0x" and eight lower-case hex digits, for example 0x3fc00000 for 1.5f. Writing the
// bits lets a vector name an exact float, NaN and -0 included, with no decimal parsing in between.
std::optional<float> ParseFloatBits(const std::string& text) {
  if (text.size() != 10 || text[0] != '0' || text[1] != 'x') return std::nullopt;
  std::uint32_t bits = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    std::uint32_t v;
    if (c >= '0' && c <= '9') {
      v = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      v = static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    // Eight digits of 4 bits fill the 32 bits exactly, so the length check above keeps this shift
    // from losing leading digits.
    bits = bits << 4 | v;
  }
  float f;
  static_assert(sizeof f == sizeof bits);
  // Copying the bytes reads the pattern as a float without breaking the aliasing rules, which a
  // pointer cast would do.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

const NumberFormat* Culture(const std::string& code) {
  if (code == "inv") return &NumberFormat::Invariant();
  if (code == "ru") return &NumberFormat::Russian();
  return nullptr;
}

std::string KindText(DecimalErrorKind k) {
  switch (k) {
    case DecimalErrorKind::Overflow:
      return "!overflow";
    case DecimalErrorKind::DivideByZero:
      return "!divbyzero";
    case DecimalErrorKind::Format:
      return "!format";
  }
  return "!?";
}

// One vector line: empty when it holds, else what went wrong.
struct Outcome {
  // Changes just the wording of the report; a malformed line counts as a failure like a wrong
  // result.
  bool malformed = false;
  std::string problem;
};

Outcome Malformed(const std::string& why) { return {true, why}; }
// The prefix keeps the problem non-empty whatever was computed, and an empty problem means that
// the line holds.
Outcome Failed(const std::string& got) { return {false, "got " + got}; }

// Takes the computation as a callable so that its exceptions are caught here. An empty want stands
// for an expected error. Results are compared by value, so 1.0 satisfies an expected 1; scales are
// not checked here.
Outcome CheckDecimalResult(const std::string& expected, const auto& compute) {
  std::optional<Decimal> want;
  if (expected != "!overflow" && expected != "!divbyzero") {
    want = Decimal::TryParse(expected);
    if (!want) return Malformed("expected value is not a decimal");
  }
  try {
    const Decimal got = compute();
    if (!want || !(got == *want)) return Failed(got.ToString());
  } catch (const DecimalError& e) {
    // An error is right only if no value was expected and its kind has the very text in the
    // vector.
    if (want || KindText(e.kind) != expected) return Failed(KindText(e.kind));
  }
  return {};
}

// Needs exactly four fields, which the caller checks: op, operand a, operand b, expected.
// Operations with one operand must have "-" as b.
Outcome CheckLine(const std::vector<std::string>& f) {
  const std::string& op = f[0];
  const std::string& expected = f[3];
  if (op == "add" || op == "sub" || op == "mul" || op == "div" || op == "cmp") {
    const auto a = Decimal::TryParse(f[1]);
    const auto b = Decimal::TryParse(f[2]);
    if (!a || !b) return Malformed("operand is not a decimal");
    if (op == "cmp") {
      // Checked before comparing, so a typing error in the vector is reported as malformed and not
      // as a wrong order.
      if (expected != "-1" && expected != "0" && expected != "1") return Malformed("expected -1, 0 or 1");
      const auto order = *a <=> *b;
      const std::string got = order < 0 ? "-1" : order > 0 ? "1" : "0";
      return got == expected ? Outcome{} : Failed(got);
    }
    return CheckDecimalResult(expected, [&] {
      if (op == "add") return *a + *b;
      if (op == "sub") return *a - *b;
      if (op == "mul") return *a * *b;
      return *a / *b;
    });
  }
  if (op == "round" || op == "trunc_i64") {
    const auto a = Decimal::TryParse(f[1]);
    if (!a || f[2] != "-") return Malformed("operand is not a decimal or b is not '-'");
    if (op == "round") return CheckDecimalResult(expected, [&] { return a->Round(); });
    try {
      // Compared as text, so the expected number must be written as to_string writes it, with no
      // plus sign or leading zeros.
      const std::string got = std::to_string(a->ToInt64());
      return got == expected ? Outcome{} : Failed(got);
    } catch (const DecimalError& e) {
      return KindText(e.kind) == expected ? Outcome{} : Failed(KindText(e.kind));
    }
  }
  if (op == "from_f32") {
    const auto a = ParseFloatBits(f[1]);
    if (!a || f[2] != "-") return Malformed("operand is not float bits or b is not '-'");
    return CheckDecimalResult(expected, [&] { return Decimal::FromFloat(*a); });
  }
  if (op == "fmt" || op == "suffix") {
    const auto a = ParseFloatBits(f[1]);
    const NumberFormat* nf = Culture(f[2]);
    if (!a || nf == nullptr) return Malformed("operand is not float bits or culture unknown");
    const std::string got = op == "fmt" ? FormatFloat2(*a, *nf) : FixValue::GetSuffixValue(*a, *nf);
    return got == expected ? Outcome{} : Failed("\"" + got + "\"");
  }
  return Malformed("unknown op '" + op + "'");
}

TEST(Conformance, EveryVectorHolds) {
  const fs::path dir = VectorDir();
  ASSERT_TRUE(fs::is_directory(dir)) << dir << " is not a directory";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path());
  }
  // The directory iterator gives entries in no specified order; sorting makes the reports come in
  // the same order on each run.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no .tsv file in " << dir;

  std::size_t total = 0;
  std::size_t failures = 0;
  for (const auto& path : files) {
    // Binary mode leaves line ends untranslated, so a carriage return before the newline would
    // stay in the fourth field.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::string line;
    int lineNo = 0;
    std::size_t cases = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      const auto fields = SplitTabs(line);
      const Outcome o = fields.size() == 4 ? CheckLine(fields) : Malformed("not 4 tab-separated fields");
      ++cases;
      if (o.problem.empty()) continue;
      ++failures;
      // Reports the position in the vector file instead of this source, and does not stop the
      // test, so the remaining lines are still checked.
      ADD_FAILURE_AT(path.string().c_str(), lineNo)
          << (o.malformed ? "malformed line: " : "") << o.problem << "\n  line: " << line;
    }
    // Without this an empty file would pass unnoticed.
    EXPECT_GT(cases, 0u) << path << " holds no case";
    total += cases;
  }
  std::cout << "checked " << total << " cases in " << files.size() << " files, " << failures << " failed\n";
}

}  // namespace
}  // namespace bw
