#pragma once
// The OpenGL entry points: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL ES 3.0)
// in the browser. The renderer keeps to what both offer, so only this header, the context request
// (Window) and the shaders' first lines (shader_prelude) differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
