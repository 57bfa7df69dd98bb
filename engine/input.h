#pragma once
// Player input as components read it: named axes ("Horizontal", "Vertical", "Horizontal_Touch")
// and the back key. Fed by the window or, headless, by the input script.
#include <map>
#include <string>
#include <string_view>

namespace sw {

class InputState {
public:
    float axis(std::string_view name) const;
    void setAxis(const std::string& name, float value);
    // The back key is down for one frame after `pressBack`.
    bool backKeyDown() const { return backThisFrame_; }
    void pressBack() { backNextFrame_ = true; }
    // Called by the runtime at the start of each frame.
    void beginFrame();

private:
    std::map<std::string, float, std::less<>> axes_;
    bool backNextFrame_ = false;
    bool backThisFrame_ = false;
};

// The facade components use.
class Input {
public:
    static float getAxis(std::string_view name);
    static bool backKeyDown();
};

} // namespace sw
