/*
 * Turns a pair of GLSL sources into a linked GL program, with the platform's prelude put before
 * each. Failures leave as exceptions carrying the driver's log, and each path deletes the GL
 * objects made so far. A current GL context is needed.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/GL.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {
unsigned compile(GLenum type, const char* src) {
    const unsigned s = glCreateShader(type);
    // The prelude goes first because GLSL wants #version ahead of all other code, so sources must
    // not carry their own.
    const char* parts[] = {shader_prelude(), src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return s;
}
}  // namespace

const char* shader_prelude() {
#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0 wants every float, int and shadow sampler given a precision.
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

unsigned link_shader_program(const char* vertex_source, const char* fragment_source) {
    const unsigned v = compile(GL_VERTEX_SHADER, vertex_source);
    unsigned f = 0;
    try {
        f = compile(GL_FRAGMENT_SHADER, fragment_source);
    } catch (...) {
        // The vertex shader already exists here and would leak if the fragment shader's error
        // passed straight through.
        glDeleteShader(v);
        throw;
    }
    const unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL keeps an attached shader until its program is deleted, so this only gives up our hold on
    // it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
    return p;
}

}  // namespace engine
