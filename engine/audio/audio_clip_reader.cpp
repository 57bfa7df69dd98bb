/*
 * Turns one entry of the audio list into a clip, with a synthesis description when the entry has
 * one. readAudioClip settles the name, length and kind of description, and a DescriptionReader
 * walks the nested objects, writing into structs that already hold their defaults. A problem is
 * reported and reading goes on with a fallback value wherever it can, so one load shows as many
 * mistakes as possible. The order matters in places: a wave is read before the pitch or notes it
 * governs, and the seed and natural length are settled after the description has been read.
 */
#include "engine/audio/audio_clip_reader.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets.h"
#include "engine/audio/sound_description.h"
#include "engine/reflect.h"
#include "engine/scene_value.h"

namespace sw {
namespace {

// Clips are rendered at 48 kHz, so nothing above half that can sound.
constexpr float highestFrequency = 24000.0f;
constexpr float defaultBareLength = 1.0f; // a clip with neither length nor description

// Serves both the lookup in wave() and the list of names in its error messages, so a wave added
// here appears in both. The array's size is written out and must grow with it.
constexpr std::array<std::pair<std::string_view, Wave>, 6> waves{{{"sine", Wave::sine},
                                                                   {"square", Wave::square},
                                                                   {"saw", Wave::saw},
                                                                   {"triangle", Wave::triangle},
                                                                   {"noise", Wave::noise},
                                                                   {"brown", Wave::brown}}};

std::string formatNumber(double value) {
    std::ostringstream out;
    // Default stream formatting gives six significant digits and no trailing zeros, so 0.5 prints
    // as 0.5 and not 0.500000.
    out << value;
    return out.str();
}

// What a number must be, with the words that say so.
struct Range {
    double low;
    // When false, the low end itself is refused, which is how a tempo or a duration of 0 is kept
    // out.
    bool lowIncluded;
    double high; // inclusive
    const char* words;
};
constexpr Range nonNegative{0.0, true, 1e9, "0 or more"};
constexpr Range positive{0.0, false, 1e9, "more than 0"};
constexpr Range unitRange{0.0, true, 1.0, "from 0 to 1"};
constexpr Range audible{0.0, false, highestFrequency, "a frequency above 0 and up to 24000 Hz"};

// FNV-1a: the same name gives the same noise on every machine.
uint32_t seedFromName(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast stops bytes above 127 from being sign-extended where char is signed, which
        // would change the hash from one platform to another.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Reads the parts of one clip's description, reporting each problem at its key.
class DescriptionReader {
public:
    explicit DescriptionReader(ReadContext& ctx) : ctx_(ctx) {}

    // Whether the description named its own noise seed.
    bool seeded() const { return seeded_; }

    // Reports every key of `object` not in `allowed`; false when `object` is not an object.
    bool object(const SceneValue& object, std::initializer_list<std::string_view> allowed, std::string_view what) {
        if (!object.isObject()) {
            ctx_.error(std::string(what) + " must be an object, not " + object.text());
            return false;
        }
        // An unknown key is reported but does not make the result false, so the caller still reads
        // the keys it does know.
        for (const std::string& key : object.memberNames()) {
            bool known = false;
            for (std::string_view a : allowed) known = known || key == a;
            if (!known) ctx_.error(std::string(what) + " has no '" + key + "' (it takes: " + joined(allowed) + ")");
        }
        return true;
    }

    // The number under `key`, if present and within `range`.
    std::optional<float> number(const SceneValue& object, const char* key, const Range& range) {
        SceneValue v = object.member(key);
        // A missing key is no error here. A bad value also gives nullopt, after a report, so
        // callers that require the key must test its presence separately.
        if (!v.present()) return std::nullopt;
        PlaceScope at(ctx_, key);
        if (!v.isNumber()) {
            ctx_.error("must be a number, not " + v.text());
            return std::nullopt;
        }
        const double value = v.asNumber();
        const bool aboveLow = range.lowIncluded ? value >= range.low : value > range.low;
        // The check is made on the double, before narrowing, so a value too large for a float is
        // refused first. NaN fails the low comparison and is refused as well.
        if (!aboveLow || value > range.high || !std::isfinite(value)) {
            ctx_.error(std::string("must be ") + range.words + ", not " + formatNumber(value));
            return std::nullopt;
        }
        return static_cast<float>(value);
    }

    void number(const SceneValue& object, const char* key, const Range& range, float& out) {
        // With a missing or bad value, out keeps what it held: an envelope without 'attack' stays
        // at 0.005 seconds.
        if (std::optional<float> v = number(object, key, range)) out = *v;
    }

    std::optional<Wave> wave(const SceneValue& object) {
        SceneValue v = object.member("wave");
        if (!v.present()) {
            ctx_.error("needs a 'wave' (" + waveNames() + ")");
            return std::nullopt;
        }
        PlaceScope at(ctx_, "wave");
        // A value that is not a string matches no name and ends in the same error as a misspelled
        // one.
        for (const auto& [name, wave] : waves)
            if (v.isString() && v.asString() == name) return wave;
        ctx_.error("unknown wave " + v.text() + " (" + waveNames() + ")");
        return std::nullopt;
    }

    void envelope(const SceneValue& parent, Envelope& out) {
        SceneValue v = parent.member("envelope");
        if (!v.present()) return;
        PlaceScope at(ctx_, "envelope");
        if (!object(v, {"attack", "decay", "sustain", "release"}, "an envelope")) return;
        number(v, "attack", nonNegative, out.attack);
        number(v, "decay", nonNegative, out.decay);
        number(v, "sustain", unitRange, out.sustain);
        number(v, "release", nonNegative, out.release);
    }

    void filter(const SceneValue& parent, Filter& out) {
        SceneValue v = parent.member("filter");
        if (!v.present()) return;
        PlaceScope at(ctx_, "filter");
        if (!object(v, {"type", "cutoff", "to"}, "a filter")) return;
        SceneValue type = v.member("type");
        {
            // This scope has its own block so that it closes before the cutoff is read; otherwise
            // cutoff errors would be placed under 'type'.
            PlaceScope typeAt(ctx_, "type");
            if (type.isString() && type.asString() == "lowpass") out.kind = FilterKind::lowPass;
            else if (type.isString() && type.asString() == "highpass") out.kind = FilterKind::highPass;
            else ctx_.error(std::string(type.present() ? "unknown filter " + type.text() : "a filter needs a type") +
                            " (lowpass, highpass)");
        }
        std::optional<float> cutoff = number(v, "cutoff", audible);
        // Only an absent cutoff is reported here, because number() has already spoken for one that
        // is present but bad.
        if (!cutoff && !v.member("cutoff").present()) ctx_.error("a filter needs a 'cutoff' in Hz");
        out.cutoff = cutoff.value_or(1000.0f);
        // Without 'to' both ends are equal, so a cutoff of 800 gives 800 to 800 and no sweep.
        out.cutoffTo = number(v, "to", audible).value_or(out.cutoff);
    }

    void layer(const SceneValue& v, SoundLayer& out) {
        if (!object(v, {"wave", "frequency", "to", "gain", "start", "duration", "repeat", "envelope", "filter"},
                    "a layer"))
            return;
        // A bad wave falls back to a tone, so the pitch is then read under the rules for tones,
        // and a missing frequency is reported too.
        out.wave = wave(v).value_or(Wave::sine);
        pitch(v, out.wave, out.frequency, out.frequencyTo);
        number(v, "gain", nonNegative, out.gain);
        number(v, "start", nonNegative, out.start);
        // Assigned straight to the optional, because having no duration is meaningful: it leaves
        // the layer without an end, and SoundDescription::naturalLength() then has no answer.
        out.duration = number(v, "duration", positive);
        repeat(v, out);
        envelope(v, out.envelope);
        filter(v, out.filter);
    }

    void sound(const SceneValue& v, SoundDescription& out) {
        PlaceScope at(ctx_, "sound");
        if (!object(v, {"layers", "gain", "seed"}, "a sound")) return;
        number(v, "gain", nonNegative, out.gain);
        seed(v, out);
        each(v, "layers", "a sound needs a list of one or more layers", out.layers, &DescriptionReader::layer);
    }

    void music(const SceneValue& v, SoundDescription& out) {
        PlaceScope at(ctx_, "music");
        // Created before the object check, so even a malformed 'music' counts as music. With no
        // voices its loop is 0 seconds long, and readAudioClip does not go on to complain of a
        // missing length.
        Music& music = out.music.emplace();
        if (!object(v, {"tempo", "step", "gain", "seed", "voices"}, "music")) return;
        // Must be above 0 because Music::stepSeconds() divides by it: 60 / 120 * 0.25 makes a step
        // of 0.125 seconds.
        number(v, "tempo", positive, music.tempo);
        number(v, "step", positive, music.stepBeats);
        number(v, "gain", nonNegative, out.gain);
        seed(v, out);
        each(v, "voices", "music needs a list of one or more voices", music.voices, &DescriptionReader::voice);
    }

private:
    // Reads the non-empty list under `key` into `out`, an element at a time.
    template <class T>
    void each(const SceneValue& parent, const char* key, const char* needed, std::vector<T>& out,
              void (DescriptionReader::*readOne)(const SceneValue&, T&)) {
        SceneValue items = parent.member(key);
        PlaceScope at(ctx_, key);
        // An absent key, a value that is not a list and an empty list all get the same message.
        if (!items.isArray() || items.size() == 0) return ctx_.error(needed);
        // Sized once before the loop, so each element starts from its type's defaults and the
        // reference handed to readOne stays valid.
        out.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            PlaceScope itemAt(ctx_, "[" + std::to_string(i) + "]");
            (this->*readOne)(items.at(i), out[i]);
        }
    }

    void pitch(const SceneValue& v, Wave wave, float& frequency, float& frequencyTo) {
        // Noise refuses both pitch keys, with an error at each one present, and leaves the two
        // frequencies as they were.
        if (isNoise(wave)) {
            for (const char* key : {"frequency", "to"})
                if (v.member(key).present()) {
                    PlaceScope at(ctx_, key);
                    ctx_.error("a noise layer has no pitch (shape it with a filter)");
                }
            return;
        }
        std::optional<float> from = number(v, "frequency", audible);
        if (!from && !v.member("frequency").present()) ctx_.error("a tone needs a 'frequency' in Hz");
        frequency = from.value_or(440.0f);
        // The sweep's end defaults to its start, so a tone of 440 with no 'to' runs from 440 to
        // 440.
        frequencyTo = number(v, "to", audible).value_or(frequency);
    }

    void repeat(const SceneValue& layer, SoundLayer& out) {
        SceneValue v = layer.member("repeat");
        if (!v.present()) return;
        PlaceScope at(ctx_, "repeat");
        if (!object(v, {"every", "count"}, "a repeat")) return;
        std::optional<float> every = number(v, "every", positive);
        SceneValue count = v.member("count");
        if (!every || !count.present()) return ctx_.error("a repeat needs 'every' (seconds) and 'count'");
        PlaceScope countAt(ctx_, "count");
        if (!count.isInteger() || count.asInteger() < 1 || count.asInteger() > 10000)
            return ctx_.error("must be a whole number from 1 to 10000, not " + count.text());
        // Both fields are written only after both have passed, so a faulty repeat leaves the layer
        // struck once. With start 0, every 0.1, count 4, duration 0.05 and release 0.01,
        // SoundLayer::end() gives 3 * 0.1 + 0.05 + 0.01 = 0.36 seconds.
        out.repeatEvery = *every;
        out.repeatCount = static_cast<int>(count.asInteger());
    }

    void seed(const SceneValue& v, SoundDescription& out) {
        SceneValue s = v.member("seed");
        if (!s.present()) return;
        PlaceScope at(ctx_, "seed");
        if (!s.isInteger() || s.asInteger() < 0 || s.asInteger() > 0xFFFFFFFFll)
            return ctx_.error("must be a whole number from 0 to 4294967295, not " + s.text());
        out.seed = static_cast<uint32_t>(s.asInteger());
        // Needs its own flag because 0 is both a seed one may ask for and the field's default.
        seeded_ = true;
    }

    void voice(const SceneValue& v, MusicVoice& out) {
        if (!object(v, {"wave", "gain", "envelope", "filter", "notes"}, "a voice")) return;
        out.wave = wave(v).value_or(Wave::square);
        number(v, "gain", nonNegative, out.gain);
        envelope(v, out.envelope);
        filter(v, out.filter);
        SceneValue notes = v.member("notes");
        PlaceScope at(ctx_, "notes");
        if (!notes.isString()) return ctx_.error("a voice needs its 'notes' as one string (\"C4 - E4 . G4\")");
        // The wave must be settled by now, since it decides whether the tokens are read as pitches
        // or as hits.
        pattern(notes.asString(), isNoise(out.wave), out.notes);
    }

    // Tokens a step each: a note ("C4", "F#3", "Bb2"), "x" (a noise voice's hit), "-" (the
    // previous note goes on) or "." (a rest).
    void pattern(const std::string& text, bool noise, std::vector<Note>& out) {
        // Any run of white space separates tokens. "C4 - E4 . G4" becomes 60 for two steps, then
        // 64, a rest and 67 for one step each: four notes over five steps.
        std::istringstream tokens(text);
        std::string token;
        int position = 0;
        while (tokens >> token) {
            ++position;
            const std::string where = "step " + std::to_string(position) + " '" + token + "'";
            if (token == "-") {
                // Nothing is added for a leading hold, so a second one straight after it is
                // reported as well. After a rest, a hold lengthens the rest.
                if (out.empty()) ctx_.error(where + ": a pattern cannot start by holding a note");
                else ++out.back().steps;
            } else if (token == ".") {
                out.push_back({Note::rest, 1});
            } else if (noise) {
                if (token != "x") ctx_.error(where + ": a noise voice plays 'x' (a hit), '-' or '.'");
                out.push_back({Note::hit, 1});
            } else if (std::optional<int> midi = noteNumber(token)) {
                out.push_back({*midi, 1});
            } else {
                ctx_.error(where + ": not a note (C4, F#3, Bb2), '-' (hold) or '.' (rest)");
                // A rest stands in for the bad token, which keeps the step count right and gives a
                // following '-' something to hold.
                out.push_back({Note::rest, 1});
            }
        }
        if (position == 0) ctx_.error("a voice needs at least one step");
    }

    // "A4" is 69; octaves from 0 to 9, with # or b.
    static std::optional<int> noteNumber(const std::string& token) {
        static constexpr std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
        if (token.size() < 2 || token.size() > 3) return std::nullopt;
        // The letter may be in either case, but a flat must be a small b, so "bb2" reads as B
        // flat.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
        if (letter < 'A' || letter > 'G') return std::nullopt;
        int semitone = semitones[static_cast<std::size_t>(letter - 'A')];
        std::size_t at = 1;
        // The index moves past the sign only when there is one. "Bb2" gives 11 - 1 = 10, and at
        // then points to the 2.
        if (token[at] == '#' || token[at] == 'b') semitone += token[at++] == '#' ? 1 : -1;
        // The size is compared first, so "C#", which has no octave digit, is refused before a
        // character past its end is examined.
        if (at + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[at]))) return std::nullopt;
        const int octave = token[at] - '0';
        // "F#3" gives 12 * 4 + 6 = 54. The lowest result is 11, for "Cb0", so a note cannot
        // collide with the negative values of Note::rest and Note::hit.
        return 12 * (octave + 1) + semitone;
    }

    static std::string joined(std::initializer_list<std::string_view> names) {
        std::string out;
        for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
        return out;
    }
    static std::string waveNames() {
        std::string out;
        for (const auto& w : waves) out += (out.empty() ? "" : ", ") + std::string(w.first);
        return out;
    }

    ReadContext& ctx_;
    bool seeded_ = false;
};

std::string entryPlace(const std::string& name, std::size_t index) {
    // A named entry shows as ['jump'], one without a name as its position, such as [3].
    return name.empty() ? "[" + std::to_string(index) + "]" : "['" + name + "']";
}

} // namespace

std::shared_ptr<AudioClip> readAudioClip(const SceneValue& entry, std::size_t index, ReadContext& ctx) {
    if (entry.isString()) {
        PlaceScope at(ctx, entryPlace(entry.asString(), index));
        if (entry.asString().empty()) ctx.error("an audio clip needs a name");
        return entry.asString().empty() ? nullptr : std::make_shared<AudioClip>(entry.asString(), defaultBareLength);
    }
    // Read ahead of the checks because the place given in the messages that follow is built from
    // it.
    const std::string name = entry.member("name").asString();
    PlaceScope at(ctx, entryPlace(name, index));
    DescriptionReader reader(ctx);
    if (!reader.object(entry, {"name", "length", "sound", "music"}, "an audio clip")) return nullptr;
    if (name.empty()) {
        ctx.error("an audio clip needs a name");
        return nullptr;
    }
    const SceneValue sound = entry.member("sound");
    const SceneValue music = entry.member("music");
    std::optional<float> length = reader.number(entry, "length", nonNegative);
    if (!sound.present() && !music.present())
        return std::make_shared<AudioClip>(name, length.value_or(defaultBareLength));

    auto description = std::make_shared<SoundDescription>();
    // When both are present, 'music' is left unread and only 'sound' goes into the description.
    if (sound.present() && music.present()) ctx.error("a clip is described by 'sound' or by 'music', not both");
    else if (music.present()) reader.music(music, *description);
    if (sound.present()) reader.sound(sound, *description);
    if (!reader.seeded()) description->seed = seedFromName(name);

    if (!length && !entry.member("length").present()) {
        // Sought only when the 'length' key is absent; a bad length has already been reported and
        // must not be covered by a derived one.
        length = description->naturalLength();
        if (!length) ctx.error("needs a 'length', or a 'duration' on every layer to take its length from");
    }
    auto clip = std::make_shared<AudioClip>(name, length.value_or(defaultBareLength));
    clip->sound = std::move(description);
    return clip;
}

} // namespace sw
