// Stand-in for the desktop GL loader in the web build: the browser's WebGL 2
// context is OpenGL ES 3.0, declared by the system's own header.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
