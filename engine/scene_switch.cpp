/*
 * Passes the component's scene name to the current runtime's scene manager.
 */
#include "engine/scene_switch.h"

#include "engine/runtime.h"

namespace sw {

SW_REGISTER_COMPONENT(SceneSwitch)

void SceneSwitch::load() { Runtime::current().scenes().loadScene(sceneName); }

} // namespace sw
