/*
 * Opens the door through a timed sequence that a tap starts and that changes the panel, the status
 * and the save only after its wait.
 */
#include "app/demo/demo_door.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"

namespace sw::demo {

SW_REGISTER_COMPONENT(DemoDoor)

void DemoDoor::openClicked() {
    // The running sequence blocks taps during the wait, and open_ blocks them afterwards.
    if (open_ || opening_.running()) return;
    showStatus("Opening");
    opening_ = startSequence(openSlowly());
}

Sequence DemoDoor::openSlowly() {
    co_await wait(openSeconds);
    if (GameObject* p = panel.get()) p->setActive(false);
    open_ = true;
    showStatus("Open");
    Runtime::current().saves().setInt("doorOpened", 1);
    Log::info("demo: door open");
}

void DemoDoor::showStatus(const char* text) {
    if (Text* t = status.get()) t->text = text;
}

} // namespace sw::demo
