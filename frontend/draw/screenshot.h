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

// The size a screenshot is written at; zero keeps the size it was drawn at, in full colour. A
// smaller size is a gallery's small picture: the drawn frame averaged down (smoothed as it
// shrinks) and kept in 32 levels a colour channel, which a person hardly tells from the full
// colour and which makes the file several times smaller.
struct ShotSize {
    int width = 0;
    int height = 0;
};
constexpr int smallShotColourLevels = 32;

// Draws the current frame with `drawer` into the bound framebuffer and writes it to `file` at
// `shot`. Returns why it could not, or empty.
std::string drawAndSave(FrameDrawer& drawer, Runtime& runtime, int widthPx, int heightPx, const std::string& file,
                        ShotSize shot = {});

class OffscreenShooter {
public:
    explicit OffscreenShooter(ShotSize shot = {}) : shot_(shot) {}
    // The picture is the runtime's screen size at the first shot.
    std::string shoot(Runtime& runtime, const std::string& file);

private:
    bool open(Runtime& runtime, std::string& error);

    OffscreenGl gl_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::string openError_;
    ShotSize shot_;
};

} // namespace sw::frontend
