#pragma once
// A particle emitter. Its flags are the game's behaviour; its look is data the front end draws.
//
// It is playing from play() until stop(); it emits while playing with emission on. playOnAwake
// plays it each time it is enabled; disabling it (or deactivating its object) stops and clears it.
//
// The look: each emission window (from play() or emission switched on, to stop() or emission
// switched off, or `duration` seconds after its start) spawns `burst` particles at its start and
// then `rate` a second. A particle lives `lifetime` seconds, leaves along `direction` (local axes)
// within a cone of `spread` (0 straight, 1 every way) at `speed` (each one between half of it and
// all of it), falls by `gravity` (m/s², world down, negative rises), and grows from `startSize`
// to `endSize` while its colour goes from `startColor` to `endColor`. Additive systems glow
// (fire, flashes); the others cover what is behind (dust, smoke). Particles are worked out from
// the clock alone, never stepped, so any moment of a run can be drawn again exactly; the
// particles of a window that ended still live out their lifetime.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace sw {

// One live particle, in the emitter's local axes, before gravity.
struct Particle {
    Vec3 offset;      // from the emitter, local axes
    float drop = 0.0f; // metres fallen along world down since it left (negative: risen)
    float size = 0.0f;
    Color color;
    float age = 0.0f;  // 0 at spawn, 1 at the end of its life
};

class ParticleSystem final : public Component {
public:
    bool playOnAwake = true;
    bool emissionEnabled = true; // the emission module's on/off switch

    // The look (see above).
    float rate = 8.0f;
    int burst = 0;
    float lifetime = 1.5f;
    float duration = 0.0f; // 0: a window lasts until emission stops
    float speed = 1.3f;
    Vec3 direction{0.0f, 1.0f, 0.0f};
    float spread = 0.3f;
    float gravity = 0.0f;
    float startSize = 0.3f;
    float endSize = 1.0f;
    Color startColor{1.0f, 0.85f, 0.6f, 0.8f};
    Color endColor{1.0f, 0.45f, 0.2f, 0.0f};
    bool additive = false;
    int maxParticles = 48; // the newest are kept

    void play();
    void stop();
    // Removes the live particles.
    void clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    void setEmissionEnabled(bool on);

    // The particles alive at game time `now` (seconds), appended to `out`; returns how many.
    std::size_t liveParticles(double now, std::vector<Particle>& out) const;
    bool hasLiveParticles(double now) const;

    // Records for tests.
    int playCount() const { return playCount_; }
    int clearCount() const { return clearCount_; }

    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(ParticleSystem, SW_FIELD(playOnAwake), SW_FIELD(emissionEnabled), SW_FIELD(rate), SW_FIELD(burst),
                 SW_FIELD(lifetime), SW_FIELD(duration), SW_FIELD(speed), SW_FIELD(direction), SW_FIELD(spread),
                 SW_FIELD(gravity), SW_FIELD(startSize), SW_FIELD(endSize), SW_FIELD(startColor), SW_FIELD(endColor),
                 SW_FIELD(additive), SW_FIELD(maxParticles), SW_OP(play), SW_OP(stop), SW_OP(clear),
                 SW_OP(setEmissionEnabled))

private:
    // One stretch of emission; `end` is when it stopped (or +inf while it goes on).
    struct Window {
        double start = 0.0;
        double end = 0.0;
        std::uint32_t serial = 0; // keeps each window's particles apart
        bool bursts = true;       // false for the one a clear reopens
    };
    void openWindow(bool bursts = true);
    void closeWindow();
    // The end of emission for `w`: its stop or its duration, whichever is first.
    double emissionEnd(const Window& w) const;
    void windowParticles(const Window& w, double now, std::vector<Particle>* out, std::size_t& count,
                         std::size_t budget) const;

    bool playing_ = false;
    bool windowOpen_ = false;
    Window current_, previous_;
    bool hasCurrent_ = false, hasPrevious_ = false;
    std::uint32_t nextSerial_ = 1;
    int playCount_ = 0;
    int clearCount_ = 0;
};

} // namespace sw
