/*
 * Reaches the master volume through the current runtime, and builds a snapshot afresh by asking
 * the registered sources in turn, passing them that volume to scale by. Sources are held as
 * handles, and one that yields no source is skipped.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/math.h"
#include "engine/runtime.h"

namespace sw {

float Audio::volume() { return Runtime::current().audio().volume; }

void Audio::setVolume(float volume) { Runtime::current().audio().volume = mathf::clamp01(volume); }

AudioState::~AudioState() {
    if (listener_) listener_->detached();
}

void AudioState::add(AudioSource& source) { sources_.emplace_back(&source); }

void AudioState::remove(AudioSource& source) {
    // Handles that have gone empty are swept out along with the leaving source.
    std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return h.get() == &source || !h; });
}

AudioSnapshot AudioState::snapshot() const {
    AudioSnapshot out;
    for (const Handle<AudioSource>& h : sources_)
        if (const AudioSource* source = h.get()) source->appendSounding(out.sounds, volume);
    return out;
}

void AudioState::frameEnded() const {
    if (listener_) listener_->frameEnded(snapshot());
}

} // namespace sw
