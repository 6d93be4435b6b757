// The page's state (Module.brumewickState()) and the runner's state line agree key for key in
// every scene: the same keys, the same values at the same moment, because one writer writes both.
// Only the runner has "scheduled" (its recording scheduler's list; the page lists the data
// folder's reminders as "reminders"), and the page's own keys take none of the runner's.
#include "web/GameState.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/Storage.h"
#include "headless/ScriptAction.h"
#include "headless/ScriptRunner.h"
#include "support/ShippedAssets.h"

namespace bw::web {
namespace {

using Json = nlohmann::json;

void ExpectAgree(Engine& engine, const headless::ScriptRunner& runner) {
  const Json line = Json::parse(runner.StateJson());
  const Json page = Json::parse(GameStateJson(engine, FrameCounts{}, nullptr));
  ASSERT_TRUE(line.contains("scheduled"));
  EXPECT_FALSE(page.contains("scheduled"));
  for (const auto& [key, value] : line.items()) {
    if (key == "scheduled") continue;
    ASSERT_TRUE(page.contains(key)) << key;
    EXPECT_EQ(page.at(key), value) << key;
  }
  for (const char* own : {"frames", "pointer", "pressed", "storageKept", "notice", "reminders"})
    EXPECT_TRUE(page.contains(own)) << own;
}

TEST(WebGameState, AgreesWithTheRunnersStateLineKeyForKeyInEveryScene) {
  for (const char* scene : {"LoadAd", "Game", "Home"}) {
    SCOPED_TRACE(scene);
    Engine engine{Services::ForTests()};
    bw::testing::CopyShippedAssets(dynamic_cast<MemoryStorage&>(engine.storage()));
    headless::ScriptRunner runner(engine);
    runner.Start(scene);
    ExpectAgree(engine, runner);
    if (std::string_view(scene) != "Game") continue;
    // After a cell, a few ticks and the reactor's values on their way.
    std::string error;
    for (const char* line : {R"({"select": 1})", R"({"tap": [2, 4]})", R"({"call": "PlayGame"})", R"({"ticks": 3})"}) {
      const std::optional<headless::ScriptAction> action = headless::ParseScriptLine(line, &error, kDefaultScreenHeight);
      ASSERT_TRUE(action) << error;
      ASSERT_TRUE(runner.Apply(*action, &error)) << error;
    }
    ExpectAgree(engine, runner);
    EXPECT_EQ(Json::parse(runner.StateJson()).at("celsMap")[22], 1);
  }
}

}  // namespace
}  // namespace bw::web
