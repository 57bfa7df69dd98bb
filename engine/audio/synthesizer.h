#pragma once
// Renders a sound description into samples: mono, 48 kHz, floats from -1 to 1. Pure and
// deterministic: the same description and length give the same samples on every run (noise
// comes from the description's seed). The engine never calls it; the front end renders a
// scene's clips when it loads them, so headless runs stay fast.
#include <cstdint>
#include <vector>

#include "engine/audio/sound_description.h"

namespace sw {

struct SynthesizedSound {
    std::vector<float> samples;
    // The samples are one pass of a loop: the clip repeats them, with no seam, for its length.
    bool periodic = false;
};

class Synthesizer {
public:
    static constexpr int sampleRate = 48000;

    // An effect gives exactly `lengthSeconds` of samples (what sounds after it is cut, silence
    // pads it); music gives one pass of its loop, marked periodic, whatever the clip's length.
    static SynthesizedSound render(const SoundDescription& description, float lengthSeconds);

    // Signed 16-bit samples, clamped.
    static std::vector<int16_t> toS16(const std::vector<float>& samples);
};

} // namespace sw
