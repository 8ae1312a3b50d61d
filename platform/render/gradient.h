#pragma once
// Small value-over-time shapes for particles: random ranges, colour gradients
// and piecewise-linear curves, each evaluated on a normalised 0..1 time.
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace plat {

// A value picked uniformly between min and max (equal bounds: a constant).
struct MinMaxFloat {
  float min = 0.f;
  float max = 0.f;
  MinMaxFloat(float v = 0.f) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a number
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Lerp(float t) const { return min + (max - min) * t; }
};

struct MinMaxColor {
  glm::vec4 min{1.f};
  glm::vec4 max{1.f};
  MinMaxColor(const glm::vec4& c = glm::vec4(1.f)) : min(c), max(c) {}  // NOLINT
  MinMaxColor(const glm::vec4& lo, const glm::vec4& hi) : min(lo), max(hi) {}
  glm::vec4 Lerp(float t) const { return min + (max - min) * t; }
};

struct GradientKey {
  float time = 0.f;
  glm::vec4 color{1.f};
};

// Colour over normalised time; keys sorted by time; no keys means white.
struct Gradient {
  std::vector<GradientKey> keys;
  glm::vec4 Evaluate(float t) const {  // inline: every particle corner asks
    if (keys.empty()) return glm::vec4(1.f);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].time) {
        const float span = keys[i].time - keys[i - 1].time;
        const float k = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
        return glm::mix(keys[i - 1].color, keys[i].color, k);
      }
    return keys.back().color;
  }
  static Gradient Between(const glm::vec4& from, const glm::vec4& to) { return Gradient{{{0.f, from}, {1.f, to}}}; }
  // Full colour fading to transparent.
  static Gradient FadeOut(const glm::vec4& color = glm::vec4(1.f)) { return Between(color, glm::vec4(glm::vec3(color), 0.f)); }
};

// A multiplier over normalised time through (time, value) keys; no keys means 1.
struct Curve {
  std::vector<glm::vec2> keys;
  float Evaluate(float t) const {  // inline: every particle asks, every frame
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
  static Curve Linear(float from, float to) { return Curve{{{0.f, from}, {1.f, to}}}; }
};

}  // namespace plat
