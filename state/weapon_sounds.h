#pragma once
// The weapon sounds, played by the game's sound manager. The robot's weapons switch them through
// here and the sound manager of the menus subscribes to these events to play them; the seam sits
// in the lowest game layer so that neither side includes the other.
#include "engine/event.h"

namespace steelwing {

class WeaponSounds {
public:
    WeaponSounds() = delete;

    using SoundSwitch = void(bool on);
    static inline sw::Event<SoundSwitch> MiniGunFiredSound;
    static inline sw::Event<SoundSwitch> RocketFiredSound;

    static void SetMiniGunFiredSound(bool on) { MiniGunFiredSound.raise(on); }
    static void SetRocketFiredSound(bool on) { RocketFiredSound.raise(on); }
};

} // namespace steelwing
