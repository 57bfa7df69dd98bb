#pragma once
// A sound source. Headless: it keeps the state and the timing of what it plays, and sounds
// nothing.
//
// Audio runs on the real (unscaled) clock: a time scale of 0 does not hold a sound. A non-looping
// clip ends after length / |pitch| seconds of real time; a looping one plays until stopped. A
// source started during a frame has played nothing by the end of that frame: its position grows
// by the real frame duration in each later frame step, so it is playing for exactly
// ceil(length / (|pitch| * frame)) frames after the one that started it.
//
// playOneShot plays a clip over whatever is playing and changes neither `clip` nor isPlaying();
// stop() and disabling end one-shots too, pause() holds them.
//
// Disabling the component or deactivating its object stops it. While enabled it is known to the
// run's AudioState, whose listener (the front end's mixer) hears what appendSounding() reports. playOnAwake plays `clip` the
// first time the component is enabled. play() and playOneShot() on a source that is not active
// and enabled log a plain line and do nothing, as a player would hear nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio/audio_listener.h"
#include "engine/component.h"

namespace sw {

class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;      // a muted source still plays, silently
    bool playOnAwake = true;

    // 0..1, clamped on every write (scene values included).
    float volume() const { return volume_; }
    void setVolume(float volume);

    // Plays `clip` from the start (restarting it if it was playing); nothing without a clip.
    void play();
    // Holds the clip and the one-shots where they are; unPause() carries on from there.
    void pause();
    void unPause();
    // Ends the clip and every one-shot and rewinds to the start.
    void stop();
    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Position in the clip, in seconds of the clip.
    float time() const { return static_cast<float>(position_); }

    // Plays `oneShot` at volume() * volumeScale over what is playing.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // What a listener would hear of this source: 0 when muted, else volume() * Audio::volume().
    float effectiveVolume() const;

    // --- Records for tests
    struct OneShot {
        std::string clip;   // the clip's name
        float volume = 0.0f; // volume() * volumeScale at the time of the call
    };
    int playCount() const { return playCount_; }        // play() calls that started the clip
    int oneShotCount() const { return oneShotCount_; }  // playOneShot() calls that played
    const OneShot& lastOneShot() const { return lastOneShot_; }
    // One-shots still sounding.
    std::size_t oneShotsPlaying() const { return oneShots_.size(); }

    // Adds what this source sounds now (its clip, its one-shots) to `out`.
    void appendSounding(std::vector<SoundingClip>& out, float globalVolume) const;

    void onEnabled() override;
    // A silent or paused source has nothing to move on (most of a scene's sources, most of the
    // time): it goes to sleep until play(), unPause() or playOneShot() wakes it.
    void onFrame() override {
        if (paused_ || (!playing_ && oneShots_.empty())) return sleepFrameSteps();
        advance();
    }
    void onDisabled() override;

    SW_COMPONENT(AudioSource, SW_FIELD(clip), SW_PROPERTY(volume, setVolume), SW_FIELD(pitch), SW_FIELD(loop),
                 SW_FIELD(mute), SW_FIELD(playOnAwake), SW_OP(play), SW_OP(pause), SW_OP(unPause), SW_OP(stop),
                 SW_OP(setVolume))

private:
    bool canPlay(const char* what) const;
    // One frame of real time played of the clip and the one-shots.
    void advance();

    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool awoken_ = false;
    double position_ = 0.0;       // seconds into the clip
    long long heldFrame_ = -1;    // no advance in this frame (the one that started or resumed it)
    uint64_t playSerial_ = 0;
    struct Sounding {
        double remaining;   // seconds of the clip still to play
        long long heldFrame; // no advance in this frame
        uint64_t serial;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
    };
    std::vector<Sounding> oneShots_;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    OneShot lastOneShot_;
};

} // namespace sw
