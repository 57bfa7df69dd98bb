/*
 * Answers trigger entries by objects tagged Player, adding one to a count in the save.
 */
#include "app/demo/demo_goal.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/runtime.h"
#include "engine/save_store.h"

namespace sw::demo {

SW_REGISTER_COMPONENT(DemoGoal)

void DemoGoal::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    SaveStore& saves = Runtime::current().saves();
    saves.setInt("goalsReached", saves.getInt("goalsReached") + 1);
    // The count is already stored, so it does not depend on a status text being linked.
    if (Text* t = status.get()) t->text = "Goal!";
    Log::info("demo: goal reached");
}

} // namespace sw::demo
