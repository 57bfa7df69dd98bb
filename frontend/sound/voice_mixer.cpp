#include "frontend/sound/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/synthesizer.h"

namespace sw::frontend {

VoiceMixer::VoiceMixer(int outputRate)
    : rateRatio_(static_cast<double>(Synthesizer::sampleRate) / static_cast<double>(std::max(1, outputRate))),
      matched_(maxVoices * 4), mix_(maxBlockFrames) {}

void VoiceMixer::handOver(MixPlan plan) {
    MixPlan previous;
    {
        std::lock_guard lock(mutex_);
        previous = std::exchange(pending_, std::move(plan));
        hasPending_ = true;
    }
    // `previous` (a plan the audio thread dropped or never took) is freed here, outside the lock.
}

std::size_t VoiceMixer::voicesInUse() {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used; }));
}

void VoiceMixer::render(int16_t* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    if (hasPending_) takePlan();
    while (frames > 0) {
        const std::size_t block = std::min(frames, maxBlockFrames);
        mixBlock(block);
        for (std::size_t i = 0; i < block; ++i) {
            const auto sample = static_cast<int16_t>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
            out[2 * i] = sample;
            out[2 * i + 1] = sample;
        }
        out += 2 * block;
        frames -= block;
    }
}

// Swaps the new plan in (the old one goes to pending_, for the game thread to free) and matches
// the voices to it by serial: known ones follow its volume and pitch, new ones start from the
// beginning, and those it no longer lists fade out.
void VoiceMixer::takePlan() {
    std::swap(plan_, pending_);
    hasPending_ = false;
    const std::size_t planned = std::min(plan_.voices.size(), matched_.size());
    std::fill(matched_.begin(), matched_.end(), false);
    for (Voice& voice : voices_) {
        if (!voice.used || voice.fading) continue;
        voice.fading = true;
        for (std::size_t i = 0; i < planned; ++i)
            if (plan_.voices[i].serial == voice.serial) {
                follow(voice, plan_.voices[i]);
                voice.fading = false;
                matched_[i] = true;
                break;
            }
        if (voice.fading) voice.targetGain = 0.0f;
    }
    for (std::size_t i = 0; i < planned; ++i) {
        if (matched_[i]) continue;
        auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.used; });
        if (free == voices_.end()) break; // more voices than the mixer mixes: the newest wait
        *free = Voice{};
        free->used = true;
        free->serial = plan_.voices[i].serial;
        follow(*free, plan_.voices[i]);
        free->gain = free->targetGain; // a new sound starts as its envelope says
    }
}

void VoiceMixer::follow(Voice& voice, const PlannedVoice& planned) const {
    voice.samples = planned.samples.get();
    voice.targetGain = planned.volume;
    voice.step = static_cast<double>(planned.pitch) * rateRatio_;
    voice.loop = planned.loop;
    voice.paused = planned.paused;
}

void VoiceMixer::mixBlock(std::size_t frames) {
    std::fill_n(mix_.begin(), frames, 0.0f);
    for (Voice& voice : voices_) {
        if (!voice.used) continue;
        if (!voice.paused && !voice.finished && voice.samples) mixVoice(voice, frames);
        if (voice.fading) voice = Voice{}; // its samples may be freed once this block is done
    }
}

// Linear interpolation between the clip's frames; the gain moves to its target over the block so
// a volume change or a stop does not click.
void VoiceMixer::mixVoice(Voice& voice, std::size_t frames) {
    const ClipSamples& clip = *voice.samples;
    const auto length = static_cast<double>(clip.frames);
    if (length <= 0.0) {
        voice.finished = true;
        return;
    }
    const float gainStep = (voice.targetGain - voice.gain) / static_cast<float>(frames);
    float gain = voice.gain;
    for (std::size_t i = 0; i < frames; ++i) {
        gain += gainStep;
        const auto at = static_cast<std::size_t>(voice.cursor);
        const auto fraction = static_cast<float>(voice.cursor - static_cast<double>(at));
        const float sample = clip.at(at) + (clip.at(at + 1) - clip.at(at)) * fraction;
        mix_[i] += sample * gain;
        voice.cursor += voice.step;
        if (voice.cursor < length) continue;
        if (!voice.loop) {
            voice.finished = true;
            break;
        }
        voice.cursor = std::fmod(voice.cursor, length);
    }
    voice.gain = voice.targetGain;
}

} // namespace sw::frontend
