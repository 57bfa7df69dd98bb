#pragma once
// The demo's session: the quit button quits as a player would, and every quit is counted in the
// save, so the next run can tell the last one ended properly.
#include "engine/component.h"

namespace sw::demo {

class DemoSession final : public Component {
public:
    // Bound to the quit button.
    void quitClicked();

    void onApplicationQuit() override;

    SW_COMPONENT(DemoSession, SW_OP(quitClicked))
};

} // namespace sw::demo
