// The save file's text: written by hand with std::to_chars; read by a quick reader of exactly the
// written shape, and otherwise by a SAX handler that fills the record as the numbers arrive and
// refuses any document the reading rules call broken.
#include "persistence/ItemCodec.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace bw {
namespace {

struct Member {
  std::string_view name;
  bool wide;           // 64-bit values; the others are 32-bit
  std::size_t length;  // elements of an array member; 1 for a number
  bool isArray;
};

constexpr std::size_t kMemberCount = 10;

// The members in file order; FieldsOf below says where each one lives in the record.
constexpr std::array<Member, kMemberCount> kMembers{{
    {"qMap", false, kGridSlots, true},
    {"hpMap", true, kGridSlots, true},
    {"lvlBater", false, Item::kBatteryKinds, true},
    {"many", true, 1, false},
    {"maxen", true, 1, false},
    {"enrgi", true, 1, false},
    {"atom", true, 1, false},
    {"tempReactor", true, 1, false},
    {"lvlTempReaktor", false, 1, false},
    {"lvlUpdateElite", false, Item::kUpgrades, true},
}};

// Where a member's values live in a record: exactly one of the two pointers is set.
template <typename Narrow, typename Wide>
struct Field {
  Narrow* narrow = nullptr;
  Wide* wide = nullptr;
};

template <typename ItemT>
auto FieldsOf(ItemT& item) {
  using N = std::remove_reference_t<decltype(item.qMap[0])>;
  using W = std::remove_reference_t<decltype(item.hpMap[0])>;
  using F = Field<N, W>;
  return std::array<F, kMemberCount>{{
      {item.qMap.data(), nullptr},
      {nullptr, item.hpMap.data()},
      {item.lvlBater.data(), nullptr},
      {nullptr, &item.many},
      {nullptr, &item.maxen},
      {nullptr, &item.enrgi},
      {nullptr, &item.atom},
      {nullptr, &item.tempReactor},
      {&item.lvlTempReaktor, nullptr},
      {item.lvlUpdateElite.data(), nullptr},
  }};
}

constexpr std::size_t kNarrowDigits = 11;  // "-2147483648"
constexpr std::size_t kWideDigits = 20;    // "-9223372036854775808"

constexpr std::size_t MaxLength() {
  std::size_t n = 1;  // closing brace
  for (std::size_t m = 0; m < kMemberCount; ++m) {
    const std::size_t digits = kMembers[m].wide ? kWideDigits : kNarrowDigits;
    n += 1 + kMembers[m].name.size() + 3;  // opening brace or comma, "name":
    n += kMembers[m].isArray ? 2 + kMembers[m].length * (digits + 1) : digits;
  }
  return n;
}
constexpr std::size_t kMaxLength = MaxLength();

// The text of -99 to 99 followed by a comma, four bytes each with its length: most numbers of a
// save are that short (cell ids, empty slots, small wear and levels) and go out with one copy;
// the others through std::to_chars. The same text either way.
struct ShortText {
  std::array<char, 4> text;
  std::uint8_t length;  // with the comma
};
constexpr int kShortMost = 99;
constexpr std::array<ShortText, 2 * kShortMost + 1> kShortTexts = [] {
  std::array<ShortText, 2 * kShortMost + 1> texts{};
  for (int v = -kShortMost; v <= kShortMost; ++v) {
    ShortText& t = texts[static_cast<std::size_t>(v + kShortMost)];
    std::size_t n = 0;
    const int magnitude = v < 0 ? -v : v;
    if (v < 0) t.text[n++] = '-';
    if (magnitude >= 10) t.text[n++] = static_cast<char>('0' + magnitude / 10);
    t.text[n++] = static_cast<char>('0' + magnitude % 10);
    t.text[n++] = ',';
    t.length = static_cast<std::uint8_t>(n);
  }
  return texts;
}();

// Writes the number and a comma after it; the buffer has room for the longest number there.
template <typename T>
char* WriteNumberComma(char* p, T value) {
  if (value >= -kShortMost && value <= kShortMost) {
    const ShortText& t = kShortTexts[static_cast<std::size_t>(value + kShortMost)];
    std::memcpy(p, t.text.data(), t.text.size());
    return p + t.length;
  }
  p = std::to_chars(p, p + kWideDigits, value).ptr;
  *p++ = ',';
  return p;
}

template <typename T>
char* WriteValues(char* p, const T* values, const Member& member) {
  if (!member.isArray) return WriteNumberComma(p, *values) - 1;  // no comma after a lone number
  *p++ = '[';
  for (std::size_t i = 0; i < member.length; ++i) p = WriteNumberComma(p, values[i]);
  p[-1] = ']';  // in place of the last comma
  return p;
}

// The SAX handler. Depth 0 is outside the document, depth 1 the top object; any deeper value
// belongs to an ignored member and is skipped whole (skip_ counts its open brackets).
class ItemReader {
 public:
  using Json = nlohmann::json;

  explicit ItemReader(Item& item) : fields_(FieldsOf(item)) {}

  const std::string& Error() const { return error_; }
  bool Done() const { return done_; }

  bool null() { return Scalar("null"); }
  bool boolean(bool) { return Scalar("a boolean"); }
  bool string(std::string&) { return Scalar("a string"); }
  bool binary(Json::binary_t&) { return Scalar("binary data"); }

  bool number_integer(std::int64_t value) {
    if (Ignoring()) return true;
    return Store(value, true, value >= std::numeric_limits<std::int32_t>::min() &&
                                  value <= std::numeric_limits<std::int32_t>::max());
  }

  bool number_unsigned(std::uint64_t value) {
    if (Ignoring()) return true;
    const bool fitsWide = value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!fitsWide) return CheckSlot("a number") && OutOfRange(std::to_string(value));
    return Store(static_cast<std::int64_t>(value), true,
                 value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()));
  }

  // The parser hands over as a float every number with a fraction or an exponent, and every
  // integer too long for 64 bits.
  bool number_float(double, const std::string& text) {
    if (Ignoring()) return true;
    if (!CheckSlot("a number")) return false;
    if (text.find_first_of(".eE") != std::string::npos) return Fail(Where() + ": " + text + " is not a plain integer");
    return OutOfRange(text);
  }

  bool start_object(std::size_t) {
    if (skip_ > 0 || (depth_ == 1 && member_ == kUnknown)) return Enter();
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    return WrongType("an object");
  }

  bool key(std::string& name) {
    if (skip_ > 0) return true;
    member_ = kUnknown;
    for (std::size_t m = 0; m < kMemberCount; ++m)
      if (kMembers[m].name == name) member_ = m;
    return true;
  }

  bool end_object() {
    if (skip_ > 0) return Leave();
    for (std::size_t m = 0; m < kMemberCount; ++m)
      if (!seen_[m]) return Fail("missing member \"" + std::string(kMembers[m].name) + "\"");
    done_ = true;
    return true;
  }

  bool start_array(std::size_t) {
    if (skip_ > 0 || (depth_ == 1 && member_ == kUnknown)) return Enter();
    if (depth_ == 0) return NotAnObject();
    if (inArray_ || !kMembers[member_].isArray) return WrongType("an array");
    inArray_ = true;
    index_ = 0;
    return true;
  }

  bool end_array() {
    if (skip_ > 0) return Leave();
    const Member& m = kMembers[member_];
    if (index_ != m.length)
      return Fail(Quoted() + " has " + std::to_string(index_) + " elements, not " + std::to_string(m.length));
    inArray_ = false;
    seen_[member_] = true;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    if (error_.empty()) error_ = std::string("malformed JSON: ") + ex.what();
    return false;
  }

 private:
  static constexpr std::size_t kUnknown = kMemberCount;

  // True while the value at hand belongs to a member of another name.
  bool Ignoring() const { return skip_ > 0 || (depth_ == 1 && member_ == kUnknown); }

  bool Enter() {
    ++skip_;
    return true;
  }
  bool Leave() {
    --skip_;
    return true;
  }

  bool Scalar(const char* what) {
    if (Ignoring()) return true;
    return CheckSlot(what) && WrongType(what);
  }

  // Whether a number may go where the parser stands: inside the top object, not in place of an
  // array, and not past an array's last element.
  bool CheckSlot(const char* what) {
    if (depth_ == 0) return NotAnObject();
    const Member& m = kMembers[member_];
    if (m.isArray && !inArray_) return WrongType(what);
    if (inArray_ && index_ >= m.length) return Fail(Quoted() + " has more than " + std::to_string(m.length) + " elements");
    return true;
  }

  bool Store(std::int64_t value, bool fitsWide, bool fitsNarrow) {
    if (!CheckSlot("a number")) return false;
    const Member& m = kMembers[member_];
    if (!(m.wide ? fitsWide : fitsNarrow)) return OutOfRange(std::to_string(value));
    auto& field = fields_[member_];
    const std::size_t at = inArray_ ? index_ : 0;
    if (m.wide)
      field.wide[at] = value;
    else
      field.narrow[at] = static_cast<std::int32_t>(value);
    if (inArray_)
      ++index_;
    else
      seen_[member_] = true;
    return true;
  }

  std::string Quoted() const { return "\"" + std::string(kMembers[member_].name) + "\""; }
  std::string Where() const { return inArray_ ? Quoted() + " element " + std::to_string(index_) : Quoted(); }

  bool NotAnObject() { return Fail("the document is not a JSON object"); }
  bool OutOfRange(const std::string& text) {
    return Fail(Where() + ": " + text + " is outside the " + (kMembers[member_].wide ? "64" : "32") + "-bit range");
  }
  bool WrongType(const char* found) {
    const Member& m = kMembers[member_];
    const std::string expected =
        m.isArray && !inArray_ ? "an array of " + std::to_string(m.length) + " integers" : std::string("an integer");
    return Fail(Where() + ": expected " + expected + ", found " + found);
  }
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  std::array<Field<std::int32_t, std::int64_t>, kMemberCount> fields_;
  std::array<bool, kMemberCount> seen_{};
  std::size_t member_ = kUnknown;
  std::size_t index_ = 0;
  bool inArray_ = false;
  int depth_ = 0;
  std::size_t skip_ = 0;
  bool done_ = false;
  std::string error_;
};

// The game's own writer always produces the same shape: members in order, no whitespace, plain
// integers. Such a document is read here with from_chars, several times faster than the general
// parser; anything else at all (a space, another member, a leading zero, a number out of range)
// makes this give up and the general reader decides.
class CanonicalReader {
 public:
  CanonicalReader(std::string_view text, Item& item) : p_(text.data()), end_(text.data() + text.size()), fields_(FieldsOf(item)) {}

  bool Read() {
    for (std::size_t m = 0; m < kMemberCount; ++m) {
      const Member& member = kMembers[m];
      if (!Take(m == 0 ? '{' : ',') || !Take('"') || !TakeName(member.name) || !Take('"') || !Take(':')) return false;
      if (!member.isArray) {
        if (!(member.wide ? Number(*fields_[m].wide) : Number(*fields_[m].narrow))) return false;
        continue;
      }
      if (!Take('[')) return false;
      for (std::size_t i = 0; i < member.length; ++i) {
        if (i > 0 && !Take(',')) return false;
        if (!(member.wide ? Number(fields_[m].wide[i]) : Number(fields_[m].narrow[i]))) return false;
      }
      if (!Take(']')) return false;
    }
    return Take('}') && p_ == end_;
  }

 private:
  bool Take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  bool TakeName(std::string_view name) {
    if (static_cast<std::size_t>(end_ - p_) < name.size() || std::memcmp(p_, name.data(), name.size()) != 0) return false;
    p_ += name.size();
    return true;
  }

  // A JSON integer: an optional minus, then 0 alone or digits without a leading zero.
  template <typename T>
  bool Number(T& out) {
    const char* digits = p_ != end_ && *p_ == '-' ? p_ + 1 : p_;
    if (digits == end_ || *digits < '0' || *digits > '9') return false;
    if (*digits == '0' && digits + 1 != end_ && digits[1] >= '0' && digits[1] <= '9') return false;
    const auto [next, ec] = std::from_chars(p_, end_, out);
    if (ec != std::errc()) return false;
    p_ = next;
    return true;
  }

  const char* p_;
  const char* const end_;
  std::array<Field<std::int32_t, std::int64_t>, kMemberCount> fields_;
};

}  // namespace

std::string ItemCodec::Write(const Item& item) {
  std::string out;
  Write(item, out);
  return out;
}

void ItemCodec::Write(const Item& item, std::string& out) {
  // Written on the stack, then copied: growing the string to the longest text first would fill
  // all of it, several times the length of a usual save.
  std::array<char, kMaxLength> text;
  char* const begin = text.data();
  char* p = begin;
  const auto fields = FieldsOf(item);
  for (std::size_t m = 0; m < kMemberCount; ++m) {
    *p++ = m == 0 ? '{' : ',';
    *p++ = '"';
    std::memcpy(p, kMembers[m].name.data(), kMembers[m].name.size());
    p += kMembers[m].name.size();
    *p++ = '"';
    *p++ = ':';
    p = kMembers[m].wide ? WriteValues(p, fields[m].wide, kMembers[m])
                         : WriteValues(p, fields[m].narrow, kMembers[m]);
  }
  *p++ = '}';
  const auto length = static_cast<std::size_t>(p - begin);
  out.resize(length);
  std::memcpy(out.data(), begin, length);
}

std::optional<Item> ItemCodec::Read(std::string_view text, std::string* error) {
  Item item;
  if (CanonicalReader(text, item).Read()) return item;
  // The parser takes a NUL byte for the end of its input, so the garbage after one would go
  // unread: a NUL is refused wherever it is (no JSON text holds one).
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    if (error != nullptr) *error = "malformed JSON: a NUL byte at offset " + std::to_string(nul);
    return std::nullopt;
  }
  item = Item{};
  ItemReader reader(item);
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  if (ok && reader.Done()) return item;
  if (error != nullptr) *error = reader.Error().empty() ? "the document ended early" : reader.Error();
  return std::nullopt;
}

}  // namespace bw
