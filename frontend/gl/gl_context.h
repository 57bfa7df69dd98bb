#pragma once
// An OpenGL 3.3 core context on an SDL window, with its functions loaded through libepoxy.
#include <string>

struct SDL_Window;

namespace sw::frontend {

class GlContext {
public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Creates the context on `window` (made with SDL_WINDOW_OPENGL) and makes it current.
    // False, with the reason in `error` ("no GL context: ..."), when the driver cannot give one.
    bool create(SDL_Window* window, std::string& error);
    void makeCurrent() const;
    // Deletes the context (the window stays the caller's).
    void destroy();
    bool valid() const { return context_ != nullptr; }
    SDL_Window* window() const { return window_; }
    // "3.3 (Core Profile) Mesa ...": what the driver gave, for the log.
    std::string description() const;

    // Sets the attributes SDL needs before the window is created (core 3.3, depth, no MSAA).
    static void requestCoreProfile();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
};

} // namespace sw::frontend
