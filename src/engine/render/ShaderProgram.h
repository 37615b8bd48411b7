#pragma once

namespace engine {

// Compiles and links a vertex and a fragment shader into a GL program. Throws
// std::runtime_error with the driver's log when either fails; nothing is left allocated then.
unsigned link_shader_program(const char* vertex_source, const char* fragment_source);

}  // namespace engine
