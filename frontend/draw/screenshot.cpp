/*
 * Draws a frame, reads its pixels back and writes them as a PNG, either at full size or shrunk
 * with fewer colour levels. The offscreen shooter opens its own GL on the first shot, then goes
 * through the same draw-and-save path as a caller with its own framebuffer. Failures come back as
 * text, and an empty string means the file was written.
 */
#include "frontend/draw/screenshot.h"

#include <utility>
#include <vector>

#include "engine/runtime.h"
#include "frontend/gl/pixels.h"

namespace sw::frontend {

namespace {

// True for a size that is set and differs from the frame, even a larger one, which writeSmall then
// refuses. With 640x0 one side is unset, so the full frame is written.
bool smallerShot(ShotSize shot, int widthPx, int heightPx) {
    return shot.width > 0 && shot.height > 0 && (shot.width != widthPx || shot.height != heightPx);
}

// A gallery's small picture of the drawn frame.
std::string writeSmall(std::vector<std::uint8_t> pixels, int widthPx, int heightPx, ShotSize shot,
                       const std::string& file) {
    // shrinkPixels returns its input unchanged when asked to enlarge, so the size is refused here
    // with a reason that names both sizes.
    if (shot.width > widthPx || shot.height > heightPx)
        return "screenshot: cannot write " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
               " from a frame of " + std::to_string(widthPx) + "x" + std::to_string(heightPx);
    pixels = shrinkPixels(pixels, widthPx, heightPx, shot.width, shot.height);
    // Comes after the shrinking, because averaging makes in-between values that would bring back
    // more levels.
    reduceColourLevels(pixels, smallShotColourLevels);
    std::string error;
    if (!writeCompactPng(file, pixels, shot.width, shot.height, error)) return "screenshot: " + error;
    return {};
}

} // namespace

std::string drawAndSave(FrameDrawer& drawer, Runtime& runtime, int widthPx, int heightPx, const std::string& file,
                        ShotSize shot) {
    // The pixels are read straight after the draw from the same bound framebuffer; a buffer swap
    // in between could leave a window's back buffer undefined.
    drawer.draw(runtime, widthPx, heightPx);
    std::vector<std::uint8_t> pixels = readPixels(widthPx, heightPx);
    if (smallerShot(shot, widthPx, heightPx)) return writeSmall(std::move(pixels), widthPx, heightPx, shot, file);
    std::string error;
    if (!writePng(file, pixels, widthPx, heightPx, error)) return "screenshot: " + error;
    return {};
}

bool OffscreenShooter::open(Runtime& runtime, std::string& error) {
    if (!gl_.open(runtime.screenWidth(), runtime.screenHeight(), error)) return false;
    // The drawer comes after the context because its init needs a current one. It is also declared
    // after gl_, so it is destroyed first, while the context still exists.
    drawer_ = std::make_unique<FrameDrawer>();
    return drawer_->init(error);
}

std::string OffscreenShooter::shoot(Runtime& runtime, const std::string& file) {
    // A failed opening is remembered, and later shots return the same reason without trying GL
    // again. A failed file write is not remembered.
    if (!openError_.empty()) return openError_;
    if (!drawer_) {
        std::string error;
        if (!open(runtime, error)) {
            // A drawer whose init failed must not stay, since a non-null drawer_ means ready to
            // draw.
            drawer_.reset();
            openError_ = "screenshot: cannot draw without a window: " + error;
            return openError_;
        }
    }
    // drawAndSave uses whichever framebuffer is bound, so ours is bound again before each shot.
    gl_.bind();
    return drawAndSave(*drawer_, runtime, gl_.width(), gl_.height(), file, shot_);
}

} // namespace sw::frontend
