#pragma once
// A menu button's way between panels: a press hides the panels in `hide`, then shows those in
// `show`. The exit dialog's "no" closes the dialog with it, and the flying menu's chapter and
// level screens open and close with it.
#include <vector>

#include "engine/component.h"

namespace steelwing {

class MenuPanelSwitch : public sw::Component {
public:
    std::vector<sw::Handle<sw::GameObject>> hide;
    std::vector<sw::Handle<sw::GameObject>> show;

    void switchClicked();

    SW_COMPONENT(MenuPanelSwitch, SW_FIELD(hide), SW_FIELD(show), SW_OP(switchClicked))
};

} // namespace steelwing
