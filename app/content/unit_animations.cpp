/*
 * Builds the seven keyframed clips that move a unit's pose node and hands them out by state name.
 * The small builder functions give key times in seconds and most go through Clip, which lays down
 * the three tracks with smooth easing. Some clips also carry an event that calls SoundCues::Play.
 * Clips gathers them once, and later calls return the same clip objects.
 */
#include "app/content/unit_animations.h"

#include "app/content/sound_cues.h"
#include "platform/render/animation_clip.h"

namespace {

using plat::Interpolation;
using V = glm::vec3;

constexpr const char* kPose = UnitLook::kPoseNode;

// Every clip keys position, turn and scale, so whichever state follows leaves no pose behind.
std::shared_ptr<plat::AnimationClip> Clip(const char* name, bool loop, std::vector<std::pair<float, V>> position,
                                          std::vector<std::pair<float, V>> euler, std::vector<std::pair<float, V>> scale) {
  auto c = std::make_shared<plat::AnimationClip>(name, loop);
  c->Position(kPose, position, Interpolation::Smooth);
  c->EulerAngles(kPose, euler, Interpolation::Smooth);
  c->Scale(kPose, scale, Interpolation::Smooth);
  return c;
}

plat::AnimationClipPtr Idle() {
  // Position and turn are keyed at rest although they never change, which undoes whatever the
  // previous state left there.
  return Clip("Idle", true, {{0.f, V(0.f)}, {1.6f, V(0.f)}}, {{0.f, V(0.f)}, {1.6f, V(0.f)}},
              {{0.f, V(1.f)}, {0.8f, V(1.04f, 0.95f, 1.04f)}, {1.6f, V(1.f)}});
}

plat::AnimationClipPtr Dig() {
  // The last key repeats the first on every track, so the loop closes without a jump. The cycle
  // starts already tilted, not at rest.
  auto c = Clip("Dig", true, {{0.f, V(0.f)}, {0.18f, V(0.f, 0.06f, 0.f)}, {0.36f, V(0.f)}},
                {{0.f, V(14.f, 0.f, -6.f)}, {0.18f, V(24.f, 0.f, 6.f)}, {0.36f, V(14.f, 0.f, -6.f)}},
                {{0.f, V(1.05f, 0.94f, 1.05f)}, {0.18f, V(0.97f, 1.05f, 0.97f)}, {0.36f, V(1.05f, 0.94f, 1.05f)}});
  c->Event(0.f, "DigSound", [] { SoundCues::Play(SoundCues::kDig); });
  return c;
}

plat::AnimationClipPtr DepositBomb() {
  auto c = Clip("DepositBomb", false, {{0.f, V(0.f)}, {0.2f, V(0.f, 0.4f, 0.f)}, {0.5f, V(0.f)}},
                {{0.f, V(0.f)}, {0.2f, V(-20.f, 0.f, 0.f)}, {0.5f, V(0.f)}},
                {{0.f, V(1.f)}, {0.1f, V(1.15f, 0.85f, 1.15f)}, {0.3f, V(0.95f, 1.1f, 0.95f)}, {0.5f, V(1.f)}});
  // Timed to the deepest squash, on the way up to the hop's top at 0.2 s.
  c->Event(0.1f, "DropSound", [] { SoundCues::Play(SoundCues::kDrop); });
  return c;
}

plat::AnimationClipPtr Victory() {
  auto c = std::make_shared<plat::AnimationClip>("Victory", true);
  c->Position(kPose, {{0.f, V(0.f)}, {0.3f, V(0.f, 0.55f, 0.f)}, {0.6f, V(0.f)}, {0.75f, V(0.f)}}, Interpolation::Smooth);
  // Linear keeps the spin at an even 600 degrees a second, which is why this clip does not use
  // Clip. It ends on 360, the same facing as 0, so the restart does not show.
  c->EulerAngles(kPose, {{0.f, V(0.f)}, {0.6f, V(0.f, 360.f, 0.f)}, {0.75f, V(0.f, 360.f, 0.f)}}, Interpolation::Linear);
  c->Scale(kPose, {{0.f, V(1.1f, 0.88f, 1.1f)}, {0.15f, V(0.95f, 1.1f, 0.95f)}, {0.6f, V(1.f)}, {0.75f, V(1.1f, 0.88f, 1.1f)}},
           Interpolation::Smooth);
  return c;
}

plat::AnimationClipPtr Defeat() {
  return Clip("Defeat", false, {{0.f, V(0.f)}, {0.8f, V(0.f, -0.05f, 0.f)}}, {{0.f, V(0.f)}, {0.8f, V(-18.f, 0.f, 8.f)}},
              {{0.f, V(1.f)}, {0.8f, V(1.08f, 0.78f, 1.08f)}});
}

plat::AnimationClipPtr Damage() {
  // The roll swings 16, -14, 8 and then 0 degrees, a shake that dies away within 0.3 s.
  auto c = Clip("Damage", false, {{0.f, V(0.f)}, {0.3f, V(0.f)}},
                {{0.f, V(0.f)}, {0.06f, V(0.f, 0.f, 16.f)}, {0.14f, V(0.f, 0.f, -14.f)}, {0.22f, V(0.f, 0.f, 8.f)}, {0.3f, V(0.f)}},
                {{0.f, V(1.f)}, {0.06f, V(1.2f, 0.8f, 1.2f)}, {0.3f, V(1.f)}});
  c->Event(0.f, "HitSound", [] { SoundCues::Play(SoundCues::kHit); });
  return c;
}

plat::AnimationClipPtr Die() {
  return Clip("Die", false, {{0.f, V(0.f)}, {0.25f, V(0.f, 0.3f, 0.f)}, {0.7f, V(0.f, -0.1f, 0.f)}},
              {{0.f, V(0.f)}, {0.7f, V(0.f, 0.f, 90.f)}}, {{0.f, V(1.f)}, {0.7f, V(0.8f)}});
}

}  // namespace

std::map<std::string, plat::AnimationClipPtr> UnitAnimations::Clips() {
  // The map is returned by value but its clips are shared pointers, so changing one clip changes
  // it for every unit.
  static const std::map<std::string, plat::AnimationClipPtr> clips = {
      {"Idle", Idle()},       {"Dig", Dig()},         {"DepositBomb", DepositBomb()}, {"Victory", Victory()},
      {"Defeat", Defeat()}, {"Damage", Damage()}, {"Die", Die()}};
  return clips;
}
