#pragma once

namespace engine {

// The first lines of every shader on this platform: the GLSL version (330 core on the desktop,
// 300 es with default precisions for WebGL 2). The shader files (render/shaders, embedded at build
// time as engine::shaders::kLitVert...) start after it and use only what both versions share.
const char* shader_prelude();

// Compiles and links a vertex and a fragment shader, each put after shader_prelude(), into a GL
// program. Throws std::runtime_error with the driver's log when either fails; nothing is left
// allocated then.
unsigned link_shader_program(const char* vertex_source, const char* fragment_source);

}  // namespace engine
