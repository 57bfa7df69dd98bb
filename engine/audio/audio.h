#pragma once
// The run's global audio settings: one master volume 0..1 (default 1) that scales every source.
// It belongs to the run (Runtime::audio()), so each test's runtime starts at 1.

namespace sw {

struct AudioState {
    float volume = 1.0f;
};

class Audio {
public:
    static float volume();
    // Clamped to 0..1.
    static void setVolume(float volume);
};

} // namespace sw
