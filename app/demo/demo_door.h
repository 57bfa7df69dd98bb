#pragma once
// The demo's door. A tap on the open button shows "Opening"; after a short wait the panel goes
// away, the status says "Open" and the save remembers that the door was opened.
#include "engine/component.h"
#include "engine/ui/text.h"

namespace sw::demo {

class DemoDoor final : public Component {
public:
    Handle<GameObject> panel;
    Handle<Text> status;
    float openSeconds = 1.5f; // game time, so a paused game keeps the door waiting

    // Bound to the open button. Taps while the door is opening or open do nothing.
    void openClicked();

    SW_COMPONENT(DemoDoor, SW_FIELD(panel), SW_FIELD(status), SW_FIELD(openSeconds), SW_OP(openClicked))

private:
    Sequence openSlowly();
    void showStatus(const char* text);

    SequenceHandle opening_;
    bool open_ = false;
};

} // namespace sw::demo
