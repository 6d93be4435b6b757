// brumewick_soak: random play on the game scene for many ticks, through the controls a player uses,
// with the reactor's invariants checked after every pass of the tick routine.
// Usage: brumewick_soak [--ticks N] [--seed S]; exits 1 naming the tick and the invariant broken.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenes.h"
#include "core/CelsBlock.h"
#include "core/CelsCatalog.h"
#include "core/Upgrades.h"
#include "core/GameLogic.h"
#include "economy/ButtUpdate.h"
#include "economy/ShopCels.h"
#include "economy/ShopLogic.h"
#include "economy/SizeButtonShopBatt.h"
#include "economy/UpdateElite.h"
#include "engine/Engine.h"
#include "engine/widgets/Button.h"
#include "persistence/ItemCodec.h"
#include "persistence/SavesGame.h"

namespace bw {
namespace {

// The shop's item ids, as its pages offer them, the demolish tool first.
const std::vector<std::int32_t> kShopIds = [] {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 0; id < CelsCatalog::kTypeCount; ++id)
    if (CelsCatalog::HasShopButton(id)) ids.push_back(id);
  return ids;
}();
const int kShopIdCount = static_cast<int>(kShopIds.size());
constexpr const char* kPages[] = {"fuel", "heat", "reserved", "exchangers"};

struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Soak {
 public:
  Soak(std::int64_t ticks, std::uint64_t seed)
      : ticks_(ticks), seed_(seed), dice_(seed), engine_(Services::ForTests(seed)) {}

  int Run() {
    std::printf("soak: %" PRId64 " ticks, seed %" PRIu64 "\n", ticks_, seed_);
    std::fflush(stdout);
    app::RegisterScenes(engine_);
    engine_.LoadScene("Game");
    engine_.Frame();
    const auto began = std::chrono::steady_clock::now();
    try {
      while (tick_ < ticks_) {
        Play();
        NextPass();
        Check();
      }
    } catch (const Broken& e) {
      std::printf("soak: FAILED at tick %" PRId64 " (seed %" PRIu64 "): %s\n", tick_, seed_, e.what());
      return 1;
    } catch (const std::exception& e) {
      std::printf("soak: FAILED at tick %" PRId64 " (seed %" PRIu64 "): uncaught %s\n", tick_, seed_, e.what());
      return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "soak: %" PRId64 " ticks (%" PRId64 " running) in %.1f s, %.0f ticks/s; %" PRId64 " meltdowns, %" PRId64
        " revival taps, %" PRId64 " resets, %" PRId64 " scene loads, %" PRId64 " taps, %" PRId64 " purchases, %" PRId64
        " sales, lowest money %" PRId64 "; all invariants held\n",
        tick_, running_, seconds, seconds > 0 ? static_cast<double>(tick_) / seconds : 0.0, meltdowns_, revivals_, resets_, loads_,
        taps_, purchases_, sales_, lowestMoney_);
    return 0;
  }

 private:
  GameLogic& G() {
    if (GameLogic::gl(engine_) == nullptr) throw Broken("the game scene is gone");
    return *GameLogic::gl(engine_);
  }

  int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(dice_); }
  std::int64_t Between(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(dice_);
  }
  bool Chance(int inThousand) { return Roll(1000) < inThousand; }

  GameObject* Find(std::string_view path) { return engine_.SceneRoot().FindPath(path); }
  // Taps a control as the player would; one that is hidden or greyed out ignores it.
  void Tap(GameObject* o) {
    if (o == nullptr) throw Broken("a control the player uses is missing");
    if (Button* b = o->GetComponent<Button>()) b->Tap();
  }
  void Tap(std::string_view path) { Tap(Find(path)); }

  // ---- the player's actions ------------------------------------------------------------------

  void Play() {
    // The game-over panel covers the game: the player can only come back through one of its
    // controls, and one that is still hidden (the start over, for its first 6 s) ignores the tap.
    if (GameOverUp()) {
      if (Chance(300)) {
        ++revivals_;
        Tap(Chance(500) ? "GameOver/gameOver/revive" : "GameOver/gameOver/startOver");
        // A start over that gives money up asks first; the player goes ahead.
        if (GameObject* confirm = Find("Confirm/shade/dialog/confirm"); confirm && confirm->activeInHierarchy())
          Tap(confirm);
      }
      return;
    }
    // Most ticks pass without a touch; a new scene ends the round of actions.
    const int actions = Chance(700) ? 0 : 1 + Roll(4);
    const std::int64_t loads = loads_;
    for (int n = 0; n < actions && loads_ == loads; ++n) Act();
    if (G().pause && Chance(300)) {
      Tap("ShopLogic/shop/close");
      G().PlayGame();
    }
  }

  void Act() {
    GameLogic& g = G();
    const int what = Roll(1000);
    if (what < 300) {
      ++taps_;
      const int i = Roll(GameLogic::kRows), j = Roll(GameLogic::kColumns);
      Tap(&g.poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->gameObject());
    } else if (what < 420) {
      ShopCels::Select(g, kShopIds[static_cast<std::size_t>(Roll(kShopIdCount))]);
    } else if (what < 520) {
      // Through the page, as the player does: the tab opens the page, the item button selects.
      const int page = Roll(4);
      Tap(std::string("ShopLogic/tabs/") + kPages[page]);
      const std::int32_t id = kShopIds[static_cast<std::size_t>(Roll(kShopIdCount))];
      if (GameObject* item = ShopLogic::shlog(engine_)->buttShop[static_cast<std::size_t>(id)]) Tap(item);
      if (Chance(500)) Tap("ShopLogic/shop/close");
    } else if (what < 640) {
      switch (Roll(4)) {
        case 0: Tap("GameLogic/controls/pause"); break;
        case 1: g.PlayGame(); break;
        case 2: Tap("GameLogic/controls/oneTick"); break;
        default: g.TapUpdateCels(); break;
      }
    } else if (what < 720) {
      ++sales_;
      if (Chance(500))
        Tap("GameLogic/controls/sell");
      else
        g.UpdateEnergy();
    } else if (what < 820) {
      ++purchases_;
      Tap("ShopLogic/tabs/battery");
      GameObject* battery =
          ShopLogic::shlog(engine_)->buttShop[static_cast<std::size_t>(CelsCatalog::BatteryId(Roll(CelsCatalog::kBatteryCount)))];
      if (battery == nullptr) throw Broken("the battery page has no button for a battery kind");
      for (int k = Roll(3); k > 0; --k) Tap(battery->FindChild("coef"));
      Tap(battery->FindChild("buy"));
      if (Chance(700)) Tap("ShopLogic/shop/close");
    } else if (what < 920) {
      ++purchases_;
      Tap("UpdateElite/open");
      const std::string row = "UpdateElite/upgrades/row" + std::to_string(Roll(5));
      for (int k = Roll(3); k > 0; --k) Tap(row + "/coef");
      Tap(row + "/buy");
      if (Chance(700)) Tap("UpdateElite/upgrades/close");
    } else if (what < 960) {
      ++resets_;
      Reset();
    } else if (what < 985) {
      // The cheapest fuel cell: after a reset it is what a broke player builds with, and what
      // the free restart cell needs selected.
      ShopCels::Select(g, 1);
    } else {
      LoadRichSave();
    }
  }

  // The settings panel's reset, which empties the grid itself after asking for the reset.
  void Reset() {
    Tap("Settings/open");
    Tap("Settings/settings/reset");
    if (Chance(700)) Tap("Settings/settings/close");
  }

  bool GameOverUp() {
    const GameObject* panel = G().panelGameOver;
    return panel != nullptr && panel->activeSelf();
  }

  // A new entry into the game scene from a save worth playing: money, atoms, batteries, upgrades
  // and a random layout.
  void LoadRichSave() {
    ++loads_;
    Item item;
    item.many = Between(0, 1) == 0 ? Between(0, 100000) : Between(0, std::int64_t{1} << Roll(56));
    item.atom = Between(0, std::int64_t{1} << Roll(24));
    item.maxen = 100;
    const auto& capacity = CelsCatalog::BatteryEnergy();
    for (std::size_t k = 0; k < 5; ++k) {
      item.lvlBater[k] = static_cast<std::int32_t>(Between(0, 20));
      item.maxen += item.lvlBater[k] * capacity[k];
    }
    item.enrgi = Between(0, item.maxen);
    item.lvlUpdateElite = {static_cast<std::int32_t>(Between(0, 12)), static_cast<std::int32_t>(Between(0, 5)),
                           static_cast<std::int32_t>(Between(0, 40)), static_cast<std::int32_t>(Between(0, 1000)),
                           static_cast<std::int32_t>(Between(0, 3))};
    const std::int64_t limit = TempLimit(std::max<std::int32_t>(1, item.lvlUpdateElite[0]));
    item.tempReactor = Between(0, limit - 1);
    const int density = Roll(70);
    for (std::size_t k = 0; k < item.qMap.size(); ++k) {
      if (Roll(100) >= density) continue;
      const int pick = Roll(40);
      // Mostly a cell from the shop, sometimes a spent cell or an atom pickup.
      const std::int32_t id = pick < kShopIdCount ? kShopIds[static_cast<std::size_t>(1 + pick % (kShopIdCount - 1))]
                                                  : -1 - (pick - kShopIdCount) % 4;
      item.qMap[k] = id;
      CelsParams row;
      if (CelsCatalog::GridParams(id, row))
        item.hpMap[k] = CelsCatalog::IsFuel(id) ? Between(1, row.hp) : Between(0, row.jhladhp);
    }
    IStorage& storage = engine_.storage();
    if (!storage.WriteTextAtomic(storage.DataPath(SavesGame::kFileName), ItemCodec::Write(item)).ok)
      throw Broken("the rich save could not be stored");
    engine_.LoadScene("Home");
    engine_.LoadScene("Game");
    engine_.Frame();
    G().PlayGame();
  }

  // ---- ticks and invariants ---------------------------------------------------------------

  // Runs the engine to the end of the tick routine's next cycle.
  void NextPass() {
    GameLogic* g = &G();
    const std::int64_t before = g->CompletedCycles();
    for (int wakes = 0; GameLogic::gl(engine_) == g && g->CompletedCycles() == before; ++wakes) {
      if (wakes > 16 || !engine_.FastForward()) throw Broken("the tick routine stopped ticking");
    }
    ++tick_;
  }

  // The message is only put together for a broken invariant: the checks run 126 times a tick.
  template <class Message>
  static void Expect(bool ok, Message&& what) {
    if (!ok) throw Broken(what());
  }

  void Check() {
    GameLogic& g = G();
    for (int i = 0; i < GameLogic::kRows; ++i)
      for (int j = 0; j < GameLogic::kColumns; ++j) {
        const CelsBlock* cell = g.poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        const auto slot = [i, j] { return std::to_string(i) + "," + std::to_string(j); };
        Expect(cell != nullptr, [&] { return "slot " + slot() + " has no view"; });
        Expect(g.celsMap[i][j] == cell->id, [&] {
          return "celsMap at " + slot() + " is " + std::to_string(g.celsMap[i][j]) + " but the slot holds id " +
                 std::to_string(cell->id);
        });
      }
    Expect(g.energy <= g.maxEnergy, [&] {
      return "energy " + std::to_string(g.energy) + " exceeds the capacity " + std::to_string(g.maxEnergy);
    });
    Expect(g.tempReactor >= 0, [&] { return "the temperature is negative: " + std::to_string(g.tempReactor); });
    Expect(g.many >= -5, [&] { return "money passed below -5: " + std::to_string(g.many); });
    Expect(g.atommany >= 0, [&] { return "atoms passed below 0: " + std::to_string(g.atommany); });
    lowestMoney_ = std::min(lowestMoney_, g.many);
    if (!g.pause) ++running_;

    IStorage& storage = engine_.storage();
    const std::optional<std::string> text = storage.ReadText(storage.DataPath(SavesGame::kFileName));
    Expect(text.has_value(), [] { return std::string("there is no save file"); });
    std::string error;
    const std::optional<Item> saved = ItemCodec::Read(*text, &error);
    Expect(saved.has_value(), [&] { return "the save file does not parse: " + error; });
    // A running pass ends with a save: the file holds what the game holds.
    if (!g.pause) {
      for (int i = 0; i < GameLogic::kRows; ++i)
        for (int j = 0; j < GameLogic::kColumns; ++j) {
          const auto k = static_cast<std::size_t>(i * GameLogic::kColumns + j);
          const CelsBlock* cell = g.poolCelsBlock[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
          Expect(saved->qMap[k] == g.celsMap[i][j] && saved->hpMap[k] == cell->hp, [&] {
            return "the save file's slot " + std::to_string(i) + "," + std::to_string(j) + " differs from the game's";
          });
        }
      Expect(saved->many == g.many && saved->enrgi == g.energy && saved->maxen == g.maxEnergy &&
                 saved->atom == g.atommany && saved->tempReactor == g.tempReactor,
             [] { return std::string("the save file's numbers differ from the game's after a running pass"); });
    }

    // The game-over panel counts a meltdown, and it stays up for as long as "GameOver" says
    // the player has not come back.
    const bool up = GameOverUp();
    if (up && !panelWasUp_) ++meltdowns_;
    panelWasUp_ = up;
    Expect(up || engine_.settings().GetInt("GameOver") == 0,
           [] { return std::string("\"GameOver\" is stored as 1 but the game-over panel is not up"); });
  }

  std::int64_t ticks_;
  std::uint64_t seed_;
  std::mt19937_64 dice_;
  Engine engine_;
  std::int64_t tick_ = 0;
  bool panelWasUp_ = false;
  std::int64_t meltdowns_ = 0, revivals_ = 0, resets_ = 0, loads_ = 0, taps_ = 0, purchases_ = 0, sales_ = 0, running_ = 0;
  std::int64_t lowestMoney_ = std::numeric_limits<std::int64_t>::max();
};

bool ParseCount(const char* text, std::uint64_t max, std::uint64_t& out) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || v > max) return false;
  out = v;
  return true;
}

}  // namespace
}  // namespace bw

int main(int argc, char** argv) {
  std::uint64_t ticks = 1'000'000;
  std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    const bool ok = k + 1 < argc && ((a == "--ticks" && bw::ParseCount(argv[k + 1], 1'000'000'000'000, ticks)) ||
                                     (a == "--seed" && bw::ParseCount(argv[k + 1], UINT64_MAX, seed)));
    if (!ok) {
      std::fprintf(stderr, "usage: brumewick_soak [--ticks N] [--seed S]\n");
      return 2;
    }
    ++k;
  }
  return bw::Soak(static_cast<std::int64_t>(ticks), seed).Run();
}
