#include "frontend/draw/frame_drawer.h"

#include <epoxy/gl.h>

#include "engine/runtime.h"

namespace sw::frontend {

struct FrameDrawer::Parts {};

FrameDrawer::FrameDrawer() : parts_(std::make_unique<Parts>()) {}
FrameDrawer::~FrameDrawer() = default;

bool FrameDrawer::init(std::string& error) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "no GL to draw with";
        return false;
    }
    return true;
}

void FrameDrawer::draw(Runtime&, int widthPx, int heightPx) {
    glViewport(0, 0, widthPx, heightPx);
    glClearColor(0.35f, 0.5f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_ = {};
}

} // namespace sw::frontend
