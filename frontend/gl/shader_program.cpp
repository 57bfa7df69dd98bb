/*
 * Compiles GLSL sources, links them into a GL program and wraps the calls that use it. build puts
 * the new program into program_ after the link has succeeded, so a failed build leaves the earlier
 * program usable. The object owns that GL name, with 0 meaning none, and a move hands it over.
 * Building, using and deleting a program need a current GL context. The set overloads write to the
 * program in use, so use() must come before them.
 */
#include "frontend/gl/shader_program.h"

#include <algorithm>
#include <utility>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace sw::frontend {

namespace {

// The driver's log of a shader or a program (through their own query functions).
template <class GetParameter, class GetLog>
std::string infoLog(GLuint id, GetParameter getParameter, GetLog getLog) {
    // GL counts the closing zero in this length and gives 0 when there is no log. The buffer has
    // at least one byte, and returning through c_str() drops the closing zero.
    GLint length = 0;
    getParameter(id, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(id, length, nullptr, log.data());
    return log.c_str();
}

std::string shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

GLuint compile(GLenum stage, std::string_view source, const std::string& label, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a zero.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = label + ": " + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

} // namespace

bool ShaderProgram::build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                          std::string& error) {
    const std::string label(name);
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, label + ": vertex shader", error);
    if (!vertex) return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, label + ": fragment shader", error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here: it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = label + ": link: " + programLog(program);
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations fetched from the old program do not carry over: look them up again after a
    // rebuild.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// The source is left with 0, so its destructor deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test a self-move would delete the program it is meant to keep.
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

void ShaderProgram::use() const { glUseProgram(program_); }
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }
void ShaderProgram::set(int location, int value) const { glUniform1i(location, value); }
void ShaderProgram::set(int location, float value) const { glUniform1f(location, value); }
void ShaderProgram::set(int location, const glm::vec2& value) const { glUniform2fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::set(int location, const glm::vec3& value) const { glUniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::set(int location, const glm::vec4& value) const { glUniform4fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::set(int location, const glm::mat4& value) const {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL reads them.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace sw::frontend
