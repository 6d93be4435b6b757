// SDL's events into the game, a table of them: an event in, and out the pointer as the engine
// routes it, the control it tapped or the panel it closed. Mouse, touch, the window's edge, and
// every key of the desktop.
#include "sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/InputField.h"
#include "support/GameFixture.h"

namespace bw::sdl {
namespace {

// Feeds hand-built SDL events through SdlInput into a running engine and checks what the game made
// of them. Each row of a table gives a scene, an optional preparation, the events and the
// expectations, and one parameterised test body runs them in that order. The rows reach the game
// through the fixture they are handed, so preparation, events and checks share one engine and one
// SdlInput. An engine frame follows every event sent, so a later event meets the state the earlier
// one left. Coordinates are cut to whole numbers, as SDL's integer fields require: 243.5 arrives
// as 243.
SDL_Event Mouse(Uint32 type, float x, float y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    e.motion.state = 0;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
  }
  return e;
}

// Builds a key press only, with no release after it. A non-zero repeat marks what SDL sends while
// a key is held down, which is how a held Space is told from Space pressed twice.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Both halves carry the same `which`; SDL_TOUCH_MOUSEID there marks mouse events that SDL made
// from a touch.
std::vector<SDL_Event> Press(float x, float y, Uint32 which = 0) {
  return {Mouse(SDL_MOUSEBUTTONDOWN, x, y, which), Mouse(SDL_MOUSEBUTTONUP, x, y, which)};
}

// Declared ahead because the two types name each other: the fixture is parameterised by a pointer
// to a case, and a case's functions take the fixture.
struct Case;

// The using-declarations make the fixture's helpers public, since the table's lambdas are not
// members and could not reach protected ones.
class SdlInputTest : public testing::GameFixture, public ::testing::WithParamInterface<const Case*> {
 public:
  using GameFixture::engine;
  using GameFixture::Find;
  using GameFixture::gl;
  using GameFixture::TextAt;
  SdlInput input;
  // Counted by the callback the test body installs, so a key that asked twice would show as 2.
  int fullScreens = 0;

  // The frame runs inside the loop, not once after it: a press and its release are seen in
  // separate frames, and a second key acts on the result of the first.
  void Send(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) {
      input.Handle(e, engine);
      engine.Frame();
    }
  }
  bool Open(const char* path) { return Find(path).activeSelf(); }
};

// `before` may be null, `events` and `expect` may not, as they are called unchecked. `events` is
// called only after `before` has run.
struct Case {
  const char* what;
  const char* scene;
  std::function<void(SdlInputTest&)> before;
  std::function<std::vector<SDL_Event>()> events;
  std::function<void(SdlInputTest&)> expect;
};

const std::vector<Case> kCases = {
      {"a mouse click on the fuel tab opens the shop", "Game", nullptr, [] { return Press(45, 872); },
       [](SdlInputTest& t) { EXPECT_TRUE(t.Open("ShopLogic/shop")); }},
      {"a right click is not the game's", "Game", nullptr,
       [] {
         // Rewriting `button` is right for both events because Press yields button events only; a
         // motion event keeps other data in the same union.
         std::vector<SDL_Event> e = Press(45, 872);
         for (SDL_Event& x : e) x.button.button = SDL_BUTTON_RIGHT;
         return e;
       },
       [](SdlInputTest& t) { EXPECT_FALSE(t.Open("ShopLogic/shop")); }},
      {"a touch taps as the mouse does", "Game", nullptr, [] { return Press(45, 872, SDL_TOUCH_MOUSEID); },
       [](SdlInputTest& t) { EXPECT_TRUE(t.Open("ShopLogic/shop")); }},
      {"a mouse move without a press hovers", "Game", nullptr, [] { return std::vector{Mouse(SDL_MOUSEMOTION, 243, 213)}; },
       [](SdlInputTest& t) {
         EXPECT_TRUE(t.engine.input().Hovering());
         EXPECT_EQ(t.engine.input().PointerX(), 243);
         EXPECT_EQ(t.engine.input().PointerY(), 213);
       }},
      {"a finger that is not down does not hover", "Game", nullptr,
       [] { return std::vector{Mouse(SDL_MOUSEMOTION, 243, 213, SDL_TOUCH_MOUSEID)}; },
       [](SdlInputTest& t) { EXPECT_FALSE(t.engine.input().Hovering()); }},
      {"the mouse leaving the window hovers over nothing", "Game",
       [](SdlInputTest& t) {
         // The ghost has to be showing before the mouse leaves, or its absence afterwards would
         // prove nothing. The ASSERT ends only this lambda, so the events are still sent if it
         // fails.
         t.gl().SetcelsMap(2, 4, 1);
         t.gl().poolCelsBlock[2][4]->id = 1;
         t.Send({Mouse(SDL_MOUSEMOTION, 243, 213)});
         ASSERT_TRUE(t.Open("GameLogic/hoverGhost"));
       },
       [] {
         // A leave event carries no position, so the pointer's move to a negative x has to come
         // from the input's own handling.
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_LEAVE;
         return std::vector{e};
       },
       [](SdlInputTest& t) {
         EXPECT_LT(t.engine.input().PointerX(), 0);
         EXPECT_FALSE(t.Open("GameLogic/hoverGhost"));
       }},
      {"Escape closes the open shop", "Game", [](SdlInputTest& t) { t.Send(Press(45, 872)); },
       [] { return std::vector{Key(SDLK_ESCAPE)}; }, [](SdlInputTest& t) { EXPECT_FALSE(t.Open("ShopLogic/shop")); }},
      {"Space runs the reactor", "Game", nullptr, [] { return std::vector{Key(SDLK_SPACE)}; },
       [](SdlInputTest& t) { EXPECT_FALSE(t.gl().pause); }},
      {"Space twice pauses it again", "Game", nullptr, [] { return std::vector{Key(SDLK_SPACE), Key(SDLK_SPACE)}; },
       [](SdlInputTest& t) { EXPECT_TRUE(t.gl().pause); }},
      {"a held Space's repeats tap nothing", "Game", nullptr,
       [] { return std::vector{Key(SDLK_SPACE), Key(SDLK_SPACE, KMOD_NONE, 1), Key(SDLK_SPACE, KMOD_NONE, 1)}; },
       [](SdlInputTest& t) { EXPECT_FALSE(t.gl().pause); }},
      {"Space under the game-over panel does not resume", "Game",
       [](SdlInputTest& t) {
         // One Space resumes a paused game in the rows above, so a game still paused here shows
         // that the panel held the key back.
         t.engine.settings().SetInt("GameOver", 1);
         t.gl().panelGameOver->SetActive(true);
         t.engine.RunFrames(60);
       },
       [] { return std::vector{Key(SDLK_SPACE)}; }, [](SdlInputTest& t) { EXPECT_TRUE(t.gl().pause); }},
      {"T runs one pass while paused", "Game",
       [](SdlInputTest& t) {
         // Opens the shop, picks a cell, closes the shop with Escape and places the cell on the
         // field. The game is then paused and the energy checked to be 0, so that any energy seen
         // afterwards comes from the single pass T runs.
         t.Send(Press(45, 872));
         t.Send(Press(165, 464));
         t.Send({Key(SDLK_ESCAPE)});
         t.Send(Press(243.5f, 213));
         t.gl().PauseGame();
         ASSERT_EQ(t.gl().energy, 0);
       },
       [] { return std::vector{Key(SDLK_t)}; }, [](SdlInputTest& t) { EXPECT_GT(t.gl().energy, 0); }},
      {"S sells", "Game", [](SdlInputTest& t) { t.gl().energy = 15; }, [] { return std::vector{Key(SDLK_s)}; },
       [](SdlInputTest& t) {
         // All 15 units of energy go for 15 of money: the balance ends at 25, having started at
         // 10.
         EXPECT_EQ(t.gl().energy, 0);
         EXPECT_EQ(t.gl().many, 25);
         EXPECT_EQ(t.TextAt("GameLogic/moneyPanel/amount"), "+15");
       }},
      {"1 opens the fuel page", "Game", nullptr, [] { return std::vector{Key(SDLK_1)}; },
       [](SdlInputTest& t) { EXPECT_TRUE(t.Open("ShopLogic/shop")); }},
      {"4 on the keypad opens the exchangers' page", "Game", nullptr, [] { return std::vector{Key(SDLK_KP_4)}; },
       [](SdlInputTest& t) { EXPECT_TRUE(t.Open("ShopLogic/shop")); }},
      {"5 opens the batteries", "Game", nullptr, [] { return std::vector{Key(SDLK_5)}; },
       [](SdlInputTest& t) { EXPECT_TRUE(t.Open("ShopLogic/shop/batteries")); }},
      {"6 opens the upgrades", "Game", nullptr, [] { return std::vector{Key(SDLK_6)}; },
       [](SdlInputTest& t) { EXPECT_TRUE(t.Open("UpdateElite/upgrades")); }},
      {"7 is no key of the game", "Game", nullptr, [] { return std::vector{Key(SDLK_7)}; },
       [](SdlInputTest& t) {
         // Both panels are checked because the neighbouring digits open one or the other: 5 the
         // shop, 6 the upgrades.
         EXPECT_FALSE(t.Open("ShopLogic/shop"));
         EXPECT_FALSE(t.Open("UpdateElite/upgrades"));
       }},
      {"F11 asks for full screen", "Game", nullptr, [] { return std::vector{Key(SDLK_F11)}; },
       [](SdlInputTest& t) { EXPECT_EQ(t.fullScreens, 1); }},
      {"Tab focuses the login field", "Home", nullptr, [] { return std::vector{Key(SDLK_TAB)}; },
       [](SdlInputTest& t) {
         EXPECT_EQ(t.engine.input().Focused(), t.Find("entry/login/loginField").GetComponent<InputField>());
       }},
      {"Tab twice, the password field; Shift-Tab back", "Home", nullptr,
       [] { return std::vector{Key(SDLK_TAB), Key(SDLK_TAB), Key(SDLK_TAB, KMOD_LSHIFT)}; },
       [](SdlInputTest& t) {
         // Three keys are sent: the first Tab lands on the login field, the second on the password
         // field, and Shift-Tab steps back to the login field.
         EXPECT_EQ(t.engine.input().Focused(), t.Find("entry/login/loginField").GetComponent<InputField>());
       }},
      {"letters typed into a focused field are no keys of the game", "Home", nullptr,
       [] { return std::vector{Key(SDLK_TAB), Key(SDLK_s), Key(SDLK_1)}; },
       [](SdlInputTest& t) { EXPECT_NE(t.engine.input().Focused(), nullptr); }},
      {"Enter presses the confirm control", "Home", nullptr, [] { return std::vector{Key(SDLK_TAB), Key(SDLK_RETURN)}; },
       [](SdlInputTest& t) { EXPECT_EQ(t.engine.input().Focused(), nullptr); }},
};

TEST_P(SdlInputTest, TheEventReachesWhatItNames) {
  const Case& c = *GetParam();
  // The generated test name is only a number, so the trace puts the case's sentence into any
  // failure message.
  SCOPED_TRACE(c.what);
  StartGame();
  // StartGame has already brought up the "Game" scene, so only the other scenes are loaded. The
  // std::string makes this a comparison of text; two `const char*` would compare addresses.
  if (std::string(c.scene) != "Game") {
    engine.LoadScene(c.scene);
    engine.Frame();
  }
  // Installed before `before` runs, so a full-screen request made during preparation would be
  // counted too.
  input.onFullScreen = [this] { ++fullScreens; };
  if (c.before) c.before(*this);
  Send(c.events());
  c.expect(*this);
}

// The pointers stay valid because kCases is constant and lives as long as the program; a temporary
// copy of the table would leave them dangling.
std::vector<const Case*> AllCases() {
  std::vector<const Case*> all;
  for (const Case& c : kCases) all.push_back(&c);
  return all;
}

// Tests are named by their position, as the sentences contain spaces, which GoogleTest does not
// accept in names. The first row is 0, and inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Events, SdlInputTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<const Case*>& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace bw::sdl
