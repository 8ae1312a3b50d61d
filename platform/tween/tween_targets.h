#pragma once
// Internal to the tween engine: how each kind of tween reads its start value
// from its target and writes a progress back to it. The caller has checked
// that the target node (if any) still exists.
#include "platform/tween/tween_record.h"

namespace plat {

// Reads the start value and settles the end value (absolute or relative).
void CaptureStart(TweenRecord& tween);
// The distance a speed-based tween covers: units, or degrees for rotations.
// Kinds with no distance (punches, calls) give a negative value.
float TravelDistance(const TweenRecord& tween);
// Writes the value at eased progress `eased`; `linear` is the un-eased time of the
// current pass (0..1), which jump hops follow. Progress 0 and 1 give the exact
// start and end values.
void ApplyProgress(TweenRecord& tween, float eased, float linear);

// The offset, as a share of the punch vector, of a punch at time t (0..1): it
// starts and ends at rest, swings `vibrato` + 1 times with a fading strength, and
// goes the opposite way at `elasticity` (0..1) of the strength.
float PunchWave(float t, int vibrato, float elasticity);

}  // namespace plat
