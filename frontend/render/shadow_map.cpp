/*
 * Makes a depth texture with its own framebuffer, and the matrix that places the world in it. A
 * depth pass calls begin, then draws with that matrix; the lit pass uses the same matrix to look
 * the depth up. begin leaves its framebuffer and viewport set, so the caller has to put its own
 * back.
 */
#include "frontend/render/shadow_map.h"

#include <cmath>

#include <epoxy/gl.h>

namespace sw::frontend {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the outcome of the depth comparison instead of the depth, as
    // sampler2DShadow requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // With no colour attachment, a draw or read buffer naming one would leave the framebuffer
    // incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

glm::mat4 ShadowMap::lightViewProjection(glm::vec3 sunDirection, glm::vec3 focus, float radius) {
    const glm::vec3 forward = glm::normalize(sunDirection);
    // A nearly vertical sun is almost parallel to the y axis, and the cross product would shrink
    // towards zero.
    const glm::vec3 up0 = std::fabs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up0, forward));
    const glm::vec3 up = glm::cross(forward, right);
    // With radius 40 the box reaches 160 each way along the light, so tall or distant casters
    // still land in it.
    const float depth = radius * 4.0f;
    // Rows: the light's axes, scaled to the box it covers, centred on the focus.
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) {
        m[c][0] = right[c] / radius;
        m[c][1] = up[c] / radius;
        m[c][2] = forward[c] / depth;
    }
    m[3][0] = -glm::dot(right, focus) / radius;
    m[3][1] = -glm::dot(up, focus) / radius;
    m[3][2] = -glm::dot(forward, focus) / depth;
    return m;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace sw::frontend
