#pragma once
// A linked GL program from vertex and fragment sources; errors carry the driver's log.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace sw::frontend {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; `name` only labels messages ("sky: fragment shader: 0:12(3): error ...").
    bool build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);
    void use() const;
    unsigned id() const { return program_; }

    // -1 for a uniform the program does not have (setting it then does nothing, as in GL).
    int uniform(const char* name) const;
    void set(int location, int value) const;
    void set(int location, float value) const;
    void set(int location, const glm::vec2& value) const;
    void set(int location, const glm::vec3& value) const;
    void set(int location, const glm::vec4& value) const;
    void set(int location, const glm::mat4& value) const;

private:
    unsigned program_ = 0;
};

} // namespace sw::frontend
