#include "engine/loading_overlay.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace sw {

SW_REGISTER_COMPONENT(LoadingOverlay)

// Only a shown overlay listens: one that is hidden has nothing to put away.
void LoadingOverlay::onEnabled() { SceneManager::OnLoadFailed.add(this, &LoadingOverlay::loadFailed); }

void LoadingOverlay::onDisabled() { SceneManager::OnLoadFailed.remove(this, &LoadingOverlay::loadFailed); }

void LoadingOverlay::loadFailed(const std::string& scene) {
    Log::info(describe() + ": the load of '" + scene + "' failed; the loading screen goes away");
    gameObject().setActive(false);
}

} // namespace sw
