/*
 * Passes a click on to the engine as a quit and counts quits in the save.
 */
#include "app/demo/demo_session.h"

#include <string>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"

namespace sw::demo {

SW_REGISTER_COMPONENT(DemoSession)

void DemoSession::quitClicked() { Application::quit(); }

// Counting here, not in quitClicked, includes quits that did not start from the button.
void DemoSession::onApplicationQuit() {
    SaveStore& saves = Runtime::current().saves();
    const int quits = saves.getInt("demoQuits") + 1;
    saves.setInt("demoQuits", quits);
    Log::info("demo: quit noted (" + std::to_string(quits) + " so far)");
}

} // namespace sw::demo
