/*
 * Switches panels on a button press, in an order that leaves a panel named in both lists shown.
 */
#include "flying/menu_panel_switch.h"

#include "engine/game_object.h"

namespace steelwing {

SW_REGISTER_COMPONENT(MenuPanelSwitch)

void MenuPanelSwitch::switchClicked() {
    for (const auto& panel : hide)
        if (sw::GameObject* o = panel.get()) o->setActive(false);
    for (const auto& panel : show)
        if (sw::GameObject* o = panel.get()) o->setActive(true);
}

} // namespace steelwing
