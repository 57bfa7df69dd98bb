#pragma once
// The F1 debug overlay: where a frame's time goes (game and drawing), the scene's object tree
// with the active flags, the chosen object's components with their fields read through their
// descriptions, and the latest log lines. Drawn over the game's picture; never part of a
// screenshot unless it is open.
#include <SDL.h>

#include <string>

#include "engine/handle.h"

namespace sw {
class GameObject;
class Runtime;
} // namespace sw

namespace sw::frontend {

struct FrameTimes {
    double gameMs = 0.0; // the game frames run since the last draw
    double drawMs = 0.0; // the last draw
    int framesRun = 0;
    int drawCalls = 0;
};

class DebugOverlay {
public:
    DebugOverlay() = default;
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // Needs the window's current GL context.
    bool init(SDL_Window* window, void* glContext, std::string& error);
    // True when the overlay takes the event (the pointer over one of its panels, typing in it).
    bool handle(const SDL_Event& event);
    void draw(Runtime& runtime, const FrameTimes& times);

private:
    void drawTimes(const FrameTimes& times) const;
    void drawTree(Runtime& runtime);
    void drawNode(GameObject& object);
    void drawSelected();
    void drawLog() const;

    bool ready_ = false;
    Handle<GameObject> selected_;
};

} // namespace sw::frontend
