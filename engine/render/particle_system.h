#pragma once
// A particle emitter. Headless: no particle is simulated; the flags are the behaviour.
//
// It is playing from play() until stop(); it emits while playing with emission on. playOnAwake
// plays it each time it is enabled; disabling it (or deactivating its object) stops and clears it.
#include "engine/component.h"

namespace sw {

class ParticleSystem final : public Component {
public:
    bool playOnAwake = true;
    bool emissionEnabled = true; // the emission module's on/off switch

    void play();
    void stop();
    // Removes the live particles (headless: counts the call).
    void clear() { ++clearCount_; }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    void setEmissionEnabled(bool on) { emissionEnabled = on; }

    // Records for tests.
    int playCount() const { return playCount_; }
    int clearCount() const { return clearCount_; }

    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(ParticleSystem, SW_FIELD(playOnAwake), SW_FIELD(emissionEnabled), SW_OP(play), SW_OP(stop),
                 SW_OP(clear), SW_OP(setEmissionEnabled))

private:
    bool playing_ = false;
    int playCount_ = 0;
    int clearCount_ = 0;
};

} // namespace sw
