#pragma once
// What the game thread hands the audio thread each frame: the clips that should be sounding,
// with their rendered samples, volume and pitch.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sw::frontend {

// A clip's samples (mono, 48 kHz) for a clip of `frames` frames. Periodic samples are one pass
// of a loop that repeats for the clip's whole length.
struct ClipSamples {
    std::vector<float> samples;
    bool periodic = false;
    std::size_t frames = 0;

    float at(std::size_t frame) const {
        if (frame >= frames || samples.empty()) return 0.0f;
        if (periodic) return samples[frame % samples.size()];
        return frame < samples.size() ? samples[frame] : 0.0f;
    }
};

struct PlannedVoice {
    uint64_t serial = 0; // the same serial is the same sound going on
    std::shared_ptr<const ClipSamples> samples;
    float volume = 0.0f;
    float pitch = 1.0f; // speed factor, 0 or more
    bool loop = false;
    bool paused = false;
};

struct MixPlan {
    std::vector<PlannedVoice> voices;
};

} // namespace sw::frontend
