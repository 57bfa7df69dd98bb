#include "frontend/draw/screenshot.h"

#include "engine/runtime.h"
#include "frontend/gl/pixels.h"

namespace sw::frontend {

std::string drawAndSave(FrameDrawer& drawer, Runtime& runtime, int widthPx, int heightPx, const std::string& file) {
    drawer.draw(runtime, widthPx, heightPx);
    std::string error;
    if (!writePng(file, readPixels(widthPx, heightPx), widthPx, heightPx, error)) return "screenshot: " + error;
    return {};
}

bool OffscreenShooter::open(Runtime& runtime, std::string& error) {
    if (!gl_.open(runtime.screenWidth(), runtime.screenHeight(), error)) return false;
    drawer_ = std::make_unique<FrameDrawer>();
    return drawer_->init(error);
}

std::string OffscreenShooter::shoot(Runtime& runtime, const std::string& file) {
    if (!openError_.empty()) return openError_;
    if (!drawer_) {
        std::string error;
        if (!open(runtime, error)) {
            drawer_.reset();
            openError_ = "screenshot: cannot draw without a window: " + error;
            return openError_;
        }
    }
    gl_.bind();
    return drawAndSave(*drawer_, runtime, gl_.width(), gl_.height(), file);
}

} // namespace sw::frontend
