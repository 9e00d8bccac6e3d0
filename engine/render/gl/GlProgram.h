// A linked GLSL program with its uniform locations looked up once by name. Compile and link
// failures are written to the console with the driver's log; such a program is not valid.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine::gl {

class Program {
public:
    Program() = default;
    // The sources start without a #version line: "#version 330 core" and `defines` (lines of
    // "#define NAME 1") are put in front of both.
    Program(const char* name, const char* vertexSource, const char* fragmentSource, const std::string& defines = "");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    GLint Loc(const char* uniform);
    void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
    void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
    void Set(const char* u, const glm::vec2& v) { glUniform2fv(Loc(u), 1, &v.x); }
    void Set(const char* u, const glm::vec3& v) { glUniform3fv(Loc(u), 1, &v.x); }
    void Set(const char* u, const glm::vec4& v) { glUniform4fv(Loc(u), 1, &v.x); }
    void Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint id_ = 0;
    std::string name_;
    // Keyed by the literal's address: callers pass string literals, so lookups never allocate.
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace engine::gl
