/*
 * Builds a sound by adding notes one after another into a zeroed buffer. render sizes the buffer
 * and picks a path: renderMusic lays voices out on a step grid around a loop, and renderEffect
 * lays out layers with their repeats. Both reduce their input to a NoteShape for strike, which
 * runs oscillator, filter and envelope frame by frame. Each voice or layer has one Noise whose
 * state runs on from note to note, so the order of strikes shapes the samples. Sums may pass 1
 * until render clamps them at the end.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sw {
namespace {

constexpr double rate = Synthesizer::sampleRate;
constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr int filterUpdateFrames = 32; // a sweeping cutoff is recomputed this often
constexpr double butterworthQ = 1.0 / std::numbers::sqrt2;
constexpr double brownLeak = 0.02;
constexpr double brownScale = 3.5;     // brings brown noise up to about white noise's loudness

// xorshift32: small, fast and the same everywhere.
class Noise {
public:
    // Zero is replaced because shifts and xors of zero give zero again: white() would return -1
    // for ever.
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    double white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double brown() {
        // Dividing by 1 + brownLeak bounds the running sum: from 1 with a white sample of 1 it
        // becomes 1.02 / 1.02 = 1. The result of brown() can still reach 3.5 either way.
        brown_ = (brown_ + brownLeak * white()) / (1.0 + brownLeak);
        return brown_ * brownScale;
    }

private:
    uint32_t state_;
    double brown_ = 0.0;
};

// Two-pole low- or high-pass (Butterworth response).
class Biquad {
public:
    void tune(FilterKind kind, double cutoff) {
        // The clamp, 10 to 23520 Hz, keeps w0 between 0 and pi, where the sine is positive; alpha
        // is then positive and the feedback decays instead of growing.
        const double w0 = twoPi * std::clamp(cutoff, 10.0, rate * 0.49) / rate;
        const double cosW = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * butterworthQ);
        const double a0 = 1.0 + alpha;
        // With these weights a low-pass leaves a constant input at its level, and a high-pass,
        // whose three weights sum to zero, removes it.
        const double edge = kind == FilterKind::lowPass ? (1.0 - cosW) / 2.0 : (1.0 + cosW) / 2.0;
        b0_ = edge / a0;
        b1_ = (kind == FilterKind::lowPass ? 2.0 * edge : -2.0 * edge) / a0;
        b2_ = edge / a0;
        a1_ = -2.0 * cosW / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double step(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    // Until tune is called these values pass the input through unchanged. tune replaces only this
    // row and leaves the history below alone, so a cutoff can move mid-note without restarting the
    // filter.
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

double heldLevel(const Envelope& e, double t) {
    const double attack = static_cast<double>(e.attack);
    const double decay = static_cast<double>(e.decay);
    const double sustain = static_cast<double>(e.sustain);
    // A zero attack or decay never divides, since its range of t is then empty. With attack 0.1,
    // decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
    return sustain;
}

// The envelope's level `t` seconds into a note held for `gate` seconds.
double envelopeLevel(const Envelope& e, double t, double gate) {
    if (t < gate) return heldLevel(e, t);
    const double release = static_cast<double>(e.release);
    if (release <= 0.0) return 0.0;
    // The release falls from the level reached at the gate, not from sustain. With attack 0.1,
    // gate 0.05 and release 0.2, the note lets go at 0.5 and is at 0.25 when t is 0.15.
    return heldLevel(e, gate) * std::max(0.0, 1.0 - (t - gate) / release);
}

// `phase` counts cycles and must lie in [0, 1); the two noises ignore it and advance `noise`
// instead.
double oscillator(Wave wave, double phase, Noise& noise) {
    switch (wave) {
    case Wave::sine: return std::sin(twoPi * phase);
    case Wave::square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::saw: return 2.0 * phase - 1.0;
    case Wave::triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::noise: return noise.white();
    case Wave::brown: return noise.brown();
    }
    return 0.0;
}

// One struck note, added into `out` from `startFrame`. Periodic output wraps the tail around to
// the start, so a loop carries its last notes' releases over its seam.
struct NoteShape {
    Wave wave;
    double from;  // Hz
    double to;    // Hz at the end of the gate
    double gate;  // seconds held
    double gain;
    const Envelope* envelope;
    const Filter* filter;
};

void strike(const NoteShape& note, std::size_t startFrame, Noise& noise, std::vector<float>& out, bool periodic) {
    if (out.empty()) return;
    const double release = static_cast<double>(note.envelope->release);
    const auto frames = static_cast<std::size_t>(std::ceil((note.gate + release) * rate));
    // At least one frame, so the exponents below stay finite for a very short gate.
    const double gateFrames = std::max(1.0, note.gate * rate);
    // Sweeps glide evenly in pitch: a constant factor per frame.
    const double pitchStep = note.from > 0.0 ? std::pow(note.to / note.from, 1.0 / gateFrames) : 1.0; // noise has none
    const Filter& f = *note.filter;
    const bool filtered = f.kind != FilterKind::none;
    const double cutoffStep =
        filtered ? std::pow(static_cast<double>(f.cutoffTo) / static_cast<double>(f.cutoff), 1.0 / gateFrames) : 1.0;
    double frequency = note.from;
    double cutoff = static_cast<double>(f.cutoff);
    double phase = 0.0;
    Biquad biquad;
    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t at = startFrame + i;
        // The modulo also handles a note longer than the loop, which then overlaps itself.
        // Otherwise the first frame past the end stops the note, as the rest lie further on.
        if (periodic) at %= out.size();
        else if (at >= out.size()) return;
        // Frame 0 is included, so the filter is tuned before its first sample.
        if (filtered && i % filterUpdateFrames == 0) biquad.tune(f.kind, cutoff);
        double value = oscillator(note.wave, phase, noise);
        if (filtered) value = biquad.step(value);
        const double t = static_cast<double>(i) / rate;
        out[at] += static_cast<float>(value * note.gain * envelopeLevel(*note.envelope, t, note.gate));
        // Adding up the phase, rather than computing it from t, lets the frequency change without
        // a jump in the waveform.
        phase += frequency / rate;
        phase -= std::floor(phase);
        // The sweep ends with the gate; the release keeps the final pitch and cutoff.
        if (static_cast<double>(i) < gateFrames) {
            frequency *= pitchStep;
            cutoff *= cutoffStep;
        }
    }
}

std::size_t framesFor(double seconds) { return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate)); }

uint32_t partSeed(uint32_t seed, std::size_t part) {
    // The odd multiplier gives different parts different seeds, so two noise layers don't play the
    // same samples. A result of zero is caught by Noise.
    return seed ^ static_cast<uint32_t>((part + 1) * 0x9E3779B9u);
}

void renderEffect(const SoundDescription& d, double length, std::vector<float>& out) {
    for (std::size_t l = 0; l < d.layers.size(); ++l) {
        const SoundLayer& layer = d.layers[l];
        // Made outside the repeat loop, so each repeat continues the noise instead of playing the
        // same burst again.
        Noise noise(partSeed(d.seed, l));
        for (int k = 0; k < layer.repeatCount; ++k) {
            const double start = static_cast<double>(layer.start) + k * static_cast<double>(layer.repeatEvery);
            // Without a duration the layer sounds to the clip's end, so later repeats get shorter.
            // With length 2, start 0.5 and repeatEvery 0.6 the gates are 1.5, 0.9 and 0.3; the
            // fourth would be negative and ends the loop.
            const double gate = layer.duration ? static_cast<double>(*layer.duration) : length - start;
            if (gate <= 0.0) break;
            const NoteShape shape{layer.wave, static_cast<double>(layer.frequency),
                                  static_cast<double>(layer.frequencyTo), gate,
                                  static_cast<double>(layer.gain * d.gain), &layer.envelope, &layer.filter};
            strike(shape, framesFor(start), noise, out, false);
        }
    }
}

double midiFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void renderMusic(const SoundDescription& d, std::vector<float>& out) {
    const Music& music = *d.music;
    const double step = static_cast<double>(music.stepSeconds());
    int longest = 0;
    for (const MusicVoice& v : music.voices) longest = std::max(longest, v.steps());
    for (std::size_t i = 0; i < music.voices.size(); ++i) {
        const MusicVoice& voice = music.voices[i];
        const int steps = voice.steps();
        // A pattern of no steps would never advance the loop below.
        if (steps == 0) continue;
        Noise noise(partSeed(d.seed, i));
        // A shorter pattern repeats to fill the loop.
        for (int at = 0; at < longest; at += steps)
            for (int s = at; const Note& note : voice.notes) {
                const int noteStart = s;
                // Advanced before the skip, so a rest still takes up its time. If the longest
                // voice has 16 steps and this one 6, its passes start at 0, 6 and 12, and the last
                // drops notes starting at 16 or later.
                s += note.steps;
                if (note.midi == Note::rest || noteStart >= longest) continue;
                // Any positive value serves a hit on a noise wave, which ignores phase.
                const double frequency = note.midi == Note::hit ? 1.0 : midiFrequency(note.midi);
                const NoteShape shape{voice.wave,      frequency,       frequency,
                                      note.steps * step, static_cast<double>(voice.gain * d.gain),
                                      &voice.envelope, &voice.filter};
                // Each start is rounded from the loop's beginning, so rounding errors don't add up
                // along the pattern.
                strike(shape, framesFor(noteStart * step), noise, out, true);
            }
    }
}

} // namespace

SynthesizedSound Synthesizer::render(const SoundDescription& description, float lengthSeconds) {
    SynthesizedSound sound;
    if (description.music) {
        sound.periodic = true;
        // Sized before rendering, because strike only adds into existing frames and wraps on this
        // size.
        sound.samples.assign(framesFor(static_cast<double>(description.music->loopSeconds())), 0.0f);
        renderMusic(description, sound.samples);
    } else {
        sound.samples.assign(framesFor(static_cast<double>(lengthSeconds)), 0.0f);
        renderEffect(description, static_cast<double>(lengthSeconds), sound.samples);
    }
    for (float& s : sound.samples) s = std::clamp(s, -1.0f, 1.0f);
    return sound;
}

std::vector<int16_t> Synthesizer::toS16(const std::vector<float>& samples) {
    // Scaling by 32767 keeps both sides equal: -1 becomes -32767, and -32768 is not produced.
    std::vector<int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

} // namespace sw
