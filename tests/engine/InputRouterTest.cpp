// Pointer routing: which widget a press reaches, when a tap counts, drags and the wheel for what
// follows the pointer, typed text for the focused field, and input inside the frame.
#include "engine/InputRouter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PointerFollower.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace bw {
namespace {

// Records what it is told into a journal shared with the test.
class Follower : public PointerFollower {
 public:
  // The journal is held by reference, so it has to outlive the follower.
  explicit Follower(std::vector<std::string>& journal) : journal_(journal) {}
  void OnDrag(float dx, float dy) override { journal_.push_back("drag " + Pair(dx, dy)); }
  void OnWheel(float dy) override { journal_.push_back("wheel " + std::to_string(static_cast<int>(dy))); }
  void OnHover(float x, float y) override { journal_.push_back("hover " + Pair(x, y)); }

 private:
  static std::string Pair(float a, float b) {
    // The casts cut fractions off toward zero, which loses nothing here because the cases use
    // whole coordinates.
    return std::to_string(static_cast<int>(a)) + "," + std::to_string(static_cast<int>(b));
  }
  std::vector<std::string>& journal_;
};

// A board of widgets on the 540 × 960 screen (centre, size):
//   back   (270, 480) 200 × 200  button
//   front  (340, 480) 100 × 100  button, made after back, so on top of its right half
//   dim    (100, 100)  80 ×  80  button that is not interactable
//   under  (100, 800)  80 ×  80  button under...
//   cover  (100, 800) 120 × 120  an image panel made after it
//   parent (440, 200) 100 × 100  button whose picture and label are children reaching past it
//   ghost  (200, 480)  60 ×  60  button switched off, over back
//   switch (440, 800)  80 ×  80  toggle
//   field  (270, 900) 200 ×  40  input field
//   map    (270, 640) 540 × 160  an image that a follower pans, with two tiles (buttons) on it
struct InputRouterTest : ::testing::Test {
  // Declared before the engine and so destroyed after it: components and handlers on the board
  // keep references to this vector.
  std::vector<std::string> journal;
  Engine engine{Services::ForTests()};
  // Set by the scene builder in SetUp. The scene owns both components, so these pointers are good
  // only while their objects exist.
  Toggle* toggle = nullptr;
  InputField* field = nullptr;

  // Takes offsets from the parent's centre, not screen positions: 70, 0 under the root lands at
  // (340, 480). The component is returned so that the caller can change it or hang children on its
  // object.
  Button& AddButton(GameObject& parent, const char* name, float x, float y, float w, float h) {
    GameObject& o = parent.CreateChild(name);
    o.rect = {kAnchorCentre, x, y, w, h};
    o.AddComponent<Image>().picture = name;
    Button& b = o.AddComponent<Button>();
    // The handlers outlive this call, so each captures its own copy of the name.
    const std::string n = name;
    b.OnPointerDown([this, n] { journal.push_back(n + ":down"); });
    b.OnPointerUp([this, n] { journal.push_back(n + ":up"); });
    b.OnClick([this, n] { journal.push_back(n + ":tap"); });
    return b;
  }

  void SetUp() override {
    // The order of creation is part of the setup, since a later sibling lies on top of an earlier
    // one. Offsets count from (270, 480), so -170, 320 becomes (100, 800).
    engine.RegisterScene("Board", 0, [this](GameObject& root) {
      AddButton(root, "back", 0, 0, 200, 200);
      AddButton(root, "front", 70, 0, 100, 100);
      AddButton(root, "dim", -170, -380, 80, 80).interactable = false;
      AddButton(root, "under", -170, 320, 80, 80);
      GameObject& cover = root.CreateChild("cover");
      cover.rect = {kAnchorCentre, -170, 320, 120, 120};
      cover.AddComponent<Image>().picture = "panel";
      Button& parent = AddButton(root, "parent", 170, -280, 100, 100);
      GameObject& picture = parent.gameObject().CreateChild("picture");
      // Its centre is at y 200 - 60 = 140 and it spans 120 to 160, while the button starts at 150.
      // A press at y 140 therefore hits the picture but lies outside the button's own rectangle.
      picture.rect = {kAnchorCentre, 0, -60, 40, 40};  // half of it above the button
      picture.AddComponent<Image>();
      GameObject& label = parent.gameObject().CreateChild("label");
      label.rect = {kAnchorCentre, 0, 0, 100, 30};
      label.AddComponent<Text>().SetText("label");
      // Made after back and lying over it, this button would take a press at (200, 480) if it were
      // active.
      AddButton(root, "ghost", -70, 0, 60, 60).gameObject().SetActive(false);
      GameObject& sw = root.CreateChild("switch");
      sw.rect = {kAnchorCentre, 170, 320, 80, 80};
      toggle = &sw.AddComponent<Toggle>();
      toggle->OnValueChanged([this](bool on) { journal.push_back(on ? "switch:on" : "switch:off"); });
      GameObject& f = root.CreateChild("field");
      f.rect = {kAnchorCentre, 0, 420, 200, 40};
      field = &f.AddComponent<InputField>();
      GameObject& map = root.CreateChild("map");
      map.rect = {kAnchorCentre, 0, 160, 540, 160};
      map.AddComponent<Image>().picture = "map";
      map.AddComponent<Follower>(journal);
      // The tiles are children of the map, so their centres are (170, 640) and (370, 640), and a
      // drag that begins on one can reach the follower on its parent.
      AddButton(map, "tileA", -100, 0, 50, 50);
      AddButton(map, "tileB", 100, 0, 50, 50);
    });
    engine.LoadScene("Board");
    engine.Frame();
  }
};

struct PointerStep {
  char what;  // 'd' down, 'u' up, 'm' move, 'w' wheel (y is the turn)
  float x, y;
};

struct RoutingCase {
  const char* name;
  std::vector<PointerStep> steps;
  // The whole expected journal in order; an extra or missing entry fails the case.
  std::vector<std::string> journal;
};

// The fixture derives from the plain Test class, so the parameter interface is mixed in here to
// let TEST_P use the same board.
class PointerRouting : public InputRouterTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(PointerRouting, ReachesTheRightWidget) {
  for (const PointerStep& s : GetParam().steps) {
    InputRouter& in = engine.input();
    if (s.what == 'd') in.PointerDown(s.x, s.y);
    if (s.what == 'u') in.PointerUp(s.x, s.y);
    if (s.what == 'm') in.PointerMove(s.x, s.y);
    // A wheel step carries no position of its own and its x is ignored; the turn goes to wherever
    // an earlier move left the pointer.
    if (s.what == 'w') in.Wheel(s.y);
    // A frame after each step makes the router handle them one by one, with press and drag state
    // carried from frame to frame.
    engine.Frame();
  }
  EXPECT_EQ(journal, GetParam().journal) << GetParam().name;
}

// Some numbers behind the rows: front covers 290..390 × 430..530, so y 530 is already outside it
// and back takes the press. A move to x 250 leaves front, so its release gives no tap. On tileA a
// move of 3, 2 keeps the tap, while one of 20 ends the press with an up right after the first
// drag. The release then adds a last drag from (150, 630) to (170, 640), which is 20, 10. The map
// spans y 560..720, so at y 100 neither hover nor wheel is recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerRouting,
    ::testing::Values(
        RoutingCase{"the topmost of two buttons", {{'d', 360, 480}, {'u', 360, 480}}, {"front:down", "front:up", "front:tap"}},
        RoutingCase{"the one below where the top one ends", {{'d', 200, 400}, {'u', 200, 400}}, {"back:down", "back:up", "back:tap"}},
        RoutingCase{"a greyed-out button is held but not tapped", {{'d', 100, 100}, {'u', 100, 100}}, {"dim:down", "dim:up"}},
        RoutingCase{"moving off before the release", {{'d', 360, 480}, {'m', 250, 480}, {'u', 250, 480}}, {"front:down", "front:up"}},
        RoutingCase{"moving off and back", {{'d', 360, 480}, {'m', 200, 200}, {'m', 350, 470}, {'u', 350, 470}},
                    {"front:down", "front:up", "front:tap"}},
        RoutingCase{"released over another button", {{'d', 200, 480}, {'u', 360, 480}}, {"back:down", "back:up"}},
        RoutingCase{"a panel drawn over a button keeps the press", {{'d', 100, 800}, {'u', 100, 800}}, {}},
        RoutingCase{"a child picture passes the press to its button", {{'d', 440, 140}, {'u', 440, 140}},
                    {"parent:down", "parent:up", "parent:tap"}},
        RoutingCase{"a label on a button does not take the press", {{'d', 440, 200}, {'u', 440, 200}},
                    {"parent:down", "parent:up", "parent:tap"}},
        RoutingCase{"a switched-off button takes nothing", {{'d', 200, 480}, {'u', 200, 480}}, {"back:down", "back:up", "back:tap"}},
        RoutingCase{"nothing under the pointer", {{'d', 530, 950}, {'u', 530, 950}}, {}},
        RoutingCase{"the right and bottom edges are outside", {{'d', 300, 530}, {'u', 300, 530}}, {"back:down", "back:up", "back:tap"}},
        RoutingCase{"a toggle flips on a tap", {{'d', 440, 800}, {'u', 440, 800}, {'d', 440, 800}, {'u', 440, 800}},
                    {"switch:on", "switch:off"}},
        RoutingCase{"a release without a press", {{'u', 360, 480}}, {}},
        RoutingCase{"a second press ends the first without a tap", {{'d', 360, 480}, {'d', 200, 480}, {'u', 200, 480}},
                    {"front:down", "front:up", "back:down", "back:up", "back:tap"}},
        RoutingCase{"a short wobble on a tile still taps it", {{'d', 170, 640}, {'m', 173, 642}, {'u', 173, 642}},
                    {"tileA:down", "drag 3,2", "tileA:up", "tileA:tap"}},
        RoutingCase{"a drag on a tile pans the map, not the tile", {{'d', 170, 640}, {'m', 190, 640}, {'m', 150, 630}, {'u', 170, 640}},
                    {"tileA:down", "drag 20,0", "tileA:up", "drag -40,-10", "drag 20,10"}},
        RoutingCase{"hover and the wheel reach what is under the pointer", {{'m', 300, 600}, {'w', 0, 3}, {'m', 300, 100}, {'w', 0, 5}},
                    {"hover 300,600", "wheel 3"}}),
    [](const ::testing::TestParamInfo<RoutingCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(InputRouterTest, InputWaitsForTheFrameAndComesBeforeItsHooks) {
  struct Hooks : Component {
    explicit Hooks(std::vector<std::string>& j) : journal(j) {}
    void Start() override { journal.push_back("start"); }
    void Update() override { journal.push_back("update"); }
    std::vector<std::string>& journal;
  };
  // Added after SetUp has run its frame, so Start is still due and falls in the same frame as the
  // queued press.
  engine.SceneRoot().CreateChild("late").AddComponent<Hooks>(journal);
  engine.input().PointerDown(200, 480);
  engine.input().PointerUp(200, 480);
  // Queuing calls no handler; both events sit in the router until the frame takes them.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.input().Queued(), 2u);
  engine.Frame();
  // A full tap is delivered before Start as well as Update, so a new component's first hooks
  // already see the effect of that frame's input.
  EXPECT_EQ(journal, (std::vector<std::string>{"back:down", "back:up", "back:tap", "start", "update"}));
  EXPECT_EQ(engine.input().Queued(), 0u);
}

// The tap's handler loads another scene and goes on using its own button: the old scene stays
// until the frame is over, and every handler of the tap runs.
TEST_F(InputRouterTest, ATapThatLoadsASceneFinishesOnTheSceneItWasGivenTo) {
  // Marks in the journal the moment the old scene is torn down.
  struct Leaving : Component {
    explicit Leaving(std::vector<std::string>& j) : journal(j) {}
    void OnDestroy() override { journal.push_back("board:destroy"); }
    std::vector<std::string>& journal;
  };
  engine.RegisterScene("Other", 1, [this](GameObject& root) {
    root.CreateChild("other");
    journal.push_back("other:built");
  });
  engine.SceneRoot().CreateChild("leaving").AddComponent<Leaving>(journal);
  // The handler below keeps this reference and uses it after asking for the new scene, which works
  // only because the old objects last until the frame's end.
  Button& back = *engine.SceneRoot().FindChild("back")->GetComponent<Button>();
  // Runs after the handler that AddButton registered, as handlers are called in the order they
  // were added; hence "back:tap" comes before "still back".
  back.OnClick([this, &back] {
    engine.LoadScene("Other");
    journal.push_back("still " + back.gameObject().name());
  });
  back.OnClick([this] { journal.push_back("second handler"); });
  engine.input().PointerDown(200, 480);
  engine.input().PointerUp(200, 480);
  engine.Frame();
  EXPECT_EQ(engine.CurrentScene(), "Other");
  // Both added handlers finish before the old board is destroyed, and the new scene is built only
  // after that.
  EXPECT_EQ(journal, (std::vector<std::string>{"back:down", "back:up", "back:tap", "still back", "second handler",
                                                "board:destroy", "other:built"}));
  // The new scene starts with no press held.
  EXPECT_FALSE(engine.input().IsPressed());
}

TEST_F(InputRouterTest, APressHeldWhileItsObjectGoesReleasesNothing) {
  engine.input().PointerDown(360, 480);
  engine.Frame();
  // The press is still held at this point. The frame that follows removes the object, and the
  // router must then forget it instead of keeping a dangling pointer.
  engine.Destroy(*engine.SceneRoot().FindChild("front"));
  engine.Frame();
  EXPECT_EQ(engine.input().PressedObject(), nullptr);
  engine.input().PointerUp(360, 480);
  engine.Frame();
  // The release finds no pressed object, so neither an up nor a tap is added.
  EXPECT_EQ(journal, (std::vector<std::string>{"front:down"}));
  // Leaving the scene with a press held forgets it too.
  engine.input().PointerDown(200, 480);
  // Delivers the press to back before the scene changes, so that there is a held press to forget.
  engine.Frame();
  engine.RegisterScene("Empty", 1, [](GameObject&) {});
  engine.LoadScene("Empty");
  engine.input().PointerUp(200, 480);
  engine.Frame();
  // The last entry is still the press: the release queued after the load brought no "back:up".
  EXPECT_EQ(journal.back(), "back:down");
}

// Typed text shares the queue with pointer events, so what counts is the focus at its place in the
// order, not at the end of the frame.
TEST_F(InputRouterTest, TypedTextGoesToTheFieldThatWasPressed) {
  engine.input().TypeText("lost");  // nothing has the focus yet
  engine.input().PointerDown(270, 900);
  engine.input().PointerUp(270, 900);
  engine.input().TypeText("Реактор 1");
  // Each \b removes one character: the first takes the 1, the second the space, and the new letter
  // then joins the word.
  engine.input().TypeText("\b\bь");
  engine.Frame();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text, "Реакторь");
  // A press anywhere else takes the focus away; what is typed then goes nowhere.
  engine.input().PointerDown(530, 950);
  // The press queued just before has already cleared the focus when this text is handled, with no
  // release needed.
  engine.input().TypeText("x");
  engine.Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(engine.input().Focused(), nullptr);
  EXPECT_EQ(field->text, "Реакторь");
  // A focused field that goes loses the focus with it.
  engine.input().PointerUp(530, 950);
  // The release above ends the press left at (530, 950), so this one starts afresh and gives the
  // field the focus again.
  engine.input().PointerDown(270, 900);
  engine.Frame();
  // After the next frame the field pointer is no longer valid, so from there on only the router is
  // asked.
  engine.Destroy(field->gameObject());
  engine.Frame();
  EXPECT_EQ(engine.input().Focused(), nullptr);
  engine.input().TypeText("y");
  engine.Frame();
}

TEST_F(InputRouterTest, APositionThatIsNotANumberIsLoggedAndDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // One bad coordinate is enough to drop the event, even if the other is fine.
  engine.input().PointerDown(nan, 480);
  engine.input().PointerUp(200, inf);
  engine.input().PointerMove(-inf, 0);
  engine.input().Wheel(nan);
  // Checked before any frame runs: the events are turned away on arrival, not when the queue is
  // handled.
  EXPECT_EQ(engine.input().Queued(), 0u);
  // The cast relies on the test services having a MemoryLog behind the log pointer.
  auto& log = static_cast<MemoryLog&>(*engine.services().log);
  EXPECT_TRUE(log.Contains("a pointer press at (nan, 480) was ignored: not a position on the screen"));
  EXPECT_TRUE(log.Contains("a pointer release at (200, inf) was ignored: not a position on the screen"));
  EXPECT_TRUE(log.Contains("a wheel turn that is not a finite number was ignored"));
  engine.Frame();
  EXPECT_TRUE(journal.empty());
}

// These static functions search the tree from a given root, so the test needs no queued input and
// no frame. HitAt gives the topmost object at the point, PressTargetAt the one that would receive
// a press there.
TEST_F(InputRouterTest, HitTestingFollowsTheDrawingOrder) {
  GameObject& root = engine.SceneRoot();
  EXPECT_EQ(InputRouter::HitAt(root, 360, 480), root.FindChild("front"));
  EXPECT_EQ(InputRouter::HitAt(root, 100, 800), root.FindChild("cover"));
  // The cover stops the search although it takes no presses itself, so the result is null and not
  // the button beneath it.
  EXPECT_EQ(InputRouter::PressTargetAt(root, 100, 800), nullptr);
  EXPECT_EQ(InputRouter::HitAt(root, 440, 140), root.FindChild("parent")->FindChild("picture"));
  // From the picture the search climbs to its parent button, even though this point is outside the
  // button's rectangle.
  EXPECT_EQ(InputRouter::PressTargetAt(root, 440, 140), root.FindChild("parent"));
  // An image that lets the pointer through.
  root.FindChild("cover")->GetComponent<Image>()->blocksPointer = false;
  // With the cover no longer blocking, the same point that gave null above now reaches the button
  // below.
  EXPECT_EQ(InputRouter::PressTargetAt(root, 100, 800), root.FindChild("under"));
}

}  // namespace
}  // namespace bw
