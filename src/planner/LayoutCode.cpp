// Writing and reading layout codes.
#include "planner/LayoutCode.h"

#include <cstdio>

#include "core/CelsCatalog.h"

namespace bw::planner {

namespace {

constexpr std::int32_t kSymbols = CelsCatalog::kTypeCount;  // one letter for each type 0..41

// Expects a type from 0 to 41 and does not check it. 0 gives 'A', 25 'Z', 26 'a' and 41 'p'.
char Symbol(std::int32_t id) { return id < 26 ? static_cast<char>('A' + id) : static_cast<char>('a' + (id - 26)); }

// The type a letter stands for; -1 for any other character.
std::int32_t TypeOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  // The upper bound follows the number of types: with 42 of them 'p' is the last letter taken, and
  // 'q' to 'z' give -1.
  if (c >= 'a' && c < 'a' + (kSymbols - 26)) return 26 + (c - 'a');
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A whole number of at most `maxDigits` digits from `at`, without a leading zero; -1 if there is
// none. `at` moves past the digits read.
long ReadNumber(std::string_view s, std::size_t& at, int maxDigits) {
  // With `maxDigits` 3, "12x" gives 12 and leaves `at` on the 'x', "0" gives 0, while "012" and
  // "1234" give -1. `at` has moved past the digits read even on a refusal. The digit limit also
  // keeps `v` far from overflowing.
  const std::size_t begin = at;
  long v = 0;
  while (at < s.size() && IsDigit(s[at]) && static_cast<int>(at - begin) < maxDigits) v = v * 10 + (s[at++] - '0');
  if (at == begin || (s[begin] == '0' && at - begin > 1)) return -1;
  if (at < s.size() && IsDigit(s[at])) return -1;  // more digits than any valid number has
  return v;
}

DecodedLayout Refused(LayoutCodeError error, std::string message) {
  DecodedLayout d;
  d.error = error;
  d.message = std::move(message);
  return d;
}

DecodedLayout Damaged(const std::string& why) { return Refused(LayoutCodeError::Damaged, "the layout code is damaged: " + why); }

// Pads with zeros to eight digits, which Decode insists on: 0x1a becomes "0000001a".
std::string Hex8(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

std::string Header() {
  return "BW" + std::to_string(LayoutCode::kVersion) + "-" + std::to_string(kGridRows) + "x" + std::to_string(kGridColumns) + "-";
}

}  // namespace

bool LayoutCode::InCode(std::int32_t id) { return CelsCatalog::HasShopButton(id); }

// The common CRC-32 over one byte per slot, in slot order, so that two different cells changing
// places alters the sum too.
std::uint32_t LayoutCode::Checksum(const LayoutIds& ids) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::int32_t id : ids) {
    crc ^= static_cast<std::uint8_t>(id);
    // `0u - (crc & 1u)` is all ones when the lowest bit is set and zero otherwise, so the
    // polynomial is mixed in only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string LayoutCode::Encode(const LayoutIds& ids) {
  LayoutIds written{};
  // A type that has no place in a code is written as an empty slot. The checksum below is taken
  // over this copy and not over `ids`, because Decode can compute it only from the slots it reads.
  for (std::size_t k = 0; k < ids.size(); ++k) written[k] = InCode(ids[k]) ? ids[k] : CelsCatalog::kEmpty;
  std::string out = Header();
  // Each pass writes one run of equal types and steps past it, so 0 0 0 1 1 2 becomes "A3BBC". The
  // slots are one flat sequence, and a run may go on from one row into the next.
  for (std::size_t k = 0; k < written.size();) {
    std::size_t run = 1;
    while (k + run < written.size() && written[k + run] == written[k]) ++run;
    out += Symbol(written[k]);
    // A pair stays two letters: a count would make it no shorter.
    if (run >= 3)
      out += std::to_string(run);
    else if (run == 2)
      out += Symbol(written[k]);
    k += run;
  }
  return out + "-" + Hex8(Checksum(written));
}

// The checks go from the outside in: prefix, version, grid size, slots, checksum, cell types. The
// version comes before the size and the slots, so a code of another version is reported as that
// and not as damaged.
DecodedLayout LayoutCode::Decode(std::string_view text) {
  // The length is tested on the raw text, blanks included, before anything is copied.
  if (text.size() > kMaxLength) return Refused(LayoutCodeError::NotACode, "the text is too long to be a layout code");
  std::string s;
  // Blanks are dropped wherever they stand, so a code broken over several lines still reads.
  // Character positions in the messages count in the text without blanks.
  for (char c : text)
    if (!IsBlank(c)) s += c;
  if (s.empty()) return Refused(LayoutCodeError::NotACode, "the layout code is empty");
  // Text without "BW" and a digit is not taken for a code at all; past this point a fault in its
  // form is reported as damage.
  if (s.size() < 3 || s[0] != 'B' || s[1] != 'W' || !IsDigit(s[2]))
    return Refused(LayoutCodeError::NotACode, "not a layout code: one starts with " + Header());

  std::size_t at = 2;
  const long version = ReadNumber(s, at, 6);
  if (version < 0 || at >= s.size() || s[at] != '-') return Damaged("its version is not a number followed by '-'");
  if (version != kVersion)
    return Refused(LayoutCodeError::OtherVersion, "a layout code of version " + std::to_string(version) +
                                                      "; this game reads version " + std::to_string(kVersion));
  ++at;
  const long rows = ReadNumber(s, at, 4);
  if (rows < 0 || at >= s.size() || s[at] != 'x') return Damaged("its grid size is not ROWSxCOLUMNS");
  ++at;
  const long columns = ReadNumber(s, at, 4);
  if (columns < 0 || at >= s.size() || s[at] != '-') return Damaged("its grid size is not ROWSxCOLUMNS");
  ++at;
  if (rows != kGridRows || columns != kGridColumns)
    return Refused(LayoutCodeError::WrongSize, "a layout code for a grid of " + std::to_string(rows) + " x " +
                                                   std::to_string(columns) + "; this reactor's grid is " +
                                                   std::to_string(kGridRows) + " x " + std::to_string(kGridColumns));

  LayoutIds ids{};
  std::size_t filled = 0;
  while (at < s.size() && s[at] != '-') {
    const std::int32_t id = TypeOf(s[at]);
    if (id < 0) return Damaged("'" + std::string(1, s[at]) + "' at character " + std::to_string(at + 1) + " stands for no cell type");
    ++at;
    long count = 1;
    if (at < s.size() && IsDigit(s[at])) {
      // A letter with no digits after it counts once, which is how a pair written as two letters
      // reads back. Counts of 0 and 1 are refused, as is a leading zero, for which ReadNumber
      // gives -1.
      count = ReadNumber(s, at, 3);
      if (count < 2) return Damaged("a repeat count at character " + std::to_string(at) + " is not a number from 2");
    }
    // Compared with the room left before anything is written, so `filled` cannot pass the end of
    // the array: with 5 slots left, a count of 6 is refused.
    if (static_cast<std::size_t>(count) > ids.size() - filled)
      return Damaged("it holds more than the grid's " + std::to_string(kGridSlots) + " slots");
    for (long n = 0; n < count; ++n) ids[filled++] = id;
  }
  if (filled != ids.size())
    return Damaged("it holds " + std::to_string(filled) + " slots, not the grid's " + std::to_string(kGridSlots));
  if (at >= s.size()) return Damaged("its checksum is missing");
  ++at;
  // Takes in all that is left, so extra characters after the checksum make its length wrong and
  // the code is refused.
  const std::string_view sum = std::string_view(s).substr(at);
  std::uint32_t expected = 0;
  if (sum.size() != 8) return Damaged("its checksum is not eight hex digits");
  for (char c : sum) {
    int v = -1;
    if (IsDigit(c)) v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) return Damaged("its checksum is not eight hex digits");
    // Each digit shifts the earlier ones up by four bits, so "1a" reads as 1 * 16 + 10 = 26.
    // Capital hex digits are taken as well, though Encode writes small ones.
    expected = (expected << 4) | static_cast<std::uint32_t>(v);
  }
  // Tested before the cell types, so a mistyped letter is reported as a changed character and not
  // as a cell the shop does not sell.
  if (Checksum(ids) != expected) return Damaged("its checksum does not match its slots (a character was changed or lost)");
  // A matching checksum does not show that the types are allowed, so each slot is still tested.
  // The message gives row and column, both counted from 0.
  for (std::size_t k = 0; k < ids.size(); ++k)
    if (!InCode(ids[k]))
      return Damaged("slot " + std::to_string(k / kGridColumns) + "," + std::to_string(k % kGridColumns) +
                     " holds cell type " + std::to_string(ids[k]) + ", which the shop does not sell");
  DecodedLayout d;
  d.ids = ids;
  return d;
}

}  // namespace bw::planner
