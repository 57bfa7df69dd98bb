#pragma once
// The pause dialog's buttons. Resume closes the dialog and hands the game back (ShowGameControls,
// which the gameplay controller passes to the HUD); home and restart ask for the scene to be
// reloaded (OnRestartPressed): home lands on the main menu, restart goes straight back into the
// same level.
#include "engine/component.h"
#include "engine/event.h"

namespace steelwing {

class PauseHandler : public sw::Component {
public:
    using RestartButtonPressed = void();
    static inline sw::Event<RestartButtonPressed> OnRestartPressed;
    using ShowControls = void(sw::GameObject* dialogueReference);
    static inline sw::Event<ShowControls> ShowGameControls;

    sw::Handle<sw::GameObject> jetmap; // the minimap panel, hidden while paused

    void ResumeClicked();
    void HomeClicked();
    void RestartClicked();

    SW_COMPONENT(PauseHandler, SW_FIELD(jetmap), SW_OP(ResumeClicked), SW_OP(HomeClicked), SW_OP(RestartClicked))
};

} // namespace steelwing
