#pragma once
// The weapon sounds, played by the game's sound manager. The weapons switch them through here;
// the sound manager subscribes to these events to play them.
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
