#pragma once
// The GLSL ES 3.00 sources of the interface pass: one program draws every
// shape, picture and text line (see UIVertex for the attributes).
namespace plat {

extern const char* const kGuiVertexShader;
extern const char* const kGuiFragmentShader;

}  // namespace plat
