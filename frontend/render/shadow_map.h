#pragma once
// The sun's depth map: a square depth texture seen along the sun's direction, covering a box
// around the point the camera looks at.
#include <glm/glm.hpp>

namespace sw::frontend {

class ShadowMap {
public:
    // Needs a current GL context.
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The light's view and projection for a sun travelling along `sunDirection`, covering
    // `radius` around `focus`.
    static glm::mat4 lightViewProjection(glm::vec3 sunDirection, glm::vec3 focus, float radius);

    // Binds the map's framebuffer and viewport, cleared, for the depth pass.
    void begin() const;
    unsigned texture() const { return texture_; }
    int size() const { return size_; }

private:
    int size_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

} // namespace sw::frontend
