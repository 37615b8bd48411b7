#include "engine/render/ShaderProgram.h"

#include "engine/render/GL.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {
// The platform's version line (and precisions) in place of the source's own version line.
std::string with_platform_header(const char* src) {
    std::string body(src);
    if (body.rfind("#version", 0) == 0) {
        const auto eol = body.find('\n');
        body.erase(0, eol == std::string::npos ? body.size() : eol + 1);
    }
    return kGlslHeader + body;
}

unsigned compile(GLenum type, const char* source) {
    const std::string text = with_platform_header(source);
    const char* src = text.c_str();
    const unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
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

unsigned link_shader_program(const char* vertex_source, const char* fragment_source) {
    const unsigned v = compile(GL_VERTEX_SHADER, vertex_source);
    unsigned f = 0;
    try {
        f = compile(GL_FRAGMENT_SHADER, fragment_source);
    } catch (...) {
        glDeleteShader(v);
        throw;
    }
    const unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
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
