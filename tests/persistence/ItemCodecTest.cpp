// The save file's text: the exact bytes the game writes, exact 64-bit round trips, and which
// documents the reader refuses or accepts.
#include "persistence/ItemCodec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace bw {
namespace {

// The ends of both ranges. kMax64 needs 63 bits, more than the 53 a double holds, so a detour
// through floating point would show as a changed number.
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Binary mode keeps line ends as they are on disk, which a byte-for-byte comparison needs. A file
// that does not open is reported here and yields empty text, so the caller's own checks then fail
// as well.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(BRUMEWICK_TEST_DATA_DIR) + "/saves/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sets the three values that differ from a default Item; the rows below rely on the remaining
// numbers being written as 0.
Item FirstStart() {
  Item item;
  item.many = 10;
  item.maxen = 100;
  item.atom = 1;
  return item;
}

// The first-start document with one piece of text swapped for another.
std::string FirstStartWith(const std::string& from, const std::string& to) {
  // Only the first match is replaced. If the text is not found, the expectation reports it and the
  // document stays whole; replace() at npos would throw. A row whose pattern no longer fits the
  // writer's output is thus noticed.
  std::string text = ItemCodec::Write(FirstStart());
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Builds the inside of a JSON array without brackets: Zeros(3) is "0,0,0" and Zeros(0) is empty.
std::string Zeros(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i == 0 ? "0" : ",0";
  return s;
}

TEST(ItemCodecTest, FirstStartDocumentIsExactlyTheGamesText) {
  const std::string expected = ReadFixture("first_start.json");
  EXPECT_EQ(ItemCodec::Write(FirstStart()), expected);
  // Reads the fixture and not the writer's output, so the reader is held to the stored bytes on
  // its own.
  const std::optional<Item> read = ItemCodec::Read(expected);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, FirstStart());
}

TEST(ItemCodecTest, LimitsRoundTripExactly) {
  Item item;
  // Neighbouring slots take opposite limits, so a shifted or swapped element changes the result.
  // Slot 0 is even and gets the maximum, which is why the text below must start with
  // 2147483647,-2147483648.
  for (std::size_t k = 0; k < item.qMap.size(); ++k) {
    item.qMap[k] = k % 2 ? kMin32 : kMax32;
    item.hpMap[k] = k % 2 ? kMin64 : kMax64;
  }
  item.lvlBater = {kMin32, kMax32, -1, 0, 1};
  item.many = kMax64;
  item.maxen = kMin64;
  // One step inside the limits: as a double, kMax64 - 1 and kMax64 both round to 2^63, so an
  // inexact conversion could not keep them apart.
  item.enrgi = kMax64 - 1;
  item.atom = kMin64 + 1;
  item.tempReactor = -1;
  item.lvlTempReaktor = kMin32;
  item.lvlUpdateElite = {kMax32, kMin32, 10, 0, -7};

  const std::string text = ItemCodec::Write(item);
  // Checks the digits themselves, since a writer and a reader with the same mistake would still
  // agree in the round trip.
  EXPECT_NE(text.find("\"many\":9223372036854775807,"), std::string::npos);
  EXPECT_NE(text.find("\"maxen\":-9223372036854775808,"), std::string::npos);
  EXPECT_NE(text.find("\"qMap\":[2147483647,-2147483648,"), std::string::npos);
  std::string error;
  const std::optional<Item> read = ItemCodec::Read(text, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, item);
  // A leading space takes the document off the writer's exact shape: the general reader must agree.
  const std::optional<Item> general = ItemCodec::Read(" " + text, &error);
  ASSERT_TRUE(general) << error;
  EXPECT_EQ(*general, item);
}

TEST(ItemCodecTest, WriteIntoAUsedBufferReplacesItsContent) {
  Item big;
  // The lowest int64 takes 20 characters, so the buffer starts out much longer than the
  // first-start text, and leftovers behind the new document would show.
  big.hpMap.fill(kMin64);
  std::string out = ItemCodec::Write(big);
  ItemCodec::Write(FirstStart(), out);
  EXPECT_EQ(out, ItemCodec::Write(FirstStart()));
}

// One document that must be refused. what serves as the printed label and, stripped to letters and
// digits, as the test's name.
struct BrokenCase {
  const char* what;
  std::string text;
  const char* mention;  // a word the reason must name
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class ItemCodecBrokenTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(ItemCodecBrokenTest, IsRefusedWithAOneLineReason) {
  const BrokenCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(ItemCodec::Read(c.text, &error)) << c.what;
  EXPECT_FALSE(error.empty()) << c.what;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // Value errors must name the member at fault, so that the reason points to the place; syntax
  // errors only have to say "malformed".
  EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
  // The error argument may be left out, and the verdict must be the same without it.
  EXPECT_FALSE(ItemCodec::Read(c.text)) << "without an error string: " << c.what;
}

// The whole qMap member as the writer puts it, 126 zeros long. Rows swap it for 125 or 127 to test
// the length from both sides.
const std::string kQMap126 = "\"qMap\":[" + Zeros(126) + "]";

// The number rows sit one step past a limit: 2147483648 is the int32 maximum plus one, and
// 18446744073709551616 is 2^64, too big even for an unsigned 64-bit integer. The trailing comma
// row finds its place because only the last array is followed by a brace. In "a broken repeat" the
// bad "many" comes before the good one and still spoils the document. NUL bytes are added through
// std::string(1, '\0'), since a literal converted to a string would end at them.
INSTANTIATE_TEST_SUITE_P(
    Documents, ItemCodecBrokenTest,
    testing::Values(
        BrokenCase{"missing scalar", FirstStartWith(",\"atom\":1", ""), "atom"},
        BrokenCase{"missing array", FirstStartWith(",\"lvlUpdateElite\":[0,0,0,0,0]", ""), "lvlUpdateElite"},
        BrokenCase{"missing first member", FirstStartWith(kQMap126 + ",", ""), "qMap"},
        BrokenCase{"empty object", "{}", "missing"},
        BrokenCase{"qMap one short", FirstStartWith(kQMap126, "\"qMap\":[" + Zeros(125) + "]"), "qMap"},
        BrokenCase{"qMap one long", FirstStartWith(kQMap126, "\"qMap\":[" + Zeros(127) + "]"), "qMap"},
        BrokenCase{"qMap far too long", FirstStartWith(kQMap126, "\"qMap\":[" + Zeros(5000) + "]"), "qMap"},
        BrokenCase{"empty lvlBater", FirstStartWith("\"lvlBater\":[0,0,0,0,0]", "\"lvlBater\":[]"), "lvlBater"},
        BrokenCase{"fraction", FirstStartWith("\"many\":10", "\"many\":10.0"), "many"},
        BrokenCase{"exponent", FirstStartWith("\"many\":10", "\"many\":1e3"), "many"},
        BrokenCase{"fraction in an array", FirstStartWith("\"lvlBater\":[0", "\"lvlBater\":[0.5"), "lvlBater"},
        BrokenCase{"qMap above int32", FirstStartWith("\"qMap\":[0", "\"qMap\":[2147483648"), "qMap"},
        BrokenCase{"qMap below int32", FirstStartWith("\"qMap\":[0", "\"qMap\":[-2147483649"), "qMap"},
        BrokenCase{"lvlTempReaktor above int32", FirstStartWith("\"lvlTempReaktor\":0", "\"lvlTempReaktor\":2147483648"),
                   "lvlTempReaktor"},
        BrokenCase{"lvlUpdateElite below int32",
                   FirstStartWith("\"lvlUpdateElite\":[0", "\"lvlUpdateElite\":[-2147483649"), "lvlUpdateElite"},
        BrokenCase{"many above int64", FirstStartWith("\"many\":10", "\"many\":9223372036854775808"), "many"},
        BrokenCase{"hpMap below int64", FirstStartWith("\"hpMap\":[0", "\"hpMap\":[-9223372036854775809"), "hpMap"},
        BrokenCase{"atom above uint64", FirstStartWith("\"atom\":1", "\"atom\":18446744073709551616"), "atom"},
        BrokenCase{"leading zero", FirstStartWith("\"many\":10", "\"many\":010"), "malformed"},
        BrokenCase{"plus sign", FirstStartWith("\"many\":10", "\"many\":+10"), "malformed"},
        BrokenCase{"lone minus", FirstStartWith("\"many\":10", "\"many\":-"), "malformed"},
        BrokenCase{"string number", FirstStartWith("\"many\":10", "\"many\":\"10\""), "many"},
        BrokenCase{"boolean", FirstStartWith("\"enrgi\":0", "\"enrgi\":true"), "enrgi"},
        BrokenCase{"null", FirstStartWith("\"tempReactor\":0", "\"tempReactor\":null"), "tempReactor"},
        BrokenCase{"array for a number", FirstStartWith("\"maxen\":100", "\"maxen\":[100]"), "maxen"},
        BrokenCase{"object for a number", FirstStartWith("\"maxen\":100", "\"maxen\":{}"), "maxen"},
        BrokenCase{"number for an array", FirstStartWith(kQMap126, "\"qMap\":0"), "qMap"},
        BrokenCase{"nested array element", FirstStartWith("\"lvlBater\":[0", "\"lvlBater\":[[0]"), "lvlBater"},
        BrokenCase{"string element", FirstStartWith("\"lvlBater\":[0", "\"lvlBater\":[\"0\""), "lvlBater"},
        BrokenCase{"a broken repeat", ItemCodec::Write(FirstStart()).insert(1, "\"many\":\"x\","), "many"},
        BrokenCase{"top array", "[" + ItemCodec::Write(FirstStart()) + "]", "not a JSON object"},
        BrokenCase{"top number", "5", "not a JSON object"},
        BrokenCase{"top string", "\"{}\"", "not a JSON object"},
        BrokenCase{"top null", "null", "not a JSON object"},
        BrokenCase{"empty text", "", "malformed"},
        BrokenCase{"only whitespace", " \n\t", "malformed"},
        BrokenCase{"text after the object", ItemCodec::Write(FirstStart()) + "x", "malformed"},
        BrokenCase{"a NUL and text after the object", ItemCodec::Write(FirstStart()) + std::string(1, '\0') + "x",
                   "NUL"},
        BrokenCase{"a NUL alone after the object", ItemCodec::Write(FirstStart()) + std::string(1, '\0'), "NUL"},
        BrokenCase{"a NUL in whitespace", " " + std::string(1, '\0') + ItemCodec::Write(FirstStart()), "NUL"},
        BrokenCase{"second object", ItemCodec::Write(FirstStart()) + "{}", "malformed"},
        BrokenCase{"cut short", ItemCodec::Write(FirstStart()).substr(0, 300), "malformed"},
        BrokenCase{"trailing comma", FirstStartWith("[0,0,0,0,0]}", "[0,0,0,0,0],}"), "malformed"},
        BrokenCase{"comment", "/* x */" + ItemCodec::Write(FirstStart()), "malformed"}),
    [](const testing::TestParamInfo<BrokenCase>& param) {
      // GoogleTest takes only letters, digits and underscores in a name, so "qMap one short"
      // becomes "qMaponeshort". Two labels that differ only in blanks or punctuation would
      // collide. The cast matters because isalnum is undefined for a negative char.
      std::string name;
      for (const char* p = param.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

struct AcceptedCase {
  const char* what;
  std::string text;
  Item expected;
};

// Takes a plain function pointer, so the lambdas passed in must capture nothing.
Item FirstStartAnd(void (*change)(Item&)) {
  Item item = FirstStart();
  change(item);
  return item;
}

TEST(ItemCodecTest, AcceptedOddities) {
  const std::string doc = ItemCodec::Write(FirstStart());
  // The unknown nested value contains "qMap" and "many" one level down, and these must not be
  // taken for the real members. For another order, "many" is cut out of the document and put in
  // front; substr(1) drops the old opening brace, which the new prefix already supplies. Unknown
  // numbers may even exceed 64 bits, because their values are not used.
  const AcceptedCase cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + doc, FirstStart()},
      {"whitespace around the object", " \r\n\t" + doc + "\n\n", FirstStart()},
      {"whitespace between tokens", FirstStartWith("\"many\":10,", "\"many\" :\n 10 ,\t"), FirstStart()},
      {"unknown scalars", FirstStartWith("\"many\":10", "\"x\":1.5,\"y\":\"s\",\"z\":null,\"w\":99999999999999999999,\"many\":10"),
       FirstStart()},
      {"unknown nested value", FirstStartWith("\"atom\":1", "\"atom\":1,\"more\":{\"qMap\":[1],\"many\":[[{}],5]}"),
       FirstStart()},
      {"unknown member last", doc.substr(0, doc.size() - 1) + ",\"extra\":[true,false]}", FirstStart()},
      {"repeated scalar, last wins", doc.substr(0, doc.size() - 1) + ",\"many\":77}",
       FirstStartAnd([](Item& i) { i.many = 77; })},
      {"repeated array, last wins", doc.substr(0, doc.size() - 1) + ",\"lvlBater\":[1,2,3,4,5]}",
       FirstStartAnd([](Item& i) { i.lvlBater = {1, 2, 3, 4, 5}; })},
      {"members in another order", "{\"many\":10," + FirstStartWith(",\"many\":10", "").substr(1), FirstStart()},
      {"cell ids the game does not know", FirstStartWith("\"qMap\":[0,0", "\"qMap\":[-99,4000"),
       FirstStartAnd([](Item& i) { i.qMap[0] = -99, i.qMap[1] = 4000; })},
      {"negative zero", FirstStartWith("\"enrgi\":0", "\"enrgi\":-0"), FirstStart()},
  };
  for (const AcceptedCase& c : cases) {
    std::string error;
    const std::optional<Item> read = ItemCodec::Read(c.text, &error);
    // A refused row ends the whole test here, so the rows after it are not tried in that run.
    ASSERT_TRUE(read) << c.what << ": " << error;
    EXPECT_EQ(*read, c.expected) << c.what;
  }
}

TEST(ItemCodecTest, HandEditedFileReadsByName) {
  std::string error;
  const std::optional<Item> read = ItemCodec::Read(ReadFixture("hand_edited.json"), &error);
  ASSERT_TRUE(read) << error;
  // Starts from a default Item, so the slots not set below must come out of the file with their
  // default value too.
  Item expected;
  expected.qMap[0] = 1;
  expected.qMap[10] = 21;
  expected.qMap[124] = 999;
  // Slot 125 is the last of the 126, and like the -4 here, ids pass through the codec unjudged;
  // the load rules belong to the save controller.
  expected.qMap[125] = -4;
  expected.hpMap[0] = 15;
  expected.hpMap[10] = 320;
  expected.hpMap[125] = 7;
  expected.lvlBater = {1, 2, 3, 4, 5};
  expected.many = 12345678901234;  // the second "many"
  expected.maxen = 1500;
  expected.enrgi = 20;
  expected.atom = kMax64;
  expected.tempReactor = -5;
  expected.lvlTempReaktor = 7;
  expected.lvlUpdateElite = {3, 0, 4, 0, 0};
  EXPECT_EQ(*read, expected);
}

}  // namespace
}  // namespace bw
