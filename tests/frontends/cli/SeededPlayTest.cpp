// Seeded random plays through brumewick-cli, their state lines hashed after every action: the
// game's whole behaviour (the tick, heat, wear, the shop, upgrades, batteries, meltdowns and
// revivals, resets, the language) pinned, so that moving code around cannot change what a player
// sees happen. The plays use only the actions that name the game's own parts (cells, slots,
// calls, rows), never a point of the screen, so a layout change leaves them as they are; a change
// of a rule changes them, and then the new figures are the rule's to justify.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "frontends/cli/CliSupport.h"
#include "support/Process.h"

namespace bw::testing {
namespace {

// The script of a play: `count` actions drawn from `seed`. The engine is std::mt19937_64, whose
// sequence the standard fixes, and the draws are taken from it by hand (the distributions'
// algorithms are each library's own), so every platform writes the same script.
std::string RandomPlay(std::uint64_t seed, int count) {
  std::mt19937_64 draw(seed);
  const auto below = [&draw](std::uint64_t n) { return static_cast<int>(draw() % n); };
  static const char* const kCalls[] = {"PausePlayGame", "PlayGame", "PauseGame", "PlayGame111",
                                       "TapUpdateCels", "TapPauseCheck", "UpdateEnergy", "ShopPriseMany",
                                       "GameOverBah.MinHp", "GameOverBah.ResumeNotMany", "Settings.PuhActiv",
                                       "BtnSwitchLang.ru_RU", "BtnSwitchLang.en_US"};
  // Every cell type the shop sells (the demolish tool, 0, among them).
  static const int kSold[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                              19, 20, 21, 22, 23, 24, 25, 31, 34, 35, 36, 37, 38, 39, 40, 41};
  static const int kFrames[] = {1, 7, 30, 61, 120};
  static const int kCoefs[] = {1, 5, 10};
  std::string script;
  for (int k = 0; k < count; ++k) {
    // Each draw in a statement of its own: the order in which the operands of one expression are
    // worked out is the compiler's, and another platform's compiler takes another.
    const int kind = below(1000);
    const int first = below(42);
    const int second = below(42);
    std::string line;
    if (kind < 250) {
      line = R"({"tap": [)" + std::to_string(first % 14) + ", " + std::to_string(second % 9) + "]}";
    } else if (kind < 450) {
      line = R"({"select": )" + std::to_string(kSold[static_cast<std::size_t>(first) % std::size(kSold)]) + "}";
    } else if (kind < 600) {
      line = R"({"ticks": )" + std::to_string(1 + first % 12) + "}";
    } else if (kind < 750) {
      line = R"({"frames": )" + std::to_string(kFrames[first % 5]) + "}";
    } else if (kind < 870) {
      line = std::string(R"({"call": ")") + kCalls[static_cast<std::size_t>(first) % std::size(kCalls)] + R"("})";
    } else if (kind < 935) {
      line = R"({"upgrade": )" + std::to_string(first % 5) + R"(, "coef": )" + std::to_string(kCoefs[second % 3]) + "}";
    } else if (kind < 997) {
      line = R"({"battery": )" + std::to_string(first % 5) + R"(, "coef": )" + std::to_string(kCoefs[second % 3]) + "}";
    } else {
      line = R"({"call": "Settings.NullSave"})";
    }
    script += line + '\n';
  }
  return script;
}

// FNV-1a, 64 bits.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A mid-game save with money to spend: uranium and plutonium between vents, a distributor and
// both exchangers, one rod worn, the hull warm.
Item MidGame() {
  Item it = Layout({{5, 3, 1}, {5, 4, 21}, {5, 5, 2}, {6, 4, 4}, {4, 4, 16}, {7, 4, 17}, {6, 3, 34}, {6, 5, 38}});
  it.many = 1'000'000'000;
  it.atom = 300;
  it.maxen = 10'000;
  it.tempReactor = 400;
  it.hpMap[5 * kGridColumns + 3] = 9;
  return it;
}

struct Play {
  const char* name;
  bool midGame;
  std::uint64_t seed;
  const char* locale;
  const char* screen;  // --screen, or nullptr for the default 540 x 960
  std::uint64_t hash;
};

TEST(SeededPlay, EveryStateLineOfEachPlayIsAsItWas) {
  const Play plays[] = {
      {"a first start", false, 1, "en_US", nullptr, 4987626433256354073ull},
      {"a mid game", true, 2, "en_US", nullptr, 5447810094033484240ull},
      {"a mid game in Russian", true, 3, "ru_RU", nullptr, 18192920436714075391ull},
      // The state lines do not see the screen, and these actions no point of it: a taller screen
      // plays the same game.
      {"a mid game on a tall screen", true, 2, "en_US", "540x1200", 5447810094033484240ull},
  };
  for (const Play& p : plays) {
    TempDir dir;
    if (p.midGame) WriteSave(dir, MidGame());
    std::vector<std::string> options{"--now", "2026-03-01T09:30:00", "--locale", p.locale};
    if (p.screen != nullptr) options.insert(options.end(), {"--screen", p.screen});
    const ProcessResult r = Script(dir, RandomPlay(p.seed, 1500), options);
    ASSERT_EQ(r.status, 0) << p.name << ": " << r.err;
    const std::vector<std::string> lines = r.OutLines();
    ASSERT_EQ(lines.size(), 1501u) << p.name;
    EXPECT_EQ(Hash(r.out), p.hash) << p.name << ", whose last state line is\n" << lines.back();
  }
}

}  // namespace
}  // namespace bw::testing
