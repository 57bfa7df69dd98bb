#pragma once
// The objective dialog: shows the level's objective and, when its OK button is pressed, hands
// the game back to the player (ShowControls; the gameplay controller passes it to the HUD, which
// closes the dialog and lets the meters run) and brings up the common controls.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/text.h"

namespace steelwing {

class ObjectiveDialogueHandler : public sw::Component {
public:
    using ShowGamePlayControls = void(sw::GameObject* dialogueReference);
    static inline sw::Event<ShowGamePlayControls> ShowControls;

    std::string objectiveText;                           // the last text set
    sw::Handle<sw::Text> objectiveTextField;
    std::vector<sw::Handle<sw::GameObject>> commoncontrols; // shown once the dialog is confirmed
    sw::Handle<sw::GameObject> citymap;

    void onStarted() override;

    void SetObjectiveText(const std::string& text);
    void OkButtonClicked();

    SW_COMPONENT(ObjectiveDialogueHandler, SW_FIELD(objectiveText), SW_FIELD(objectiveTextField),
                 SW_FIELD(commoncontrols), SW_FIELD(citymap), SW_OP(SetObjectiveText), SW_OP(OkButtonClicked))
};

} // namespace steelwing
