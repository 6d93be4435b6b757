// Fuzz target for the save loader as the game runs it: the input is the save file of a game scene
// on in-memory storage. A file the codec accepts loads without a reset and hands every value to
// its owner, what cannot be corrected; any other is kept aside byte for byte and replaced by a
// reset. Either way the scene starts, one tick runs over what was loaded, and the file it leaves
// reads back.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/Scenes.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/GameLogic.h"
#include "economy/ShopLogic.h"
#include "engine/Engine.h"
#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"
#include "support/ShippedAssets.h"

namespace {

using namespace bw;

// One engine for the whole run; every input reloads the scene on it.
// The shipped assets (texts, configuration) are read once and laid out again for every input,
// so that the scenes start as they do in the game.
struct World {
  Engine engine{Services::ForTests()};
  MemoryStorage& storage = dynamic_cast<MemoryStorage&>(engine.storage());
  MemoryLog& log = dynamic_cast<MemoryLog&>(*engine.services().log);
  std::string path = engine.storage().DataPath(SavesGame::kFileName);
  std::map<std::string, std::string> assets;
  World() {
    app::RegisterScenes(engine);
    testing::CopyShippedAssets(storage);
    assets = storage.files();
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

bool KnownId(std::int32_t id) { return CelsCatalog::IsKnownId(id); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World w;
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Leave the previous input's scene before its files and log go.
  w.engine.LoadScene("Home");
  w.storage.files() = w.assets;
  w.storage.files()[w.path] = text;
  w.log.lines.clear();
  w.engine.settings().DeleteKey("GameOver");
  w.engine.services().random = std::make_shared<RandomSource>(1);
  // The test network and scheduler keep every request and reminder: fresh ones for every input,
  // or the records would grow with the run and look like a leak.
  w.engine.services().ads = Services::ForTests().ads;
  w.engine.services().notifications = Services::ForTests().notifications;

  const std::optional<Item> accepted = ItemCodec::Read(text);
  w.engine.LoadScene("Game");
  SavesGame* saves = SavesGame::saveh(w.engine);
  GameLogic* g = GameLogic::gl(w.engine);
  Check(saves != nullptr && g != nullptr);
  Check(w.log.Contains("nullll") != accepted.has_value());

  if (accepted) {
    Item item = *accepted;
    SavesGame::CorrectRecord(item);  // what cannot be, as the loader corrects it
    Check(g->many == item.many && g->atommany == item.atom && g->maxEnergy == item.maxen &&
          g->energy == item.enrgi && g->tempReactor == item.tempReactor);
    for (int i = 0; i < 5; ++i)
      Check(ShopLogic::shlog(w.engine)->GetLvlBater(i) == item.lvlBater[static_cast<std::size_t>(i)]);
    Check(saves->lvlup[0] >= 1 && (saves->lvlup[2] >= 4));
    for (const std::int32_t level : saves->lvlup) Check(level >= 0);
    Check(g->maxEnergy >= 0 && g->energy >= 0 && g->energy <= g->maxEnergy && g->tempReactor >= 0);
    for (int row = 0; row < GameLogic::kRows; ++row)
      for (int column = 0; column < GameLogic::kColumns; ++column) {
        const auto k = static_cast<std::size_t>(row * GameLogic::kColumns + column);
        const std::int32_t id = KnownId(item.qMap[k]) ? item.qMap[k] : 0;
        Check(g->celsMap[row][column] == id);
        Check(saves->hp[row][column] == (id < 1 ? 0 : item.hpMap[k]));
      }
    Check(!w.storage.Exists(w.path + ".broken"));
  } else {
    // The broken file is kept as it was; what replaced it is a reset.
    Check(w.storage.files()[w.path + ".broken"] == text);
    const std::optional<Item> reset = ItemCodec::Read(w.storage.files()[w.path]);
    Check(reset.has_value() && reset->many == 10 && reset->maxen == 100 && reset->atom == 1 && reset->enrgi == 0);
    Check(g->many == 10 && g->maxEnergy == 100 && g->energy == 0);
  }

  // The scene starts (the views take the loaded ids) and the reactor ticks once over them.
  w.engine.Frame();
  for (int row = 0; row < GameLogic::kRows; ++row)
    for (int column = 0; column < GameLogic::kColumns; ++column)
      Check(g->poolCelsBlock[row][column] != nullptr && g->poolCelsBlock[row][column]->id == g->celsMap[row][column]);
  g->PlayGame();
  for (int n = 0; n < 4 && g->CompletedCycles() < 1; ++n) w.engine.FastForward();
  Check(g->CompletedCycles() >= 1);
  Check(g->tempReactor >= 0);
  Check(ItemCodec::Read(w.storage.files()[w.path]).has_value());
  return 0;
}
