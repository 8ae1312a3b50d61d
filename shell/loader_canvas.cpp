/*
 * Keeps its node through scene changes, waits for the set lifetime in a routine, then destroys the
 * node itself.
 */
#include "shell/loader_canvas.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"

void LoaderCanvas::Start() { StartRoutine(KeepThenDestroy()); }

plat::Routine LoaderCanvas::KeepThenDestroy() {
  scene().DontDestroyOnLoad(&node());
  co_await plat::WaitForSeconds(kLifetimeSeconds);
  scene().Destroy(&node());
}
