/*
 * Starts SDL video, makes a hidden window with a GL context and builds a framebuffer that drawing
 * and reading use instead of the window. Each step of opening needs the one before it, and
 * releasing undoes them in reverse. A failure at any step releases what was already made, so the
 * object is either fully open or holds nothing. Call bind before drawing when something else may
 * have changed the context, framebuffer or viewport.
 */
#include "frontend/gl/offscreen_gl.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "frontend/gl/pixels.h"

namespace sw::frontend {

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// SDL video with the driver the environment names, else the default one, else "offscreen".
bool startVideo(std::string& error) {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is final: neither the hint nor the second attempt below
    // applies to it.
    const bool chosen = named && *named;
    if (!chosen && !hasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Copied now, because a second attempt would overwrite SDL's error text, and the first failure
    // is the one reported.
    std::string first = SDL_GetError();
    if (!chosen) {
        // Reached also when a display is named but cannot be used, for example a DISPLAY left over
        // in a session without a server.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    error = "no GL context: SDL video cannot start (" + first + ")";
    return false;
}

} // namespace

bool OffscreenGl::open(int width, int height, std::string& error) {
    // Lets an open object be opened again at another size without leaking the earlier one.
    release();
    if (width <= 0 || height <= 0) {
        error = "no GL context: the size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
        return false;
    }
    if (!startVideo(error)) return false;
    // Set at once, so that release also stops SDL video when a later step fails.
    videoStarted_ = true;
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    GlContext::requestCoreProfile();
    window_ = SDL_CreateWindow("steelwing offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error = "no GL context: the '" + driver_ + "' video driver gives no GL window (" + SDL_GetError() + ")";
        release();
        return false;
    }
    if (!context_.create(window_, error)) {
        release();
        return false;
    }
    // bind uses these for the viewport, so they are set before the call at the end.
    width_ = width;
    height_ = height;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one renderbuffer, attached below at the combined attachment point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "no GL context: the driver cannot render into a " + std::to_string(width) + "x" +
                std::to_string(height) + " framebuffer";
        // Also sets framebuffer_ back to 0, which makes isOpen false.
        release();
        return false;
    }
    bind();
    return true;
}

void OffscreenGl::bind() const {
    context_.makeCurrent();
    // GL_FRAMEBUFFER binds for both drawing and reading, so readPixels gets what was drawn here.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> OffscreenGl::readPixels() const {
    bind();
    return frontend::readPixels(width_, height_);
}

// The GL names go first, while their context can be made current, then the context, its window and
// last SDL video. Everything is cleared on the way, so a second call, as from the destructor after
// a failed open, does nothing.
void OffscreenGl::release() {
    if (context_.valid()) {
        context_.makeCurrent();
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    context_.destroy();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

OffscreenGl::~OffscreenGl() { release(); }

} // namespace sw::frontend
