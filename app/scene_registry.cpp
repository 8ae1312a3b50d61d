/*
 * Looks up the function that assembles a scene by its name, in one table built on the first call
 * and kept for later ones.
 */
#include "app/scene_registry.h"

#include <map>

#include "app/demo_humanoid_scene.h"
#include "app/demo_runner_scene.h"
#include "app/game_scene.h"
#include "app/icon_scene.h"
#include "app/shell_scene.h"

// Scene assemblies are declared by their files; a scene not built yet has none.
SceneAssembly FindSceneAssembly(const std::string& name) {
  static const std::map<std::string, SceneAssembly> scenes = {{"game", AssembleGameScene}, {"shell", BuildShellScene},
                                                              {"demo-humanoid", AssembleDemoHumanoidScene},
                                                              {"demo-runner", AssembleDemoRunnerScene},
                                                              {"icon", AssembleIconScene},
                                                              {"icon-maskable", AssembleMaskableIconScene}};
  auto it = scenes.find(name);
  // An unknown name gives an empty function, which tests false: RunApp checks for that and then
  // runs its frames without loading a scene.
  return it == scenes.end() ? SceneAssembly{} : it->second;
}
