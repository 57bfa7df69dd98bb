#pragma once
// The flying menu's chapter choice: a chapter button stores the chapter of the next run, the
// endless button starts the endless chapter at once.
#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class LightBikeModeSelectionScript : public sw::Component {
public:
    sw::Handle<sw::GameObject> LoadingScreen;

    // 0 the levels, 1 the endless run.
    void SetChapterSelected(int i);
    void StartEndlessLevel();

    SW_COMPONENT(LightBikeModeSelectionScript, SW_FIELD(LoadingScreen), SW_OP(SetChapterSelected),
                 SW_OP(StartEndlessLevel))
};

} // namespace steelwing
