#pragma once
// Small steps shared by the flying mode's controller, its levels and its route objectives: showing
// and hiding scene objects held by handle, switching components on and off, recognising the
// player's vehicle and picking a random point of the endless chapter. Each step does nothing when
// its object is gone.
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/physics/collider.h"
#include "engine/random.h"

namespace steelwing::route_steps {

using sw::setActive;
using sw::show;
using sw::hide;

// Shows or hides the object that carries `component` (a meter image, for instance).
template <class C>
void setObjectOfActive(const sw::Handle<C>& component, bool active) {
    if (C* c = component.get()) c->gameObject().setActive(active);
}

// Enables or disables the first component of type C on `object`, if it has one.
template <class C>
void setEnabled(const sw::GameObject& object, bool enabled) {
    if (C* c = object.getComponent<C>()) c->setEnabled(enabled);
}

template <class C>
C* componentOn(const sw::Handle<sw::GameObject>& object) {
    sw::GameObject* o = object.get();
    return o ? o->getComponent<C>() : nullptr;
}

inline constexpr std::string_view vehicleTag = "Vehicle";

// The route reacts to the player's vehicle only: bodies tagged "Vehicle".
inline bool isVehicle(const sw::Collider& other) { return other.gameObject().compareTag(vehicleTag); }

// The vehicle's root object: the tagged collider sits on a grandchild of it.
inline sw::GameObject* vehicleRootOf(const sw::Collider& other) {
    sw::GameObject* parent = other.gameObject().parent();
    return parent ? parent->parent() : nullptr;
}

// The endless chapter's next point: any entry but the last (a single entry is always taken).
// Empty when there is none.
inline sw::Handle<sw::GameObject> pickEndlessPoint(const std::vector<sw::Handle<sw::GameObject>>& points) {
    const int count = static_cast<int>(points.size());
    const int index = sw::Random::range(0, count - 1);
    if (index < 0 || index >= count) return {};
    return points[static_cast<std::size_t>(index)];
}

} // namespace steelwing::route_steps
