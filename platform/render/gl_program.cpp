/*
 * Turns pairs of GLSL ES 3.00 sources into linked GL programs and holds the sources for the scene
 * and the overlays. Each stage is compiled on its own, then both are attached, tied to the shared
 * attribute slots and linked; the shader objects are dropped afterwards, so the caller owns just
 * the program. A failure at any step comes back as 0 with the driver's log in the error string.
 * The shader texts rely on the slots and the transform texture layout declared in the header.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace plat::gl {
namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminator. At least one zeroed char is kept, so an absent
    // log reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex shader has already compiled and nothing else holds it, so it is freed here.
    glDeleteShader(vs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Bindings take effect at the next link, so they must come before it. Names a shader lacks, such
  // as a_normal in the overlay, are ignored, which lets one list serve both programs.
  glBindAttribLocation(p, kPosition, "a_position");
  glBindAttribLocation(p, kNormal, "a_normal");
  glBindAttribLocation(p, kUv, "a_uv");
  glBindAttribLocation(p, kColor, "a_color");
  glBindAttribLocation(p, kObject, "a_object");
  glLinkProgram(p);
  // A shader still attached is only marked for deletion and lives as long as
  // the program; detached, its compiled form is freed now.
  glDetachShader(p, vs);
  glDetachShader(p, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  // Only a hint that the compiler's resources may be freed; a later compile brings them back.
  glReleaseShaderCompiler();
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("program link: ") + log.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The 256 and 3 in main must equal kTransformsPerRow and kTexelsPerTransform: object 300 reads
// texels 132 to 134 of row 1. Adding 0.5 before the cast guards the id against rounding down. The
// version directive must stay on the first line.
const char* const kSceneVertexShader = R"(#version 300 es
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
in float a_object;         // row of the object's transform in u_transforms
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform float u_useTransforms;  // 1: the model matrix comes from u_transforms by a_object
uniform highp sampler2D u_transforms;
uniform float u_outline;   // world units to push the surface out along its normal
uniform vec4 u_texST;      // uv scale (xy) and offset (zw)
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec3 n;
  vec4 world;
  if (u_useTransforms > 0.5) {
    int id = int(a_object + 0.5);
    ivec2 at = ivec2((id % 256) * 3, id / 256);
    vec4 r0 = texelFetch(u_transforms, at, 0);
    vec4 r1 = texelFetch(u_transforms, at + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(u_transforms, at + ivec2(2, 0), 0);
    vec4 p = vec4(a_position, 1.0);
    world = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
    // The inverse transpose up to a positive factor (the cofactors), which the
    // normalisation below removes; a mirroring matrix turns it round.
    vec3 bc = cross(r1.xyz, r2.xyz);
    vec3 ca = cross(r2.xyz, r0.xyz);
    vec3 ab = cross(r0.xyz, r1.xyz);
    float handed = dot(r0.xyz, bc) < 0.0 ? -1.0 : 1.0;
    n = vec3(dot(bc, a_normal), dot(ca, a_normal), dot(ab, a_normal)) * handed;
  } else {
    n = u_normalMatrix * a_normal;
    world = u_model * vec4(a_position, 1.0);
  }
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  world.xyz += n * u_outline;
  v_normal = n;
  v_uv = a_uv * u_texST.xy + u_texST.zw;
  v_color = a_color;
  gl_Position = u_viewProj * world;
}
)";

// The normal is normalised again because interpolation shortens it. Emission is added after
// lighting, so it shows in the dark too, and alpha is never lit.
const char* const kSceneFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_lit;
uniform float u_useTexture;
uniform sampler2D u_texture;
uniform vec3 u_toLight;     // unit vector towards the light
uniform vec3 u_lightColor;  // colour times intensity
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
  vec4 c = u_color * v_color;
  if (u_useTexture > 0.5) c *= texture(u_texture, v_uv);
  if (u_lit > 0.5) {
    float d = max(dot(normalize(v_normal), u_toLight), 0.0);
    c.rgb *= u_ambient + u_lightColor * d;
  }
  c.rgb += u_emission;
  o_color = c;
}
)";

// Pixels map to clip space with the origin at the bottom left: on an 800 by 600 screen, (0, 0)
// gives (-1, -1) and (400, 300) gives the centre. The position's z is ignored.
const char* const kOverlayVertexShader = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.xy / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Without a texture the vertex colour passes through unchanged; with one it tints the texel.
const char* const kOverlayFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform float u_useTexture;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_useTexture > 0.5) c *= texture(u_texture, v_uv);
  o_color = c;
}
)";

}  // namespace plat::gl
