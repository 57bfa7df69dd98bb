/*
 * Starts, holds and times the sounds of a source. play() and playOneShot() set up a sound, take a
 * serial from the run's AudioState and wake the frame steps; advance() then moves the clip's
 * position up and the one-shots' remaining time down by the same step. Each sound is stamped with
 * the frame that started or resumed it, and advance() passes over it in that frame. Pausing only
 * sets a flag, which onFrame() tests before it advances anything.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace sw {

SW_REGISTER_COMPONENT(AudioSource)

namespace {

// Accumulated frame durations may land a hair short of a clip's end.
constexpr double endTolerance = 1e-6;

float clampVolume(float v) { return std::isnan(v) ? 0.0f : mathf::clamp01(v); }

} // namespace

void AudioSource::setVolume(float volume) { volume_ = clampVolume(volume); }

float AudioSource::effectiveVolume() const { return mute ? 0.0f : volume_ * Audio::volume(); }

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::info(std::string("cannot ") + what + " on the disabled " + describe());
    return false;
}

void AudioSource::play() {
    if (!clip || !canPlay("play")) return;
    ++playCount_;
    position_ = 0.0;
    paused_ = false;
    playing_ = true;
    heldFrame_ = Time::frameCount();
    playSerial_ = Runtime::current().audio().nextSerial();
    wakeFrameSteps();
}

void AudioSource::pause() { paused_ = true; }

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    heldFrame_ = Time::frameCount();
    for (Sounding& s : oneShots_) s.heldFrame = heldFrame_;
    wakeFrameSteps();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    oneShots_.clear();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::error("playOneShot on " + describe() + " was given no clip");
        return;
    }
    if (!canPlay("play a one-shot")) return;
    ++oneShotCount_;
    lastOneShot_ = {oneShot->name(), volume_ * volumeScale};
    const uint64_t serial = Runtime::current().audio().nextSerial();
    // The length is read before the clip is moved away, because a braced list is evaluated from
    // left to right; the order of Sounding's fields therefore matters.
    oneShots_.push_back({static_cast<double>(oneShot->length), Time::frameCount(), serial, std::move(oneShot), volumeScale});
    wakeFrameSteps();
}

void AudioSource::appendSounding(std::vector<SoundingClip>& out, float globalVolume) const {
    const float heard = mute ? 0.0f : volume_ * globalVolume;
    if (playing_ && clip) out.push_back({playSerial_, clip, heard, pitch, loop, paused_});
    for (const Sounding& s : oneShots_)
        out.push_back({s.serial, s.clip, heard * s.volumeScale, pitch, false, paused_});
}

void AudioSource::onEnabled() {
    Runtime::current().audio().add(*this);
    if (awoken_) return;
    // Set even when nothing gets played, so a clip assigned after the first enabling does not
    // start by itself at a later one.
    awoken_ = true;
    if (playOnAwake && clip) play();
}

void AudioSource::advance() {
    const long long frame = Time::frameCount();
    // Seconds of the clip played in one frame of real time.
    const double step = static_cast<double>(Time::unscaledDeltaTime()) * static_cast<double>(std::fabs(pitch));

    if (playing_ && !clip) { // the clip was taken away
        playing_ = false;
        position_ = 0.0;
    }
    if (playing_ && frame != heldFrame_) {
        position_ += step;
        const double length = static_cast<double>(clip->length);
        if (position_ + endTolerance >= length) {
            // Whole passes are taken off and the remainder kept, so the loop does not drift: with
            // a length of 2, position 2.5 becomes 0.5. Within the tolerance, 1.9999995 counts as a
            // full pass and would give a slightly negative position, which max() lifts to 0.
            if (loop && length > 0.0) position_ = std::max(0.0, position_ - length * std::floor((position_ + endTolerance) / length));
            else if (loop) position_ = 0.0;
            else {
                playing_ = false;
                position_ = 0.0;
            }
        }
    }
    for (Sounding& s : oneShots_)
        if (s.heldFrame != frame) s.remaining -= step;
    std::erase_if(oneShots_, [](const Sounding& s) { return s.remaining <= endTolerance; });
}

void AudioSource::onDisabled() {
    stop();
    Runtime::current().audio().remove(*this);
}

} // namespace sw
