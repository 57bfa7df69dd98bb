#pragma once
// A GL context with nowhere to show it, for tests, benchmarks and headless screenshots: SDL video
// with whatever driver there is (SDL's "offscreen" driver when there is no display), a hidden
// window and a framebuffer object of the asked size, so pixels never depend on a window manager.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/gl/gl_context.h"

namespace sw::frontend {

class OffscreenGl {
public:
    OffscreenGl() = default;
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // False, with the reason in `error` ("no GL context: ..."), when no GL can be had. A driver
    // named by SDL_VIDEODRIVER is used as it is; otherwise, with no display, "offscreen".
    bool open(int width, int height, std::string& error);
    bool isOpen() const { return framebuffer_ != 0; }
    // Binds the framebuffer and its viewport: draw after this.
    void bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& videoDriver() const { return driver_; }
    const GlContext& context() const { return context_; }
    // The framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> readPixels() const;

private:
    void release();

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    GlContext context_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string driver_;
};

} // namespace sw::frontend
