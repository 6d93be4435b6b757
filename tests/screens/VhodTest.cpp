// The entry screen: the login panel opens only for the configured login and password, exactly.
#include "screens/Vhod.h"

#include <gtest/gtest.h>

#include "engine/widgets/InputField.h"
#include "support/GameFixture.h"

namespace bw::testing {
namespace {

// One row of the login table: what is typed into the two fields and whether the panel must then be
// open. The name becomes the suffix of the test's name, so it has to be unique and hold only
// letters, digits or underscores.
struct LoginCase {
  const char* name;
  const char* login;
  const char* password;
  bool opens;
};

class EntryLogin : public GameFixture, public ::testing::WithParamInterface<LoginCase> {};

// The shipped configuration expects "b" and "7".
TEST_P(EntryLogin, OpensThePanelOnlyForAnExactMatch) {
  app::RegisterScenes(engine);
  engine.LoadScene("Home");
  engine.Frame();
  // Checked before the tap, so a panel that starts out open can't pass the "match" row.
  EXPECT_FALSE(Find("entry/entryPanel").activeSelf());
  Get<InputField>("entry/login/loginField").text = GetParam().login;
  Get<InputField>("entry/login/passwordField").text = GetParam().password;
  Tap("entry/login/confirm");
  EXPECT_EQ(Find("entry/entryPanel").activeSelf(), GetParam().opens);
}

// Each failing row but "empty" changes one thing from the matching pair; "b " fails only if the
// input is compared untrimmed.
INSTANTIATE_TEST_SUITE_P(Typed, EntryLogin,
                         ::testing::Values(LoginCase{"match", "b", "7", true}, LoginCase{"wrongCase", "B", "7", false},
                                           LoginCase{"wrongPassword", "b", "8", false},
                                           LoginCase{"empty", "", "", false},
                                           LoginCase{"trailingBlank", "b ", "7", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameFixture, AnUnconfiguredEntryOpensForNobody) {
  // The fixture's constructor has already copied the shipped assets in, so the file must go before
  // the scene loads.
  Storage().files().erase(Storage().AssetPath("config.json"));
  app::RegisterScenes(engine);
  engine.LoadScene("Home");
  Tap("entry/login/confirm");  // both fields empty, both expected values empty
  EXPECT_FALSE(Find("entry/entryPanel").activeSelf());
}

TEST_F(GameFixture, TheEntryScreenOpensTheSceneWithBuildIndexOne) {
  app::RegisterScenes(engine);
  engine.LoadScene("Home");
  Tap("entry/play");
  // No frame runs after the tap, so the scene has to change within the tap itself.
  EXPECT_EQ(engine.CurrentScene(), "Game");
}

}  // namespace
}  // namespace bw::testing
