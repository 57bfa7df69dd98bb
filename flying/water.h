#pragma once
// Water: the sea around the island and the lake on it. A vehicle that drives in stops driving and
// sinks, slowed by the water, until it comes to rest on the ground below (the sea floor, the
// lake's bed); nothing drives it from then on. The water that holds it shows the drowned panel.
namespace sw {
class Collider;
}

namespace steelwing::water {

// How strongly water slows a sinking vehicle (the body's drag): it sinks at about 5 m/s.
inline constexpr float drag = 2.0f;

// Sinks the vehicle whose collider `other` has entered the water: its ground and flight controls
// stop, it keeps no speed along the surface and falls under gravity, slowed by the water.
void sink(const sw::Collider& other);

} // namespace steelwing::water
