/*
 * Evaluates keyed colours and numbers by scanning for the first key at or past t and blending
 * towards it from the key before; times outside the keys hold the end values.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace plat {

glm::vec4 Gradient::Evaluate(float t) const {
  if (keys.empty()) return glm::vec4(1.f);
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Keys at 0.2 and 0.6 with t = 0.3 give k = 0.25.
      const float k = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
      return glm::mix(keys[i - 1].color, keys[i].color, k);
    }
  return keys.back().color;
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1.f;
  if (t <= keys.front().x) return keys.front().y;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].x) {
      const float span = keys[i].x - keys[i - 1].x;
      const float k = span > 0.f ? (t - keys[i - 1].x) / span : 1.f;
      return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * k;
    }
  return keys.back().y;
}

}  // namespace plat
