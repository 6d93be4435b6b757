// The consent screen: asked once, the answer stored for the advertisements, then passed through;
// the settings panel's way back reopens the question.
#include "screens/AdGPDR.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace bw::testing {
namespace {

// Starts the app at scene 0 and judges the answer by three things: the current scene, the stored
// integers and the consent object's npaValue. OpenTheApp comes first in each test, since it
// registers the scenes the lookups and taps rely on.
class ConsentTest : public GameFixture {
 protected:
  void OpenTheApp() {
    app::RegisterScenes(engine);
    engine.LoadScene(0);
    engine.Frame();
  }
  AdGPDR& Consent() { return Get<AdGPDR>("consent"); }
  int Stored(const char* key) { return engine.settings().GetInt(key); }
};

TEST_F(ConsentTest, TheFirstStartWaitsForTheAnswer) {
  OpenTheApp();
  engine.RunFrames(10);
  EXPECT_EQ(engine.CurrentScene(), "LoadAd");
  EXPECT_EQ(Consent().npaValue, 0);
}

struct AnswerCase {
  const char* control;
  // Expected under "npagame": 0 after accept, 1 after cancel.
  int npa;
};

class ConsentAnswer : public ConsentTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswer, IsStoredAndTheNextStartGoesStraightToTheGame) {
  OpenTheApp();
  Tap(std::string("consent/") + GetParam().control);
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "Game");
  EXPECT_EQ(Stored("npagame"), GetParam().npa);
  EXPECT_EQ(Stored("startnpa"), 1);
  // No frame runs after this load, so the stored answer must lead on to the game during the load
  // itself.
  engine.LoadScene(0);
  EXPECT_EQ(engine.CurrentScene(), "Game");
}

INSTANTIATE_TEST_SUITE_P(Controls, ConsentAnswer,
                         ::testing::Values(AnswerCase{"accept", 0}, AnswerCase{"cancel", 1}));

TEST_F(ConsentTest, TheSettingsWayBackSavesFirstAndAsksAgainWithNonPersonalisedAds) {
  OpenTheApp();
  Tap("consent/accept");
  engine.Frame();
  gl().many = 4242;  // not saved yet
  Tap("Settings/open");
  Tap("Settings/settings/adSettings");
  // Checked before the next frame, so the tap itself must have written the save.
  EXPECT_EQ(SavedItem().many, 4242);
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "LoadAd");
  EXPECT_EQ(Stored("startnpa"), 0);
  // Accepting stored 0 here, so the 1 comes from the way back.
  EXPECT_EQ(Stored("npagame"), 1);
  EXPECT_EQ(Consent().npaValue, 1);
}

}  // namespace
}  // namespace bw::testing
