#pragma once
// The game's desktop window: an SDL window with an OpenGL 3.3 core context, resizable, with a
// fullscreen toggle. Opening it is the one place the front end talks to the display; everything
// that can go wrong there comes back as an error with the reason, never as a silent fallback.
#include <memory>
#include <string>

#include "frontend/gl/gl_context.h"

struct SDL_Window;

namespace sw::frontend {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Steelwing";
};

class GameWindow {
public:
    // Opens the window and its GL context, or returns nullptr with `error` saying why.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    const GlContext& glContext() const { return context_; }
    // The picture's size in pixels (may differ from the window's size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // The window's size in screen units, as it would be reopened (not the fullscreen size).
    int windowedWidth() const { return windowedWidth_; }
    int windowedHeight() const { return windowedHeight_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // Called when the window reports a new size.
    void noteResized();
    // Shows the frame drawn since the last swap.
    void swap();
    // Whether the display paces swaps (vsync); when not, the game caps its own rate.
    bool vsync() const { return vsync_; }
    const std::string& videoDriver() const { return videoDriver_; }

private:
    GameWindow() = default;

    SDL_Window* window_ = nullptr;
    GlContext context_;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string videoDriver_;
};

// Why a window cannot be opened on this machine before trying (no display named), or empty.
std::string whyNoDisplay();

} // namespace sw::frontend
