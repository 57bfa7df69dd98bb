#pragma once
// Screenshots: the frame the game shows now, as a PNG. In the window it is the window's own
// picture; a headless run draws the same picture into an offscreen framebuffer, opened on first
// use so runs that take no screenshot never touch GL.
#include <memory>
#include <string>

#include "frontend/draw/frame_drawer.h"
#include "frontend/gl/offscreen_gl.h"

namespace sw {
class Runtime;
}

namespace sw::frontend {

// Draws the current frame with `drawer` into the bound framebuffer and writes it to `file`.
// Returns why it could not, or empty.
std::string drawAndSave(FrameDrawer& drawer, Runtime& runtime, int widthPx, int heightPx, const std::string& file);

class OffscreenShooter {
public:
    // The picture is the runtime's screen size at the first shot.
    std::string shoot(Runtime& runtime, const std::string& file);

private:
    bool open(Runtime& runtime, std::string& error);

    OffscreenGl gl_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::string openError_;
};

} // namespace sw::frontend
