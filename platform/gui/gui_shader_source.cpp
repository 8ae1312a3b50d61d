/*
 * Computes the interface's pixels from signed distances rather than from detailed geometry: the
 * vertex stage only passes corners and attributes on, and the fragment stage does the drawing.
 * There the shape number picks a distance function, whose result becomes an antialiased coverage,
 * and a second coverage, moved inwards by the outline width, separates the body from its outline.
 * A fill mask then cuts away part of the shape, and the sampled texel is combined with the vertex
 * colours either as text or as a tinted picture. The last multiplication scales all four channels
 * by coverage and mask, which keeps the result premultiplied.
 */
#include "platform/gui/gui_shader_source.h"

namespace plat {

// Positions arrive in clip space, so no matrix is applied here. Locations 0 to 6 must agree with
// the vertex attribute setup, and #version must stay the very first thing in the string. v_shape
// (shape, parameter, outline width, mode) and v_extent (half size, fill amount, fill kind) are
// flat, so the vertices of a quad must carry equal values; the fragment stage adds 0.5 before
// truncating to recover whole numbers. With half width 50, fill kind 1 and amount 0.25, the cut
// lies at -50 + 100 * 0.25 = -25, leaving the left quarter visible.
const char* const kGuiVertexShader = R"(#version 300 es
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_color2;
layout(location = 5) in vec4 a_shape;
layout(location = 6) in vec4 a_extent;
out vec2 v_local;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_color2;
flat out vec4 v_shape;
flat out vec4 v_extent;
void main() {
  v_local = a_local;
  v_uv = a_uv;
  v_color = a_color;
  v_color2 = a_color2;
  v_shape = a_shape;
  v_extent = a_extent;
  gl_Position = a_position;
}
)";

// Shapes are signed distances in local units (negative inside); one pixel in
// local units comes from the derivatives, so edges are antialiased at any
// scale. Output is premultiplied alpha.
const char* const kGuiFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform int u_atlas;  // the text atlas is bound: two channels, read as (r, r, r, g) by shapes
in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_color2;
flat in vec4 v_shape;
flat in vec4 v_extent;
out vec4 o_color;

const float TAU = 6.28318530718;

float sdBox(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRoundBox(vec2 p, vec2 b, float r) {
  r = clamp(r, 0.0, min(b.x, b.y));
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdCapsule(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}
float dot2(vec2 v) { return dot(v, v); }
// Heart with its tip at the origin and its lobes up to y = 1.1.
float sdHeartUnit(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - 0.35355339;
  return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
// Five-pointed star, one point up, outer radius r, notch depth rf.
float sdStar5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
// A hand pointing up with its index finger, inside [-1, 1]^2: finger, three
// folded fingers, palm, thumb and cuff. `parts` gets the distance to the
// nearest inner edge between the pieces, drawn as lines when outlined.
float sdHandUnit(vec2 p, out float parts) {
  float finger = sdCapsule(p, vec2(-0.22, 0.02), vec2(-0.22, 0.77), 0.165);
  float k1 = sdCapsule(p, vec2(0.06, -0.08), vec2(0.06, 0.14), 0.13);
  float k2 = sdCapsule(p, vec2(0.31, -0.10), vec2(0.31, 0.10), 0.12);
  float k3 = sdCapsule(p, vec2(0.53, -0.14), vec2(0.53, 0.03), 0.105);
  float palm = sdRoundBox(p - vec2(0.14, -0.34), vec2(0.46, 0.33), 0.2);
  float thumb = sdCapsule(p, vec2(-0.28, -0.36), vec2(-0.66, -0.08), 0.13);
  float cuff = sdRoundBox(p - vec2(0.14, -0.78), vec2(0.36, 0.14), 0.05);
  parts = min(min(abs(finger), abs(k1)), min(min(abs(k2), abs(k3)), min(abs(thumb), abs(cuff))));
  return min(min(min(finger, k1), min(k2, k3)), min(min(palm, thumb), cuff));
}

float Cover(float d, float aa) { return clamp(0.5 - d / aa, 0.0, 1.0); }

void main() {
  int shape = int(v_shape.x + 0.5);
  float param = v_shape.y;
  float outlineWidth = v_shape.z;
  int mode = int(v_shape.w + 0.5);
  vec2 halfSize = v_extent.xy;
  float fillAmount = v_extent.z;
  int fill = int(v_extent.w + 0.5);
  vec2 p = v_local;
  vec2 fw = fwidth(p);
  float aa = max(0.5 * (fw.x + fw.y), 1e-5);

  float d = -1e5;
  float shade = 1.0;
  float parts = 1e5;
  float radius = min(halfSize.x, halfSize.y);
  if (shape == 1) {
    d = sdBox(p, halfSize);
  } else if (shape == 2) {
    d = sdRoundBox(p, halfSize, param);
  } else if (shape == 3) {
    d = length(p) - radius;
  } else if (shape == 4) {
    float t = clamp(param, 0.0, radius);
    d = abs(length(p) - (radius - 0.5 * t)) - 0.5 * t;
  } else if (shape == 5) {
    float k = min(halfSize.x / 0.6036, halfSize.y / 0.5518);
    d = sdHeartUnit(p / k + vec2(0.0, 0.5518)) * k;
  } else if (shape == 6) {
    float r = length(p);
    d = r - radius;
    // Darker rim, and an inner ring with a bar for the mark.
    float rim = Cover(0.82 * radius - r, aa);
    float ring = Cover(abs(r - 0.62 * radius) - 0.035 * radius, aa);
    float bar = Cover(sdRoundBox(p, vec2(0.09, 0.34) * radius, 0.06 * radius), aa);
    shade = mix(1.0, 0.74, rim);
    shade = mix(shade, 0.8, max(ring, bar));
  } else if (shape == 7) {
    float r = min(halfSize.x / 0.9511, halfSize.y / 0.9045);
    d = sdStar5(p + vec2(0.0, 0.0955 * r), r, clamp(param, 0.05, 1.0));
  } else if (shape == 8) {
    float k = radius;
    d = sdHandUnit(p / k, parts) * k;
    parts *= k;
  }
  float coverage = shape == 0 ? 1.0 : Cover(d, aa);
  float inner = 1.0;
  if (outlineWidth > 0.0) {
    inner = Cover(d + outlineWidth, aa);
    if (shape == 8) inner = min(inner, clamp((parts - 0.3 * outlineWidth) / aa + 0.5, 0.0, 1.0));
  }

  float mask = 1.0;
  if (fill != 0 && fillAmount < 0.9999) {
    if (fill == 1) mask = clamp((-halfSize.x + 2.0 * halfSize.x * fillAmount - p.x) / aa + 0.5, 0.0, 1.0);
    else if (fill == 2) mask = clamp((p.x - (halfSize.x - 2.0 * halfSize.x * fillAmount)) / aa + 0.5, 0.0, 1.0);
    else if (fill == 3) mask = clamp((-halfSize.y + 2.0 * halfSize.y * fillAmount - p.y) / aa + 0.5, 0.0, 1.0);
    else if (fill == 4) mask = clamp((p.y - (halfSize.y - 2.0 * halfSize.y * fillAmount)) / aa + 0.5, 0.0, 1.0);
    else {
      // Angle from the top, clockwise (or counter-clockwise), in 0..TAU.
      float a = atan(p.x, p.y);
      if (fill == 6) a = -a;
      if (a < 0.0) a += TAU;
      float r = length(p);
      float end = clamp((fillAmount * TAU - a) * r / aa + 0.5, 0.0, 1.0);
      float start = clamp(a * r / aa + 0.5, 0.0, 1.0);
      mask = min(end, start);
    }
  }

  vec4 texel = texture(u_texture, v_uv);
  vec4 color;
  if (mode == 1) {
    // Text: red is the glyphs' coverage, green the outline's, drawn under the glyphs.
    float fa = texel.r * v_color.a;
    float oa = texel.g * v_color2.a;
    color = vec4(v_color.rgb * fa + v_color2.rgb * oa * (1.0 - fa), fa + oa * (1.0 - fa));
  } else {
    vec4 body = vec4(v_color.rgb * shade * v_color.a, v_color.a) * (u_atlas != 0 ? texel.rrrg : texel);
    vec4 line = vec4(v_color2.rgb * v_color2.a, v_color2.a);
    color = mix(line, body, inner);
  }
  o_color = color * (coverage * mask);
}
)";

}  // namespace plat
