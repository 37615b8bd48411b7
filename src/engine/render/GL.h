#pragma once
// The OpenGL entry points and the shading language the renderer speaks: OpenGL 3.3 core through
// libepoxy on the desktop, WebGL 2 (OpenGL ES 3.0) in the browser. The renderer keeps to what
// both offer, so only this header and the context request differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first lines of every shader: the version, and on ES the precisions it does not default.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

}  // namespace engine
