// Reading language files: what is a record, what is no record, and what is an error.
#include "localisation/LocalizationData.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bw {
namespace {

// One row of the table. outcome picks the branch of the test that checks the result, and items is
// compared only under Record, so the {} in the other rows is a filler.
struct ParseCase {
  const char* name;
  std::string_view text;
  enum Outcome { Record, NoRecord, Error } outcome;
  std::vector<LocalizationItem> items;  // for a record
};
// GoogleTest finds this through the namespace of ParseCase, so it has to stay beside the struct;
// without it a failing row would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class LocalizationDataTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LocalizationDataTest, Parses) {
  const ParseCase& c = GetParam();
  // Filled beforehand so that the checks for "" show the parser clearing an old reason, both for a
  // record and for no record.
  std::string error = "left over";
  const std::optional<LocalizationData> data = ParseLanguageFile(c.text, &error);
  switch (c.outcome) {
    case ParseCase::Record:
      // ASSERT rather than EXPECT, since the next line dereferences the optional.
      ASSERT_TRUE(data.has_value()) << error;
      EXPECT_EQ(data->items, c.items);
      EXPECT_EQ(error, "");
      break;
    case ParseCase::NoRecord:
      EXPECT_FALSE(data.has_value());
      EXPECT_EQ(error, "");
      break;
    case ParseCase::Error:
      EXPECT_FALSE(data.has_value());
      EXPECT_NE(error, "");
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
      break;
  }
}

// A plain literal, because a raw one would keep \xEF\xBB\xBF as twelve characters instead of the
// three bytes of the UTF-8 mark.
constexpr std::string_view kBom = "\xEF\xBB\xBF{\"items\":[{\"key\":\"a\",\"value\":\"b\"}]}";

INSTANTIATE_TEST_SUITE_P(
    Files, LocalizationDataTest,
    ::testing::Values(
        ParseCase{"Empty", "", ParseCase::NoRecord, {}},
        ParseCase{"ItemsInFileOrder",
                  R"({"items":[{"key":"st1","value":"Uranium"},{"key":"tep1","value":"Вентиляция"}]})",
                  ParseCase::Record,
                  {{"st1", "Uranium"}, {"tep1", "Вентиляция"}}},
        // Keys are kept as they are: the loader, not the reader, refuses a repeated key.
        ParseCase{"RepeatedKeysAreKept", R"({"items":[{"key":"a","value":"1"},{"key":"a","value":"2"}]})",
                  ParseCase::Record,
                  {{"a", "1"}, {"a", "2"}}},
        ParseCase{"OtherMembersAreNotRead",
                  R"({"version":3,"items":[{"key":"k","value":"v","note":[1,{"x":null}]}],"extra":{}})",
                  ParseCase::Record,
                  {{"k", "v"}}},
        ParseCase{"EmptyTextsAndEscapes", R"({"items":[{"key":"","value":"line\nnext \"q\" \u00e9"}]})",
                  ParseCase::Record,
                  {{"", "line\nnext \"q\" \xC3\xA9"}}},
        ParseCase{"NoItems", R"({"language":"en_US"})", ParseCase::Record, {}},
        ParseCase{"EmptyItems", R"({"items":[]})", ParseCase::Record, {}},
        ParseCase{"ByteOrderMark", kBom, ParseCase::Record, {{"a", "b"}}},
        ParseCase{"WhitespaceOnly", " \n\t", ParseCase::Error, {}},
        ParseCase{"CutOff", R"({"items":[{"key":"a","val)", ParseCase::Error, {}},
        ParseCase{"TrailingGarbage", R"({"items":[]} x)", ParseCase::Error, {}},
        ParseCase{"TopLevelArray", R"([{"key":"a","value":"b"}])", ParseCase::Error, {}},
        ParseCase{"TopLevelText", R"("items")", ParseCase::Error, {}},
        ParseCase{"ItemsNotAnArray", R"({"items":{"key":"a","value":"b"}})", ParseCase::Error, {}},
        ParseCase{"ItemsNull", R"({"items":null})", ParseCase::Error, {}},
        ParseCase{"ItemNotAnObject", R"({"items":[{"key":"a","value":"b"},"c"]})", ParseCase::Error, {}},
        ParseCase{"KeyMissing", R"({"items":[{"value":"b"}]})", ParseCase::Error, {}},
        ParseCase{"ValueMissing", R"({"items":[{"key":"a"}]})", ParseCase::Error, {}},
        ParseCase{"KeyNotAText", R"({"items":[{"key":1,"value":"b"}]})", ParseCase::Error, {}},
        ParseCase{"ValueNotAText", R"({"items":[{"key":"a","value":null}]})", ParseCase::Error, {}},
        ParseCase{"InvalidUtf8", "{\"items\":[{\"key\":\"a\",\"value\":\"\xC3\x28\"}]}", ParseCase::Error, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bw
