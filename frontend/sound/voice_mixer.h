#pragma once
// Mixes the planned voices into interleaved stereo S16, on the audio thread. The game thread
// hands a new plan over once a frame (handOver); the audio thread takes it at its next block.
// Both sides hold the one lock only briefly: the game thread to swap a plan in, the audio thread
// for one block. The audio thread never allocates or frees: the plans it drops go back to the
// game thread to be freed there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "frontend/sound/mix_plan.h"

namespace sw::frontend {

class VoiceMixer {
public:
    static constexpr std::size_t maxVoices = 64;
    static constexpr std::size_t maxBlockFrames = 4096;

    // `outputRate`: the device's frames a second.
    explicit VoiceMixer(int outputRate);

    // Game thread: what should be sounding from now on.
    void handOver(MixPlan plan);
    // Audio thread: the next `frames` frames, two samples each, clamped.
    void render(int16_t* out, std::size_t frames);
    // Voices sounding or held, for tests.
    std::size_t voicesInUse();

private:
    struct Voice {
        uint64_t serial = 0;
        const ClipSamples* samples = nullptr; // owned by plan_ (or, while fading, by pending_)
        double cursor = 0.0;                  // frames into the clip
        float gain = 0.0f;                    // where the last block ended
        float targetGain = 0.0f;
        double step = 1.0; // clip frames per output frame
        bool loop = false;
        bool paused = false;
        bool finished = false; // played to its end; silent until the plan drops it
        bool fading = false;   // dropped by the plan: fades out over this block, then frees its slot
        bool used = false;
    };

    void takePlan();
    void follow(Voice& voice, const PlannedVoice& planned) const;
    void mixBlock(std::size_t frames);
    void mixVoice(Voice& voice, std::size_t frames);

    const double rateRatio_; // clip rate over output rate
    std::mutex mutex_;
    MixPlan pending_;
    bool hasPending_ = false;
    MixPlan plan_;
    std::vector<bool> matched_;
    std::array<Voice, maxVoices> voices_{};
    std::vector<float> mix_; // one block, mono
};

} // namespace sw::frontend
