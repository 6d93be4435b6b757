// The language manager and the localised texts in a small scene: the choice of language, every
// way a load can fail, the placeholder's bounded reloads and the texts' lifecycle.
#include "localisation/LoadLocalizahen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "localisation/BtnSwitchLang.h"
#include "localisation/LocalizedText.h"

namespace bw {
namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// Runs the language manager, the localised texts and the switch buttons in an engine whose
// storage, settings, locale and log live in memory. A test places files with File(), sets the
// system or stored language, and then calls StartScene(), whose first frame makes the first load;
// anything that load should see must be in place before it. Press() then switches the language,
// and Shown(), the error counters and the manager tell what came of it. Tables of rows cover the
// choice of language, the first load and the switch; single tests cover reloads and lifetimes.
std::string LanguageFile(const Items& items) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [key, value] : items) list.push_back({{"key", key}, {"value", value}});
  return nlohmann::json{{"items", list}}.dump();
}

// Serves every row type with a `name`. GoogleTest accepts only letters, digits and underscores in
// it, and no name twice within one suite.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

// GoogleTest makes a new fixture for each test, so files, settings, log and scene never carry
// over.
class LocalisationTest : public ::testing::Test {
 protected:
  Engine engine{Services::ForTests()};
  // In the order of StartScene's keys. The scene owns the objects, so an entry must not be read
  // once its object is destroyed.
  std::vector<LocalizedText*> texts;

  // These casts rely on what Services::ForTests() supplies; a service of another type would throw
  // std::bad_cast here.
  MemoryStorage& Storage() { return dynamic_cast<MemoryStorage&>(engine.storage()); }
  MemoryLog& Log() { return dynamic_cast<MemoryLog&>(engine.log()); }
  FixedLocale& Locale() { return dynamic_cast<FixedLocale&>(*engine.services().locale); }
  ISettings& Settings() { return engine.settings(); }

  // The code "en_US" lands at /assets/Languages/en_US.json. Writing a file again replaces it, but
  // a running manager shows the new content only after its next load.
  void File(const std::string& code, const std::string& text) {
    Storage().files()[engine.storage().AssetPath("Languages/" + code + ".json")] = text;
  }

  // A text widget with its LocalizedText under `parent`.
  LocalizedText& AddText(GameObject& parent, const std::string& key) {
    GameObject& o = parent.CreateChild("text_" + key);
    // A starting text that no language file contains, so a widget that was never updated can be
    // told from one showing a text or the placeholder.
    o.AddComponent<Text>().SetText("scene text");
    LocalizedText& lt = o.AddComponent<LocalizedText>();
    lt.key = key;
    return lt;
  }

  // The scene "Game": the manager's object tagged "LocalizationManager", the two language
  // buttons, then one text per key, in this order; `extra` adds more. Runs its first frame.
  void StartScene(const std::vector<std::string>& keys, const std::function<void(GameObject&)>& extra = {},
                  bool withManager = true) {
    // The engine keeps this builder and runs it at every load of "Game", also after StartScene has
    // returned, so the keys and `extra` are captured by value.
    engine.RegisterScene("Game", 0, [this, keys, extra, withManager](GameObject& root) {
      // A second load builds new texts; the pointers into the old scene must go.
      texts.clear();
      if (withManager) {
        GameObject& m = root.CreateChild("LocalizationManager");
        m.tag = std::string(LoadLocalizahen::kTag);
        m.AddComponent<LoadLocalizahen>();
      }
      for (const char* code : {"ru_RU", "en_US"}) {
        // The object's name is the one place where the language code is given: the click passes
        // none, and Press() finds the button by the same name.
        GameObject& b = root.CreateChild(code);
        Button& button = b.AddComponent<Button>();
        BtnSwitchLang& sw = b.AddComponent<BtnSwitchLang>();
        button.OnClick([&sw] { sw.OnButtonClick(); });
      }
      for (const std::string& key : keys) texts.push_back(&AddText(root, key));
      if (extra) extra(root);
    });
    engine.LoadScene("Game");
    engine.Frame();
  }

  // Works after StartScene, for the two codes that have a button. Tests read the texts straight
  // after it with no frame between, so the whole switch, file and texts included, has to happen
  // inside the tap.
  void Press(const char* code) { engine.SceneRoot().FindChild(code)->GetComponent<Button>()->Tap(); }
  std::string Shown(std::size_t k) { return texts.at(k)->text->text(); }
  std::vector<std::string> AllShown() {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < texts.size(); ++k) out.push_back(Shown(k));
    return out;
  }
  // Counts error lines containing `part`. Tests mostly ask for exactly one, so a message logged
  // twice fails as well.
  std::size_t Errors(std::string_view part) {
    std::size_t n = 0;
    for (const MemoryLog::Line& l : Log().lines)
      if (l.error && l.text.find(part) != std::string::npos) ++n;
    return n;
  }
  std::size_t ErrorCount() {
    std::size_t n = 0;
    for (const MemoryLog::Line& l : Log().lines) n += l.error ? 1 : 0;
    return n;
  }
  // Compares whole lines, unlike Errors(): the reload counts are logged as bare numbers, and a
  // search for "1" would also find "10".
  std::size_t InfoCount(std::string_view text) {
    std::size_t n = 0;
    for (const MemoryLog::Line& l : Log().lines) n += !l.error && l.text == text ? 1 : 0;
    return n;
  }
  // Only for scenes with a living manager, as the pointer is dereferenced unchecked; tests where
  // it may be null ask loadLocalizahen(engine) themselves.
  LoadLocalizahen& Manager() { return *LoadLocalizahen::loadLocalizahen(engine); }
};

// Spelled out instead of taken from LoadLocalizahen, so a change to the placeholder there shows up
// as failures here.
constexpr const char* kPlaceholder = "-----";

// ---- choosing the language -------------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  const char* systemLanguage;
  std::optional<std::string> stored;  // "Language" before the start
  // Expected in the settings, in the manager and as a line of the log.
  const char* chosen;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in a failure;
// without it the row would appear as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// LocalisationTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LanguageChoice : public LocalisationTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoice, IsMadeOnceFromTheSystemLanguage) {
  const ChoiceCase& c = GetParam();
  File("ru_RU", LanguageFile({{"hello", "Привет"}}));
  File("en_US", LanguageFile({{"hello", "Hello"}}));
  Locale().language = c.systemLanguage;
  // Without a stored code the setting stays absent, and that is the case in which the system
  // language decides.
  if (c.stored) Settings().SetString("Language", *c.stored);

  StartScene({"hello"});

  EXPECT_EQ(Settings().GetString("Language"), c.chosen);
  EXPECT_EQ(Manager().CurrentLanguage(), c.chosen);
  // Both files exist, so the word shown tells which one was read. The std::string is needed
  // because == on two char pointers compares addresses.
  EXPECT_EQ(Shown(0), std::string(c.chosen) == "ru_RU" ? "Привет" : "Hello");
  EXPECT_EQ(InfoCount(c.chosen), 1u) << "the chosen code is logged";
  EXPECT_EQ(ErrorCount(), 0u);
}

// Russian, Ukrainian and Belarusian lead to ru_RU whatever the letter case, the region or its
// separator; "BE-BY" and "ukr" count like "be" and "uk". The other system languages here lead to
// en_US.
INSTANTIATE_TEST_SUITE_P(
    FirstAndLaterStarts, LanguageChoice,
    ::testing::Values(ChoiceCase{"Russian", "ru", std::nullopt, "ru_RU"},
                      ChoiceCase{"Ukrainian", "uk", std::nullopt, "ru_RU"},
                      ChoiceCase{"Belarusian", "be", std::nullopt, "ru_RU"},
                      ChoiceCase{"RussianWithRegion", "ru_RU", std::nullopt, "ru_RU"},
                      ChoiceCase{"BelarusianUpperCaseWithRegion", "BE-BY", std::nullopt, "ru_RU"},
                      ChoiceCase{"UkrainianThreeLetters", "ukr", std::nullopt, "ru_RU"},
                      ChoiceCase{"German", "de", std::nullopt, "en_US"},
                      ChoiceCase{"English", "en", std::nullopt, "en_US"},
                      ChoiceCase{"Kazakh", "kk", std::nullopt, "en_US"},
                      ChoiceCase{"NoSystemLanguage", "", std::nullopt, "en_US"},
                      // The stored code rules once it is there, whatever the system says now.
                      ChoiceCase{"SecondStartOnARussianPhoneKeepsEnglish", "ru", "en_US", "en_US"},
                      ChoiceCase{"SecondStartOnAGermanPhoneKeepsRussian", "de", "ru_RU", "ru_RU"}),
    CaseName<ChoiceCase>);

// ---- the first load, and every way it fails --------------------------------------------------

struct FirstLoadCase {
  const char* name;
  std::optional<std::string> stored;  // the stored code; the English system's choice otherwise
  std::optional<std::string> file;    // the file at the stored code's path (or at `path`)
  std::optional<std::string> path;    // a file placed there instead (for codes that are not names)
  std::vector<std::string> shown;     // by the texts "a", "st1", "c"
  std::vector<std::string> errors;    // parts of error lines that must be logged
};
void PrintTo(const FirstLoadCase& c, std::ostream* os) { *os << c.name; }

class FirstLoad : public LocalisationTest, public ::testing::WithParamInterface<FirstLoadCase> {};

TEST_P(FirstLoad, ShowsWhatTheFileGives) {
  const FirstLoadCase& c = GetParam();
  if (c.stored) Settings().SetString("Language", *c.stored);
  if (c.file) {
    // Placed under the raw path without going through File(), so the file would be found if the
    // manager let such a code through.
    if (c.path)
      Storage().files()[*c.path] = *c.file;
    else
      File(c.stored.value_or("en_US"), *c.file);
  }

  // Each row's `shown` has one entry per key in this order, so another key here needs another
  // entry in every row.
  StartScene({"a", "st1", "c"});

  EXPECT_EQ(AllShown(), c.shown);
  // A row may name just some of the errors it causes; only a row with no parts demands a log
  // without errors.
  for (const std::string& part : c.errors) EXPECT_EQ(Errors(part), 1u) << part;
  if (c.errors.empty()) {
    EXPECT_EQ(ErrorCount(), 0u);
  }
}

const std::string kAllThree = LanguageFile({{"a", "A"}, {"st1", "Fuel rod"}, {"c", "C"}});
const std::vector<std::string> kNothing = {kPlaceholder, kPlaceholder, kPlaceholder};

// Items are counted from 0. In the duplicate row "a" and "st1" (items 0 and 1) are kept, the
// second "a" at item 2 ends the reading, and "c" at item 3 never reaches the table, so its text
// shows the placeholder. The line break in "en\nUS" is logged as a question mark, which keeps the
// message on one line. "de_DE-1" shows that digits and a hyphen still make a plain name.
INSTANTIATE_TEST_SUITE_P(
    Files, FirstLoad,
    ::testing::Values(
        FirstLoadCase{"EveryKeyThere", std::nullopt, kAllThree, std::nullopt, {"A", "Fuel rod", "C"}, {}},
        FirstLoadCase{"MissingFile",
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      kNothing,
                      {"/assets/Languages/en_US.json gives no texts: it could not be read",
                       "Localized text with key \"a\" not found", "Localized text with key \"st1\" not found"}},
        FirstLoadCase{"EmptyFile",
                      std::nullopt,
                      "",
                      std::nullopt,
                      kNothing,
                      {"gives no texts: the file is empty", "Localized text with key \"c\" not found"}},
        // No table has ever been loaded, so the lookups fail with an error of their own.
        FirstLoadCase{"InvalidJson",
                      std::nullopt,
                      R"({"items":[{"key":"a","value":"A"})",
                      std::nullopt,
                      kNothing,
                      {"is not a valid language file", "Localized text with key \"a\" cannot be looked up"}},
        FirstLoadCase{"DuplicateKeyKeepsTheItemsBeforeIt",
                      std::nullopt,
                      LanguageFile({{"a", "A"}, {"st1", "Fuel rod"}, {"a", "again"}, {"c", "C"}}),
                      std::nullopt,
                      {"A", "Fuel rod", kPlaceholder},
                      {"the key \"a\" occurs a second time, at item 2", "Localized text with key \"c\" not found"}},
        FirstLoadCase{"MissingKey",
                      std::nullopt,
                      LanguageFile({{"a", "A"}, {"c", "C"}}),
                      std::nullopt,
                      {"A", kPlaceholder, "C"},
                      {"Localized text with key \"st1\" not found"}},
        FirstLoadCase{"KeysCompareExactly",
                      std::nullopt,
                      LanguageFile({{"A", "upper"}, {"st1 ", "blank"}, {"c", "C"}}),
                      std::nullopt,
                      {kPlaceholder, kPlaceholder, "C"},
                      {"Localized text with key \"a\" not found", "Localized text with key \"st1\" not found"}},
        // A stored code that is not a plain name never reaches a file, even one that is there.
        FirstLoadCase{"CodeClimbingOutOfTheFolder",
                      "../../data/DataH",
                      kAllThree,
                      "/assets/Languages/../../data/DataH.json",
                      kNothing,
                      {"language \"../../data/DataH\" gives no texts: the code is not a plain name"}},
        FirstLoadCase{"CodeNamingASubfolder",
                      "en_US/../en_US",
                      kAllThree,
                      "/assets/Languages/en_US/../en_US.json",
                      kNothing,
                      {"the code is not a plain name"}},
        FirstLoadCase{"CodeWithAControlCharacter",
                      std::string("en\nUS"),
                      kAllThree,
                      "/assets/Languages/en\nUS.json",
                      kNothing,
                      {"language \"en?US\" gives no texts"}},
        FirstLoadCase{"EmptyCode", "", kAllThree, "/assets/Languages/.json", kNothing, {"the code is not a plain name"}},
        FirstLoadCase{"OtherPlainCodeIsUsedAsAFileName", "de_DE-1", kAllThree, std::nullopt, {"A", "Fuel rod", "C"}, {}}),
    CaseName<FirstLoadCase>);

TEST_F(LocalisationTest, MissingKeyMessageNamesTheKey) {
  File("en_US", LanguageFile({{"a", "A"}}));
  StartScene({"st1"});
  EXPECT_EQ(Shown(0), kPlaceholder);
  EXPECT_TRUE(Log().Contains("Localized text with key \"st1\" not found"));
  std::string error;
  // The manager answers a missing key with no value and a message; the placeholder on the screen
  // is put there by the text, not returned by the lookup.
  EXPECT_EQ(Manager().GetLocalizedValue("st1", &error), std::nullopt);
  EXPECT_EQ(error, "Localized text with key \"st1\" not found");
  EXPECT_EQ(Manager().GetLocalizedValue("a"), "A");
}

// ---- switching, and every way the new file fails ---------------------------------------------

struct SwitchCase {
  const char* name;
  std::optional<std::string> file;  // ru_RU.json
  std::vector<std::string> shown;   // by "a", "b", "c" after the switch
  // Asked of the manager directly, because after a failed switch the table and the texts on the
  // screen can disagree. A nullopt means the key must be absent.
  std::vector<std::pair<std::string, std::optional<std::string>>> lookups;
  const char* error;  // a part of the logged error, or ""
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class Switching : public LocalisationTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switching, FromEnglishToAFile) {
  const SwitchCase& c = GetParam();
  File("en_US", LanguageFile({{"a", "A1"}, {"b", "B1"}, {"c", "C1"}}));
  if (c.file) File("ru_RU", *c.file);
  StartScene({"a", "b", "c"});
  // The English texts must really be on screen first, or the rows that expect them to stay would
  // prove nothing.
  ASSERT_EQ(AllShown(), (std::vector<std::string>{"A1", "B1", "C1"}));

  Press("ru_RU");

  EXPECT_EQ(AllShown(), c.shown);
  // The new code is in use and stored whatever the file did.
  EXPECT_EQ(Manager().CurrentLanguage(), "ru_RU");
  EXPECT_EQ(Settings().GetString("Language"), "ru_RU");
  for (const auto& [key, value] : c.lookups) EXPECT_EQ(Manager().GetLocalizedValue(key), value) << key;
  if (*c.error)
    EXPECT_EQ(Errors(c.error), 1u);
  else
    EXPECT_EQ(ErrorCount(), 0u);
}

// The language code, the table and the texts can each end in a different state. With the duplicate
// key the table holds only the new "a", yet all three texts stay English. With "b" missing, the
// texts are told in the order of creation: "a" changes, "b" fails and shows the placeholder, and
// "c" keeps "C1" although the table already has its new value.
INSTANTIATE_TEST_SUITE_P(
    Files, Switching,
    ::testing::Values(
        SwitchCase{"EveryKeyThere",
                   LanguageFile({{"a", "А2"}, {"b", "Б2"}, {"c", "В2"}}),
                   {"А2", "Б2", "В2"},
                   {{"a", "А2"}},
                   ""},
        // A broken file changes nothing: the old table answers on.
        SwitchCase{"InvalidJsonKeepsTheOldTable", "{\"items\":", {"A1", "B1", "C1"}, {{"a", "A1"}}, "is not a valid"},
        // No file: the table is emptied, but the texts are not told.
        SwitchCase{"MissingFileEmptiesTheTable", std::nullopt, {"A1", "B1", "C1"}, {{"a", std::nullopt}}, "gives no texts"},
        SwitchCase{"DuplicateKeyKeepsItemsBeforeItAndTellsNoText",
                   LanguageFile({{"a", "А2"}, {"a", "again"}, {"b", "Б2"}}),
                   {"A1", "B1", "C1"},
                   {{"a", "А2"}, {"b", std::nullopt}},
                   "occurs a second time"},
        // A failing text ends the calling of the texts after it.
        SwitchCase{"MissingKeyStopsTheTextsAfterIt",
                   LanguageFile({{"a", "А2"}, {"c", "В2"}}),
                   {"А2", kPlaceholder, "C1"},
                   {{"c", "В2"}},
                   "Localized text with key \"b\" not found"}),
    CaseName<SwitchCase>);

TEST_F(LocalisationTest, PressingTheLanguageInUseReadsTheFileAgainAndTellsEveryTextOnce) {
  File("en_US", LanguageFile({{"a", "A1"}, {"b", "B1"}}));
  StartScene({"a", "b"});
  int raised = 0;
  // Added after the scene's start, so the first load is not counted.
  Manager().OnLanguageChanged.Add({&raised, 0}, [&raised] { ++raised; });
  // Replaced after the first load, so "A2" and "B2" can appear only if the press reads the file
  // again even though the language stays the same.
  File("en_US", LanguageFile({{"a", "A2"}, {"b", "B2"}}));

  Press("en_US");

  EXPECT_EQ(raised, 1);
  EXPECT_EQ(AllShown(), (std::vector<std::string>{"A2", "B2"}));
}

TEST_F(LocalisationTest, TextsFollowEveryLanguageSwitch) {
  File("en_US", LanguageFile({{"sell", "Sell"}}));
  File("ru_RU", LanguageFile({{"sell", "Продать"}}));
  StartScene({"sell"});
  Press("ru_RU");
  EXPECT_EQ(Shown(0), "Продать");
  // Going back checks that a text still listens after its first switch.
  Press("en_US");
  EXPECT_EQ(Shown(0), "Sell");
  EXPECT_EQ(Settings().GetString("Language"), "en_US");
}

// ---- the placeholder ---------------------------------------------------------------------------

TEST_F(LocalisationTest, PlaceholderValueGivesExactlyTenReloadsAndACleanCounterOnceARealTextShows) {
  File("en_US", LanguageFile({{"a", kPlaceholder}, {"b", "B"}}));
  File("ru_RU", LanguageFile({{"a", "А"}, {"b", "Б"}}));
  StartScene({"a", "b"});

  EXPECT_EQ(Shown(0), kPlaceholder);
  EXPECT_EQ(texts[0]->s, 10);
  EXPECT_EQ(InfoCount("en_US"), 11u) << "the first load and ten reloads";
  // Each reload logs its number once, from 1 to 10, and there is no eleventh.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(InfoCount(std::to_string(n)), 1u) << n;
  EXPECT_EQ(InfoCount("11"), 0u);
  EXPECT_EQ(Shown(1), "B");
  EXPECT_EQ(texts[1]->s, 0);
  EXPECT_EQ(ErrorCount(), 0u);

  // Once a real text shows, the counter starts again, so the next placeholder reloads ten times.
  Press("ru_RU");
  EXPECT_EQ(Shown(0), "А");
  EXPECT_EQ(texts[0]->s, 0);
  // Emptied so that the counts below cover the next switch alone.
  Log().lines.clear();
  Press("en_US");
  EXPECT_EQ(Shown(0), kPlaceholder);
  EXPECT_EQ(texts[0]->s, 10);
  // Ten, not eleven as at the start: the reloads log the code, and the press adds no line of its
  // own.
  EXPECT_EQ(InfoCount("en_US"), 10u);
}

// Texts do not reload for a missing key: only a value that is itself the placeholder asks.
TEST_F(LocalisationTest, MissingKeyAsksForNoReload) {
  File("en_US", LanguageFile({{"b", "B"}}));
  StartScene({"a"});
  EXPECT_EQ(texts[0]->s, 0);
  // The one line comes from the first load.
  EXPECT_EQ(InfoCount("en_US"), 1u);
}

// Many texts showing the placeholder at once nest their reloads inside each other; the nesting
// stops at a bound instead of running off the stack.
TEST_F(LocalisationTest, ManyPlaceholderTextsStopAtTheNestingBound) {
  Items items;
  std::vector<std::string> keys;
  // Forty texts with ten reloads each could nest 400 loads deep, far enough to meet the bound
  // before the texts' own counts run out.
  for (int k = 0; k < 40; ++k) {
    keys.push_back("k" + std::to_string(k));
    items.push_back({keys.back(), kPlaceholder});
  }
  File("en_US", LanguageFile(items));
  StartScene(keys);
  for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(Shown(k), kPlaceholder);
  // Only the presence of the message is fixed, not how often the bound is met while the nested
  // loads unwind.
  EXPECT_GE(Errors("no further reload"), 1u);
  // Each text still asks for ten reloads at most.
  for (const LocalizedText* t : texts) EXPECT_LE(t->s, 10);
  // An upper limit: the first load plus ten for each of the 40 texts makes 401 lines.
  EXPECT_LE(InfoCount("en_US"), 1 + 10 * keys.size());
}

// ---- texts ----------------------------------------------------------------------------------

TEST_F(LocalisationTest, SettingTheKeyShowsNothingUntilTheTextIsUpdated) {
  File("en_US", LanguageFile({{"a", "A"}, {"b", "B"}}));
  StartScene({"a"});
  // Only the key changes here; the widget keeps "A" until UpdateText() looks the new key up.
  texts[0]->SetKey("b");
  EXPECT_EQ(texts[0]->Key(), "b");
  EXPECT_EQ(Shown(0), "A");
  texts[0]->UpdateText();
  EXPECT_EQ(Shown(0), "B");
  EXPECT_EQ(texts[0]->lt, texts[0]);
}

TEST_F(LocalisationTest, TextOnAPanelShownLaterShowsTheLanguageInUseAtOnce) {
  File("en_US", LanguageFile({{"a", "A"}}));
  File("ru_RU", LanguageFile({{"a", "А"}}));
  LocalizedText* late = nullptr;
  GameObject* panel = nullptr;
  StartScene({}, [&](GameObject& root) {
    panel = &root.CreateChild("panel");
    // Switched off before the text is added, so the text has not had its first update when the
    // language changes. No further switch comes after the panel opens, so the text has to take the
    // current language from the table itself.
    panel->SetActive(false);
    late = &AddText(*panel, "a");
  });
  Press("ru_RU");
  panel->SetActive(true);
  engine.Frame();
  EXPECT_EQ(late->text->text(), "А");

  // A copy made from a template after the load, too.
  GameObject& copy = engine.Instantiate([this](GameObject& o) { AddText(o, "a"); }, engine.SceneRoot(), "copy");
  engine.Frame();
  // AddText() does not enter the copy's text into `texts`, so it is found through the child's
  // name, "text_" plus the key.
  EXPECT_EQ(copy.FindChild("text_a")->GetComponent<Text>()->text(), "А");
}

TEST_F(LocalisationTest, TextOnAHiddenPanelFollowsALanguageSwitch) {
  File("en_US", LanguageFile({{"a", "A"}}));
  File("ru_RU", LanguageFile({{"a", "А"}}));
  StartScene({"a"});
  // Hidden after its first update, unlike the panel above. Hiding does not end the subscription,
  // so the switch reaches the widget while it is inactive and without another frame.
  texts[0]->gameObject().SetActive(false);
  Press("ru_RU");
  EXPECT_EQ(texts[0]->text->text(), "А");
}

TEST_F(LocalisationTest, DestroyedTextsLeaveTheEventAndDestroyedManagersTheSharedField) {
  File("en_US", LanguageFile({{"a", "A"}, {"b", "B"}}));
  StartScene({"a", "b"});
  // Valid only until the manager is destroyed below; from then on the shared field is asked
  // instead.
  LoadLocalizahen& manager = Manager();
  // One listener for each text; the language buttons add none.
  EXPECT_EQ(manager.OnLanguageChanged.Count(), 2u);
  engine.Destroy(texts[0]->gameObject());
  engine.Frame();
  EXPECT_EQ(manager.OnLanguageChanged.Count(), 1u);

  // The manager goes first; the text that listened to it goes later without touching it.
  engine.Destroy(*engine.SceneRoot().FindChild("LocalizationManager"));
  engine.Frame();
  EXPECT_EQ(LoadLocalizahen::loadLocalizahen(engine), nullptr);
  // With no manager left, an update replaces the "B" still on the widget with the placeholder and
  // logs why.
  texts[1]->UpdateText();
  EXPECT_EQ(Shown(1), kPlaceholder);
  EXPECT_EQ(Errors("finds no language manager to look up in"), 1u);
  engine.Destroy(texts[1]->gameObject());
  engine.Frame();
}

TEST_F(LocalisationTest, EachSceneLoadPublishesItsOwnManager) {
  File("en_US", LanguageFile({{"a", "A"}}));
  StartScene({"a"});
  LoadLocalizahen* first = LoadLocalizahen::loadLocalizahen(engine);
  ASSERT_NE(first, nullptr);
  engine.LoadScene("Game");
  engine.Frame();
  // The new manager may be allocated at the old one's address, so it is identified by its object
  // and not by comparing it with `first`.
  ASSERT_NE(LoadLocalizahen::loadLocalizahen(engine), nullptr);
  EXPECT_EQ(LoadLocalizahen::loadLocalizahen(engine)->gameObject().name(), "LocalizationManager");
  EXPECT_EQ(Shown(0), "A");
  // One line for each load of the scene.
  EXPECT_EQ(InfoCount("en_US"), 2u);
}

TEST_F(LocalisationTest, TextWithoutAManagerInTheSceneIsNotSubscribedAndSaysSo) {
  StartScene({"a"}, {}, /*withManager=*/false);
  EXPECT_EQ(Shown(0), "scene text");
  EXPECT_EQ(Errors("finds no language manager (no object tagged LocalizationManager)"), 1u);
  // This shorter part also matches the message counted above, hence two. It has to be counted
  // before the press, because the button's own message contains the same words.
  EXPECT_EQ(Errors("finds no language manager"), 2u) << "creation and the first update";
  Press("en_US");
  EXPECT_EQ(Errors("the language button en_US finds no language manager"), 1u);
}

TEST_F(LocalisationTest, TextWithoutAWidgetSaysSo) {
  File("en_US", LanguageFile({{"a", "A"}}));
  // Built by hand because AddText() always adds a Text along with the LocalizedText.
  StartScene({}, [](GameObject& root) { root.CreateChild("bare").AddComponent<LocalizedText>().key = "a"; });
  EXPECT_EQ(Errors("has no text widget"), 1u);
}

TEST_F(LocalisationTest, AnotherManagersTextLooksUpInTheSharedOne) {
  File("en_US", LanguageFile({{"a", "A"}}));
  StartScene({"a"}, [](GameObject& root) {
    // Created after the texts and given no tag: a search by tag still finds the first manager,
    // while the shared field takes the one created last.
    GameObject& second = root.CreateChild("second");
    second.AddComponent<LoadLocalizahen>();
  });
  // The second manager, created last, is the shared one; the text listens to the tagged one.
  EXPECT_EQ(texts[0]->localizationManager, engine.SceneRoot().FindChild("LocalizationManager")->GetComponent<LoadLocalizahen>());
  EXPECT_EQ(LoadLocalizahen::loadLocalizahen(engine), engine.SceneRoot().FindChild("second")->GetComponent<LoadLocalizahen>());
  EXPECT_EQ(Shown(0), "A");
}

}  // namespace
}  // namespace bw
