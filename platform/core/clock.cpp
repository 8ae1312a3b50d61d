/*
 * Forwards each static call to the TimeState of the engine current on this thread. Nothing is
 * cached, so a read during a fixed step sees the step's time and delta that Engine::Frame has put
 * there. Without a current engine the calls throw std::logic_error.
 */
#include "platform/core/clock.h"

#include "platform/core/engine.h"

namespace plat {

float Time::time() { return Engine::Current().time().time; }
float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
float Time::timeSinceLevelLoad() { return Engine::Current().time().timeSinceLevelLoad; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Negative scales become 0: game time can stop but not run backwards.
void Time::setTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0.f ? 0.f : scale; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }
long Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace plat
