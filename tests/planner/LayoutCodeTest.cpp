// Layout codes: what a grid writes, that every grid reads back as itself, and that a code that is
// damaged, of another version or for another grid size is refused with a reason.
#include "planner/LayoutCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/CelsCatalog.h"
#include "support/Files.h"

namespace bw::planner {
namespace {

using bw::testing::CaseName;

LayoutIds Empty() { return LayoutIds{}; }

// The busy grid's pattern: fuel of every size beside vents, distributors and both exchangers.
LayoutIds Busy() {
  // No two neighbouring slots hold the same id, across the row ends too (4 then 21, 8 then 16, 13
  // then 1), so the code of this grid has no run to shorten and spends one character on each slot.
  // The cases below that edit its text by position rely on that.
  const int pattern[3][9] = {{1, 16, 2, 21, 3, 17, 34, 22, 4}, {21, 5, 18, 38, 6, 23, 7, 19, 8}, {16, 35, 22, 9, 39, 21, 10, 16, 13}};
  LayoutIds ids{};
  // Slots are numbered row by row, row * 9 + column, and the three pattern rows repeat down the
  // grid, so the last row, 13, takes pattern row 1.
  for (int i = 0; i < kGridRows; ++i)
    for (int j = 0; j < kGridColumns; ++j) ids[static_cast<std::size_t>(i * 9 + j)] = pattern[i % 3][j];
  return ids;
}

// Every type the shop sells, over and over, in runs of every length from 1.
LayoutIds EverySellable() {
  LayoutIds ids{};
  std::vector<std::int32_t> sold;
  for (std::int32_t id = 0; id < CelsCatalog::kTypeCount; ++id)
    if (LayoutCode::InCode(id)) sold.push_back(id);
  // The run length goes 1, 2, 3, 4, 5 and back to 1, each run taking the next sold type and
  // starting over after the last. Five runs fill 15 slots, so the 126 slots hold 43 runs.
  std::size_t k = 0, run = 1, s = 0;
  while (k < ids.size()) {
    for (std::size_t n = 0; n < run && k < ids.size(); ++n) ids[k++] = sold[s % sold.size()];
    ++s;
    run = run % 5 + 1;
  }
  return ids;
}

struct RoundTrip {
  std::string name;
  LayoutIds ids;
};

class LayoutCodeRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(LayoutCodeRoundTrip, ReadsBackAsTheSameGrid) {
  const std::string code = LayoutCode::Encode(GetParam().ids);
  EXPECT_TRUE(code.starts_with("BW1-14x9-")) << code;
  const DecodedLayout read = LayoutCode::Decode(code);
  ASSERT_TRUE(read.ids) << read.message;
  EXPECT_EQ(*read.ids, GetParam().ids);
  // The longest a code gets is one character a slot: 9 for the header, 126 slots, a hyphen and 8
  // checksum digits make 144. Runs may only shorten it.
  EXPECT_LE(code.size(), 144u);
}

INSTANTIATE_TEST_SUITE_P(Grids, LayoutCodeRoundTrip,
                         ::testing::Values(RoundTrip{"empty", Empty()}, RoundTrip{"busy", Busy()},
                                           RoundTrip{"everySellable", EverySellable()}),
                         CaseName<RoundTrip>);

TEST(LayoutCode, AnEmptyGridIsOneRunAndSpentOrAtomCellsAreWrittenEmpty) {
  EXPECT_EQ(LayoutCode::Encode(Empty()), "BW1-14x9-A126-" + [] {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", LayoutCode::Checksum(LayoutIds{}));
    return std::string(buf);
  }());
  // The first three slots come back as 0, while the 40 beside them must keep its place: leaving a
  // cell out may not shift those after it.
  LayoutIds worn = Empty();
  worn[0] = CelsCatalog::kSpent1;
  worn[1] = CelsCatalog::kAtomCell;
  worn[2] = 26;  // a battery: never on the grid
  worn[3] = 40;
  LayoutIds expected = Empty();
  expected[3] = 40;
  const DecodedLayout read = LayoutCode::Decode(LayoutCode::Encode(worn));
  ASSERT_TRUE(read.ids);
  EXPECT_EQ(*read.ids, expected);
}

TEST(LayoutCode, BlanksAndLineBreaksAnywhereAreIgnoredAndTheChecksumsCaseToo) {
  std::string code = LayoutCode::Encode(Busy());
  std::string spread = "  \n";
  // Breaks fall before characters 39, 79 and 119, all of them among the slots.
  for (std::size_t k = 0; k < code.size(); ++k) spread += (k % 40 == 39 ? std::string("\r\n") : "") + code[k];
  spread += " \t\n";
  ASSERT_TRUE(LayoutCode::Decode(spread).ids);
  // Only the last eight characters change case. In the slots case carries meaning: A is id 0 and a
  // is id 26.
  for (std::size_t k = code.size() - 8; k < code.size(); ++k) code[k] = static_cast<char>(std::toupper(code[k]));
  EXPECT_TRUE(LayoutCode::Decode(code).ids);
}

struct Refusal {
  std::string name;
  // Called in the test body, so a code is built only when its case runs.
  std::function<std::string()> code;
  LayoutCodeError error;
  std::string says;  // part of the message
};

// A code of the busy grid with `edit` made to its text.
std::function<std::string()> Edited(std::function<void(std::string&)> edit) {
  return [edit] {
    std::string code = LayoutCode::Encode(Busy());
    edit(code);
    return code;
  };
}

// A code whose slots are `slots` and whose checksum is right for `ids`.
std::function<std::string()> Crafted(std::string slots, LayoutIds ids, std::string header = "BW1-14x9-") {
  // With a checksum that fits the grid, a refusal can only come from how the slots are written.
  // A1A125 and A0126 both add up to the 126 empty slots, yet neither is the accepted spelling,
  // A126.
  return [=] {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", LayoutCode::Checksum(ids));
    return header + slots + "-" + buf;
  };
}

class LayoutCodeRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(LayoutCodeRefused, WithItsReason) {
  const Refusal& r = GetParam();
  const DecodedLayout read = LayoutCode::Decode(r.code());
  EXPECT_FALSE(read.ids);
  EXPECT_EQ(read.error, r.error);
  EXPECT_NE(read.message.find(r.says), std::string::npos) << read.message;
}

LayoutIds WithBattery() {
  LayoutIds ids{};
  // Matches the slots A5aA120: five empty, id 26 in slot 5, then 120 empty, 126 in all.
  ids[5] = 26;
  return ids;
}

// The edits count on the header being 9 characters: index 2 is the version digit, 4 to 7 the size,
// and slots start at 9. Changing c[12] turns slot 3 from V (21) into B (1) and keeps the count at
// 126, so only the checksum can tell. Erasing one character leaves 125 slots, inserting one makes
// 127, and cutting to 60 characters leaves 51 slots and no checksum.
INSTANTIATE_TEST_SUITE_P(
    Codes, LayoutCodeRefused,
    ::testing::Values(
        Refusal{"empty", [] { return std::string(" \n"); }, LayoutCodeError::NotACode, "empty"},
        Refusal{"words", [] { return std::string("hello there"); }, LayoutCodeError::NotACode, "not a layout code"},
        Refusal{"tooLong", [] { return std::string(5000, 'A'); }, LayoutCodeError::NotACode, "too long"},
        Refusal{"otherVersion", Edited([](std::string& c) { c[2] = '2'; }), LayoutCodeError::OtherVersion, "version 2"},
        Refusal{"wrongSize", Edited([](std::string& c) { c.replace(4, 4, "10x9"); }), LayoutCodeError::WrongSize, "10 x 9"},
        Refusal{"aSlotChanged", Edited([](std::string& c) { c[12] = c[12] == 'B' ? 'C' : 'B'; }), LayoutCodeError::Damaged,
                "checksum does not match"},
        Refusal{"aSlotLost", Edited([](std::string& c) { c.erase(20, 1); }), LayoutCodeError::Damaged, "125 slots"},
        Refusal{"aSlotMore", Edited([](std::string& c) { c.insert(20, "A"); }), LayoutCodeError::Damaged, "more than"},
        Refusal{"cutShort", Edited([](std::string& c) { c.resize(60); }), LayoutCodeError::Damaged, "slots"},
        Refusal{"checksumCut", Edited([](std::string& c) { c.pop_back(); }), LayoutCodeError::Damaged, "eight hex"},
        Refusal{"checksumGone", Edited([](std::string& c) { c.resize(c.rfind('-')); }), LayoutCodeError::Damaged, "missing"},
        Refusal{"notALetter", Edited([](std::string& c) { c[15] = '*'; }), LayoutCodeError::Damaged, "'*'"},
        Refusal{"noSize", [] { return std::string("BW1-A126-00000000"); }, LayoutCodeError::Damaged, "grid size"},
        Refusal{"countOfOne", Crafted("A1A125", LayoutIds{}), LayoutCodeError::Damaged, "repeat count"},
        Refusal{"countWithALeadingZero", Crafted("A0126", LayoutIds{}), LayoutCodeError::Damaged, "repeat count"},
        Refusal{"aBatteryOnTheGrid", Crafted("A5aA120", WithBattery()), LayoutCodeError::Damaged, "does not sell"}),
    CaseName<Refusal>);

}  // namespace
}  // namespace bw::planner
