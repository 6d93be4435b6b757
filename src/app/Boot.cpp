// The entry point: the scene list and the first scene.
#include "app/Boot.h"

#include "app/Scenes.h"

namespace bw::app {

void Boot(Engine& engine, const SceneExtensions& extensions) {
  RegisterScenes(engine, extensions);
  engine.LoadScene(0);
}

void Boot(Engine& engine, std::string_view firstScene, const SceneExtensions& extensions) {
  RegisterScenes(engine, extensions);
  engine.LoadScene(firstScene);
}

}  // namespace bw::app
