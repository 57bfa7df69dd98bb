/*
 * Opens the SDL window with its GL context, and keeps the fullscreen state and the size to return
 * to. open() goes from video subsystem to window to context, each step needing the one before, and
 * the destructor undoes them in reverse.
 */
#include "frontend/window/game_window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/log.h"
#include "frontend/gl/gl_context.h"

namespace sw::frontend {
namespace {

// A variable set to an empty string counts as unset.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool asked(const char* name, std::string_view value) {
    const char* set = std::getenv(name);
    return set && value == set;
}

} // namespace

// The offscreen driver needs no display, so asking for it passes at once. An empty answer only
// means a display is named; open() finds out whether it can be reached.
std::string whyNoDisplay() {
    if (asked("SDL_VIDEODRIVER", "offscreen")) return {};
    if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return {};
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // From here the destructor balances the SDL_InitSubSystem above, so the early returns below
    // need no cleanup of their own.
    std::unique_ptr<GameWindow> w(new GameWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->videoDriver_ = driver ? driver : "";
    // When the X connection fails SDL quietly falls back to its offscreen driver: the player
    // would get no window at all. Only accept offscreen when it was asked for.
    if (w->videoDriver_ == "offscreen" && !asked("SDL_VIDEODRIVER", "offscreen")) {
        error = "cannot open a window: the display could not be reached (SDL fell back to its offscreen driver)";
        return nullptr;
    }
    Log::info("video driver: " + w->videoDriver_);
    // SDL reads the GL attributes while creating the window, so they must be requested before it.
    GlContext::requestCoreProfile();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!w->context_.create(w->window_, error)) {
        error = "cannot open a window: " + error;
        return nullptr;
    }
    Log::info("GL: " + w->context_.description());
    // The swap interval applies to the current context, hence after its creation. A refusal is no
    // error; it just leaves vsync_ false.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    w->windowedWidth_ = options.width;
    w->windowedHeight_ = options.height;
    w->fullscreen_ = options.fullscreen;
    return w;
}

GameWindow::~GameWindow() {
    // The context goes before the window it was made for; window_ is still null when open() gave
    // up early.
    context_.destroy();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GameWindow::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int GameWindow::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

void GameWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::error(std::string("fullscreen: ") + SDL_GetError());
        return;
    }
    // Changed only once SDL has agreed, so after a failure the flag still matches the window.
    fullscreen_ = on;
}

void GameWindow::noteResized() {
    // The fullscreen size is the desktop's; storing it would lose the windowed one, say 1280 by
    // 720.
    if (fullscreen_) return;
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
}

void GameWindow::swap() { SDL_GL_SwapWindow(window_); }

} // namespace sw::frontend
