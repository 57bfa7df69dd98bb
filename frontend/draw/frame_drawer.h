#pragma once
// Draws one displayed frame of the running game into the current GL framebuffer: the world from
// the game's main camera, then the widgets on top. The window, the offscreen screenshots and the
// render benchmark all draw through it, so they show the same picture.
#include <memory>
#include <string>

namespace sw {
class Runtime;
}

namespace sw::frontend {

struct DrawStats {
    int drawCalls = 0;
};

class FrameDrawer {
public:
    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Needs a current GL 3.3 context. Returns false with the reason when the GL cannot draw.
    bool init(std::string& error);
    void draw(Runtime& runtime, int widthPx, int heightPx);
    const DrawStats& stats() const { return stats_; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    DrawStats stats_;
};

} // namespace sw::frontend
