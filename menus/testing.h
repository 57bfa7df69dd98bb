#pragma once
// A button that only clicks: it plays the button-click sound and does nothing else.
#include "engine/component.h"

namespace steelwing {

class Testing : public sw::Component {
public:
    void ButtonClicked();

    SW_COMPONENT(Testing, SW_OP(ButtonClicked))
};

} // namespace steelwing
