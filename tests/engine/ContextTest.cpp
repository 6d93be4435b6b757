// An engine's context: the shared controllers its scene's components publish and the values it
// keeps across scenes, one of each type and apart from every other engine's; and the number
// format each engine takes from its own locale.
#include "engine/Context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"

namespace bw {
namespace {

// Publishes itself from its creation to its destruction, as the game's shared controllers do.
class Controller : public Component {
 public:
  static Controller* Of(const Engine& e) { return e.context().Find<Controller>(); }

 protected:
  void Awake() override { engine().context().Publish(*this); }
  void OnDestroy() override { engine().context().Withdraw(*this); }
};

struct Other {};  // a type nobody publishes

struct Word {
  std::string text;
};

void AddScenes(Engine& e) {
  e.RegisterScene("A", 0, [](GameObject& root) { root.CreateChild("controller").AddComponent<Controller>(); });
  e.RegisterScene("Empty", 1, [](GameObject&) {});
}

TEST(Context, AControllerIsFoundThroughItsOwnEngineOnly) {
  Engine player(Services::ForTests()), copy(Services::ForTests());
  AddScenes(player);
  AddScenes(copy);
  EXPECT_EQ(Controller::Of(player), nullptr) << "nothing before the scene";
  player.LoadScene("A");
  Controller* mine = Controller::Of(player);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(&mine->engine(), &player);
  EXPECT_EQ(player.context().Find<Other>(), nullptr);

  // A second engine on the same thread, its scene built, run and taken down, touches none of it.
  copy.LoadScene("A");
  ASSERT_NE(Controller::Of(copy), nullptr);
  EXPECT_NE(Controller::Of(copy), mine);
  copy.RunFrames(3);
  copy.LoadScene("Empty");
  EXPECT_EQ(Controller::Of(copy), nullptr) << "withdrawn with its scene";
  EXPECT_EQ(Controller::Of(player), mine);

  player.LoadScene("Empty");
  EXPECT_EQ(Controller::Of(player), nullptr);
}

TEST(Context, OnlyThePublishedOneWithdraws) {
  Engine e(Services::ForTests());
  GameObject& root = e.SceneRoot();
  Controller& first = root.CreateChild("first").AddComponent<Controller>();
  Controller& second = root.CreateChild("second").AddComponent<Controller>();
  EXPECT_EQ(Controller::Of(e), &second) << "the one published last";
  e.Destroy(first.gameObject());
  e.Frame();
  EXPECT_EQ(Controller::Of(e), &second) << "an earlier one going leaves the later one";
  e.Destroy(second.gameObject());
  e.Frame();
  EXPECT_EQ(Controller::Of(e), nullptr);
}

TEST(Context, AValueOutlivesTheScenesAndBelongsToItsEngine) {
  Engine a(Services::ForTests()), b(Services::ForTests());
  AddScenes(a);
  AddScenes(b);
  a.LoadScene("A");
  a.context().Value<Word>().text = "importDone";
  a.LoadScene("Empty");
  a.LoadScene("A");
  EXPECT_EQ(a.context().Value<Word>().text, "importDone");
  EXPECT_EQ(b.context().Value<Word>().text, "");
  EXPECT_EQ(&a.context().Value<Word>(), &a.context().Value<Word>()) << "made once";
}

TEST(Context, EachEngineShowsNumbersInItsOwnDevicesFormat) {
  Services russian = Services::ForTests();
  russian.locale = std::make_shared<FixedLocale>("ru", "ru_RU");
  Services english = Services::ForTests();
  english.locale = std::make_shared<FixedLocale>("en", "en_US");
  Services none = Services::ForTests();
  none.locale = nullptr;
  const Engine ru(std::move(russian));
  EXPECT_EQ(ru.numberFormat(), NumberFormat::Russian());
  const Engine en(std::move(english)), plain(std::move(none));
  EXPECT_EQ(en.numberFormat(), NumberFormat::Invariant());
  EXPECT_EQ(plain.numberFormat(), NumberFormat::Invariant()) << "without a locale service";
  EXPECT_EQ(ru.numberFormat(), NumberFormat::Russian()) << "an engine made later changes no other's";
}

}  // namespace
}  // namespace bw
