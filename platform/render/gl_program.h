#pragma once
// GL program helper and the renderer's shaders (GLSL ES 3.00 only, so the
// same sources run under WebGL2). Back-end header: platform code only.
#include <epoxy/gl.h>

#include <string>

namespace plat::gl {

// Compiles and links; returns 0 and says why in `error` on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Mesh, particle and blob-shadow shading: one program, switched by uniforms.
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
// Flat and textured screen-space quads for overlays, in pixels.
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;

// Vertex attribute slots shared by every vertex layout.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kObject = 4 };

// The scene's object transforms: a float RGBA texture holding each batched
// object's model matrix as three rows of texels, this many objects a row.
inline constexpr int kTransformsPerRow = 256;
inline constexpr int kTexelsPerTransform = 3;

}  // namespace plat::gl
