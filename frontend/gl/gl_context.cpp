/*
 * Makes a GL context on a caller's window, checks that it reaches 3.3 and deletes it with its
 * owner. The calls go in a fixed order: start SDL video, request the attributes, create the
 * window, then create the context. The window is only borrowed, and it must outlive the context.
 */
#include "frontend/gl/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace sw::frontend {

// SDL keeps these values globally and uses them for later windows, so they have no effect on a
// window that already exists. SDL video must be running for them to be accepted.
void GlContext::requestCoreProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

bool GlContext::create(SDL_Window* window, std::string& error) {
    if (!window) {
        error = "no GL context: there is no window";
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    // epoxy reports major times ten plus minor, so 3.3 is 33, and a 2.1 driver gives 21 and reads
    // "2.1" in the message. It asks the current context, which SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        error = "no GL context: the driver gives OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", 3.3 is needed";
        // Deleted only after the message is built, because the version query needs the context
        // alive.
        SDL_GL_DeleteContext(context);
        return false;
    }
    // Stored only on success, so a failed create leaves nothing for the destructor to delete.
    window_ = window;
    context_ = context;
    return true;
}

GlContext::~GlContext() { destroy(); }

// May be called repeatedly: the cleared pointer makes a second call do nothing.
void GlContext::destroy() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    window_ = nullptr;
}

void GlContext::makeCurrent() const {
    if (context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// glGetString asks the current context, so this one must be current; a null answer becomes "?".
std::string GlContext::description() const {
    if (!context_) return "none";
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

} // namespace sw::frontend
