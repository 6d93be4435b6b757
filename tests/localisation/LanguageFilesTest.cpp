// The two shipped language files: exactly the keys of TextKeys.h, every text real, and both
// load through the language manager from the assets folder with nothing missing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/CelsCatalog.h"
#include "engine/Engine.h"
#include "platform/posix/FileStorage.h"
#include "engine/widgets/Text.h"
#include "localisation/LoadLocalizahen.h"
#include "localisation/LocalizationData.h"
#include "localisation/LocalizedText.h"
#include "localisation/TextKeys.h"

namespace bw {
namespace {

// Holds the shipped language files against kTextKeys from several sides: each file is parsed on
// its own and its keys compared with the list, the names used by the cell catalogue and the shop's
// panel are looked up in it, and a scene with one text per key runs through the real manager. The
// assets folder is fixed when the test is built, so the tests read the real files from disk.
const std::string kAssets = BRUMEWICK_ASSETS_DIR;

// The set would swallow a repeated key, so the result of emplace is checked on the way.
// std::less<> allows lookups by string_view without making a string first.
std::set<std::string, std::less<>> KeySet() {
  std::set<std::string, std::less<>> keys;
  for (std::string_view k : kTextKeys) EXPECT_TRUE(keys.emplace(k).second) << "listed twice: " << k;
  return keys;
}

class LanguageFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageFiles, HoldExactlyTheGamesKeysWithRealTexts) {
  const std::string path = kAssets + "/Languages/" + GetParam() + ".json";
  platform::FileStorage storage("/nonexistent", kAssets);
  std::string error;
  const std::optional<std::string> text = storage.ReadText(path, &error);
  // A failed read or parse ends the test here, since the lines below dereference the result.
  ASSERT_TRUE(text) << path << ": " << error;
  const std::optional<LocalizationData> data = ParseLanguageFile(*text, &error);
  ASSERT_TRUE(data) << error;
  LocalizationTable table;
  ASSERT_TRUE(AddItemsInOrder(*data, table, &error)) << error;

  std::set<std::string, std::less<>> inFile;
  for (const auto& [key, value] : table) {
    inFile.insert(key);
    EXPECT_FALSE(value.empty()) << key;
    EXPECT_NE(value, LoadLocalizahen::kPlaceholder) << key;
    // front() and back() are undefined on an empty string; the empty value has already been
    // reported above.
    if (value.empty()) continue;
    EXPECT_TRUE(value.front() != ' ' && value.front() != '\n') << key << " starts with a blank";
    EXPECT_TRUE(value.back() != ' ' && value.back() != '\n') << key << " ends in a blank";
  }
  // Equality works both ways: a key missing from the file fails, and so does one the list does not
  // know.
  EXPECT_EQ(inFile, KeySet());
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFiles, ::testing::Values("ru_RU", "en_US"));

TEST(TextKeys, CoverEveryCellTypeName) {
  const std::set<std::string, std::less<>> keys = KeySet();
  for (std::int32_t id = 0; id < CelsCatalog::kTypeCount; ++id) {
    const std::string_view name = CelsCatalog::NameKey(id);
    // A type with an empty name key has nothing to look up and is passed over.
    if (!name.empty()) {
      EXPECT_TRUE(keys.count(name)) << "id " << id << ": " << name;
    }
  }
}

TEST(TextKeys, CoverTheShopsInfoPanel) {
  const std::set<std::string, std::less<>> keys = KeySet();
  for (const char* key : {"st1info", "st1", "teplinfo", "tep1", "rasplinfo", "rasp1", "teploendinfo1", "teploendinfo", "otvod1"})
    EXPECT_TRUE(keys.count(key)) << key;
}

// Every key through the manager, from the real assets folder: no placeholder, no error, and the
// two languages differ where a word differs.
TEST(LanguageFilesInTheGame, EveryKeyShowsItsTextInBothLanguages) {
  Services services = Services::ForTests();
  // The storage is swapped before the services move into the engine. The log stays the in-memory
  // one, which the error check below reads.
  services.storage = std::make_shared<platform::FileStorage>("/nonexistent", kAssets);
  Engine engine(std::move(services));
  std::vector<LocalizedText*> texts;
  engine.RegisterScene("Game", 0, [&texts](GameObject& root) {
    GameObject& m = root.CreateChild("LocalizationManager");
    m.tag = std::string(LoadLocalizahen::kTag);
    m.AddComponent<LoadLocalizahen>();
    for (std::string_view key : kTextKeys) {
      GameObject& o = root.CreateChild(std::string(key));
      o.AddComponent<Text>();
      texts.push_back(&o.AddComponent<LocalizedText>());
      texts.back()->key = key;
    }
  });
  engine.LoadScene("Game");
  engine.Frame();
  std::map<std::string, std::string> english;
  // The texts are copied because the switch overwrites the same widgets.
  for (const LocalizedText* t : texts) english[t->key] = t->text->text();

  LoadLocalizahen::loadLocalizahen->SetCurrentLanguage("ru_RU");
  for (const LocalizedText* t : texts) {
    EXPECT_NE(t->text->text(), LoadLocalizahen::kPlaceholder) << t->key;
    EXPECT_NE(english[t->key], LoadLocalizahen::kPlaceholder) << t->key;
  }
  for (const MemoryLog::Line& l : dynamic_cast<MemoryLog&>(engine.log()).lines) EXPECT_FALSE(l.error) << l.text;
  // The placeholder checks would also pass if one language were shown twice; a known word from
  // each shows that both files were used.
  EXPECT_EQ(english["sell"], "Sell");
  std::map<std::string, std::string> russian;
  for (const LocalizedText* t : texts) russian[t->key] = t->text->text();
  EXPECT_EQ(russian["uran"], "Уран");
}

}  // namespace
}  // namespace bw
