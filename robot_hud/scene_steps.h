#pragma once
// Small steps that the objective triggers, the tutorial and the story set pieces share: showing
// and hiding scene objects held by handle, hiding a trigger's marker, and reaching the sound
// service. Each step does nothing when its object (or the sound service) is gone.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/physics/collider.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "menus/sound_manager.h"

namespace steelwing::scene_steps {

using sw::setActive;
using sw::show;
using sw::hide;

inline void setAllActive(const std::vector<sw::Handle<sw::GameObject>>& objects, bool active) {
    for (const auto& object : objects) setActive(object, active);
}

// The objective triggers carry their marker's mesh on the child at index 1.
inline constexpr std::size_t markerChild = 1;

inline void hideMarkerMesh(const sw::GameObject& trigger) {
    if (sw::GameObject* marker = trigger.child(markerChild))
        if (auto* mesh = marker->getComponent<sw::SkinnedMeshRenderer>()) mesh->setEnabled(false);
}

// Triggers react to the robot only.
inline bool isPlayer(const sw::Collider& other) { return other.gameObject().compareTag("Player"); }

inline void withSound(const std::function<void(SoundManager&)>& play) {
    if (SoundManager* sound = SoundManager::instance.get()) play(*sound);
}

} // namespace steelwing::scene_steps
