#pragma once
// The run's global audio settings: one master volume 0..1 (default 1) that scales every source.
// It belongs to the run (Runtime::audio()), so each test's runtime starts at 1.
//
// The run also knows its enabled audio sources, so that a listener (the front end's mixer) can be
// shown what is sounding at the end of every frame; with no listener nothing is gathered.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/handle.h"

namespace sw {

class AudioSource;

class AudioState {
public:
    AudioState() = default;
    ~AudioState();
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;

    float volume = 1.0f;

    // Sources register while enabled.
    void add(AudioSource& source);
    void remove(AudioSource& source);
    // A serial for a new play or one-shot (see SoundingClip).
    uint64_t nextSerial() { return ++serial_; }

    // One listener at a time; nullptr detaches it. The listener must outlive its attachment or
    // detach itself first.
    void setListener(AudioListener* listener) { listener_ = listener; }
    AudioListener* listener() const { return listener_; }
    // What is sounding now.
    AudioSnapshot snapshot() const;
    // Called by the runtime after the end of each frame.
    void frameEnded() const;

private:
    std::vector<Handle<AudioSource>> sources_;
    uint64_t serial_ = 0;
    AudioListener* listener_ = nullptr;
};

class Audio {
public:
    static float volume();
    // Clamped to 0..1.
    static void setVolume(float volume);
};

} // namespace sw
