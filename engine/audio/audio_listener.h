#pragma once
// The seam between the game's audio sources and whatever makes them heard. Headless runs have
// no listener; the front end's mixer attaches one to the run (AudioState::setListener) and is
// shown, at the end of every frame, what is sounding. A listener only reads: nothing it does may
// change the game, so a run is the same with sound or without.
#include <cstdint>
#include <memory>
#include <vector>

namespace sw {

class AudioClip;

// One clip sounding from a source: its main clip, or one of its one-shots.
struct SoundingClip {
    // New for each play() and each one-shot: the same serial in the next frame is the same sound
    // going on, a new one starts from the beginning.
    uint64_t serial = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 0.0f; // as heard: the source's volume (0 muted) times the one-shot's scale and the global volume
    float pitch = 1.0f;  // the clip plays at |pitch| times its speed
    bool loop = false;
    bool paused = false;
};

struct AudioSnapshot {
    std::vector<SoundingClip> sounds; // in the order their sources were enabled
};

class AudioListener {
public:
    virtual ~AudioListener() = default;
    // After the end of each frame (destructions, scene load and quit included).
    virtual void frameEnded(const AudioSnapshot& snapshot) = 0;
    // The run is ending; the listener hears nothing more.
    virtual void detached() = 0;
};

} // namespace sw
