#pragma once
// How an audio clip sounds: the game ships no recordings, so every clip is described in the
// assets files and synthesized by the front end when a scene loads (see docs/sound.md). An effect
// is a mix of layers (a tone or a noise with an envelope, an optional sweep and filter); music is
// a loop of note patterns on a tempo. Headless runs read the description but never render it.
#include <cstdint>
#include <optional>
#include <vector>

namespace sw {

enum class Wave { sine, square, saw, triangle, noise, brown };

inline bool isNoise(Wave wave) { return wave == Wave::noise || wave == Wave::brown; }

// Attack, decay and release in seconds; sustain is the level held after the decay (0..1).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

enum class FilterKind { none, lowPass, highPass };

// A two-pole filter whose cutoff moves from `cutoff` to `cutoffTo` over each note.
struct Filter {
    FilterKind kind = FilterKind::none;
    float cutoff = 0.0f;   // Hz
    float cutoffTo = 0.0f; // Hz; the same as cutoff when the filter does not sweep
};

// One layer of an effect: a note that starts at `start`, is held for `duration` and then released;
// with `repeatCount` above 1 it is struck again every `repeatEvery` seconds (a rattle).
struct SoundLayer {
    Wave wave = Wave::sine;
    float frequency = 0.0f;   // Hz, tones only
    float frequencyTo = 0.0f; // Hz at the end of the held part (a sweep); equals frequency otherwise
    float gain = 1.0f;
    float start = 0.0f;
    std::optional<float> duration; // none: held until the clip ends
    float repeatEvery = 0.0f;
    int repeatCount = 1;
    Envelope envelope;
    Filter filter;

    // Seconds from the clip's start to the end of the last release, when the layer has a duration.
    std::optional<float> end() const {
        if (!duration) return std::nullopt;
        return start + static_cast<float>(repeatCount - 1) * repeatEvery + *duration + envelope.release;
    }
};

// A note of a music voice: a MIDI number (69 is A4, 440 Hz) held for a number of steps; a rest
// has no pitch. Noise voices strike a hit, whose pitch is unused.
struct Note {
    static constexpr int rest = -1;
    static constexpr int hit = -2;
    int midi = rest;
    int steps = 1;
};

struct MusicVoice {
    Wave wave = Wave::square;
    float gain = 0.5f;
    Envelope envelope;
    Filter filter;
    std::vector<Note> notes; // repeated to fill the loop when shorter than the longest voice
    int steps() const {
        int n = 0;
        for (const Note& note : notes) n += note.steps;
        return n;
    }
};

struct Music {
    float tempo = 120.0f;    // beats a minute
    float stepBeats = 0.25f; // one step of a pattern, in beats (a sixteenth note by default)
    std::vector<MusicVoice> voices;

    float stepSeconds() const { return 60.0f / tempo * stepBeats; }
    // One pass of the loop: the longest voice's pattern.
    float loopSeconds() const {
        int longest = 0;
        for (const MusicVoice& v : voices) longest = v.steps() > longest ? v.steps() : longest;
        return static_cast<float>(longest) * stepSeconds();
    }
};

struct SoundDescription {
    float gain = 1.0f;
    uint32_t seed = 0;              // the noise's; the reader derives one from the clip's name
    std::vector<SoundLayer> layers; // an effect
    std::optional<Music> music;     // or music, which repeats with no seam

    // How long the description sounds by itself, when it says (every layer has a duration, or
    // it is music).
    std::optional<float> naturalLength() const {
        if (music) return music->loopSeconds();
        float longest = 0.0f;
        for (const SoundLayer& layer : layers) {
            std::optional<float> end = layer.end();
            if (!end) return std::nullopt;
            longest = *end > longest ? *end : longest;
        }
        return longest;
    }
};

} // namespace sw
