/*
 * Builds a GLSL program from a vertex and a fragment source and caches its uniform locations. The
 * constructor compiles both stages and links them, and id_ is set only when every step succeeded,
 * so a failure leaves it 0. A GL context must be current for construction and destruction.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {
GLuint Compile(const std::string& name, GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte keeps log.data() a terminated string even when the driver
        // reports no log.
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error(Log::Cat("Shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                            " does not compile: ", log.data()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Program::Program(const char* name, const char* vs, const char* fs, const std::string& defines) : name_(name) {
    const std::string head = "#version 330 core\n" + defines;
    GLuint v = Compile(name_, GL_VERTEX_SHADER, (head + vs).c_str());
    GLuint f = Compile(name_, GL_FRAGMENT_SHADER, (head + fs).c_str());
    // Both stages are compiled before this test, so errors in both reach the log.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::Error(Log::Cat("Shader ", name_, " does not link: ", log.data()));
        glDeleteProgram(p);
        return;
    }
    id_ = p;
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

GLint Program::Loc(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A missing uniform gives -1, which is cached too. glUniform calls ignore -1, so setting a
    // uniform that a variant lacks does nothing.
    const GLint loc = id_ ? glGetUniformLocation(id_, uniform) : -1;
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace engine::gl
