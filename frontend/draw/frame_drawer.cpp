/*
 * Owns the world and widget renderers behind a private struct, runs them in that order for each
 * frame and replaces the stats with the sum of both renderers' draw calls.
 */
#include "frontend/draw/frame_drawer.h"

#include <epoxy/gl.h>

#include "engine/runtime.h"
#include "frontend/render/scene_renderer.h"
#include "frontend/ui_render/ui_renderer.h"

namespace sw::frontend {

struct FrameDrawer::Parts {
    SceneRenderer world;
    UiRenderer widgets;
};

FrameDrawer::FrameDrawer() : parts_(std::make_unique<Parts>()) {}
// Defined here because unique_ptr needs the complete Parts to delete it.
FrameDrawer::~FrameDrawer() = default;

// The widgets are not initialised when the world fails, so `error` keeps the first reason.
bool FrameDrawer::init(std::string& error) { return parts_->world.init(error) && parts_->widgets.init(error); }

void FrameDrawer::draw(Runtime& runtime, int widthPx, int heightPx) {
    parts_->world.draw(runtime, widthPx, heightPx);
    parts_->widgets.draw(runtime, widthPx, heightPx);
    stats_.drawCalls = parts_->world.lastFrame().drawCalls + static_cast<int>(parts_->widgets.lastDrawCalls());
}

} // namespace sw::frontend
