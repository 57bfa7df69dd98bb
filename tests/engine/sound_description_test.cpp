/*
 * Loads small scene texts with audio entries through SceneLoader and checks what becomes of their
 * descriptions. Both tests go through loadClip, which returns the scene together with the error
 * lines. The first test feeds it faulty entries and expects no scene and exactly one message that
 * names the place of the fault. The second loads several good entries at once and checks the
 * lengths, notes and noise seeds worked out from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio/sound_description.h"
#include "engine/log.h"
#include "engine/scene_loader.h"

namespace sw {
namespace {

// Loads a scene whose assets hold the one audio entry `clip`.
struct Loaded {
    // Null when the entry was faulty; check it before calling clip(), which dereferences it.
    std::unique_ptr<Scene> scene;
    std::vector<std::string> errors;
    // The cast is unchecked and relies on the asset kind passed to find() to return nothing but
    // audio clips.
    std::shared_ptr<AudioClip> clip(const std::string& name) const {
        return std::static_pointer_cast<AudioClip>(scene->assets().find(AudioClip::assetKind, name));
    }
};

// The text goes between the array brackets as it is, so a caller may pass several entries
// separated by commas, or a bare string.
Loaded loadClip(const std::string& clip) {
    Log::setEcho(false);
    Loaded out;
    // The file name given here is the one that the expected messages begin with.
    out.scene = SceneLoader::loadText("T", 0, R"({"assets": {"audio": [)" + clip + "]}}", "sounds.scene.json", nullptr,
                                      out.errors);
    return out;
}

// Puts all errors into the failure output, one per line, so that an unexpected one can be read
// there.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// One faulty audio entry and the text its error has to contain.
struct BadCase {
    const char* clip;
    const char* message; // the whole line, file and place included
};

TEST(SoundDescription, EachProblemIsReportedWithTheFileTheClipAndTheKey) {
    // Each entry has a single fault. Places in the messages count from 0 for layers, voices and
    // unnamed clips, but from 1 for pattern steps: in "C4 H4 -" the bad note is step 2 of
    // voices[0]. A clip is named by its name where it has one, otherwise by its index.
    const BadCase cases[] = {
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "sqare", "frequency": 80}]}})",
         "sounds.scene.json: (top level) assets.audio['Boom'].sound.layers[0].wave: unknown wave \"sqare\" "
         "(sine, square, saw, triangle, noise, brown)"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"frequency": 80}]}})",
         "sounds.scene.json: (top level) assets.audio['Boom'].sound.layers[0]: needs a 'wave'"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "sine"}]}})",
         "assets.audio['Boom'].sound.layers[0]: a tone needs a 'frequency' in Hz"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "noise", "frequency": 80}]}})",
         "assets.audio['Boom'].sound.layers[0].frequency: a noise layer has no pitch"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "saw", "frequency": 30000}]}})",
         "assets.audio['Boom'].sound.layers[0].frequency: must be a frequency above 0 and up to 24000 Hz, not 30000"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "saw", "frequency": 50, "freq": 2}]}})",
         "assets.audio['Boom'].sound.layers[0]: a layer has no 'freq' (it takes: wave, frequency, to, gain"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [
            {"wave": "sine", "frequency": 50, "envelope": {"attack": -0.1}}]}})",
         "assets.audio['Boom'].sound.layers[0].envelope.attack: must be 0 or more, not -0.1"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [
            {"wave": "sine", "frequency": 50, "envelope": {"sustain": 2}}]}})",
         "assets.audio['Boom'].sound.layers[0].envelope.sustain: must be from 0 to 1, not 2"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [
            {"wave": "noise", "filter": {"type": "bandpass", "cutoff": 500}}]}})",
         "assets.audio['Boom'].sound.layers[0].filter.type: unknown filter \"bandpass\" (lowpass, highpass)"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "noise", "filter": {"type": "lowpass"}}]}})",
         "assets.audio['Boom'].sound.layers[0].filter: a filter needs a 'cutoff' in Hz"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "noise", "repeat": {"every": 0.1, "count": 0}}]}})",
         "assets.audio['Boom'].sound.layers[0].repeat.count: must be a whole number from 1 to 10000, not 0"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": []}})",
         "assets.audio['Boom'].sound.layers: a sound needs a list of one or more layers"},
        {R"({"name": "Boom", "sound": {"layers": [{"wave": "noise"}]}})",
         "assets.audio['Boom']: needs a 'length', or a 'duration' on every layer to take its length from"},
        {R"({"name": "Boom", "length": -2})", "assets.audio['Boom'].length: must be 0 or more, not -2"},
        {R"({"name": "Boom", "length": 1, "sound": {"layers": [{"wave": "noise"}]}, "music": {}})",
         "assets.audio['Boom']: a clip is described by 'sound' or by 'music', not both"},
        {R"({"length": 1})", "sounds.scene.json: (top level) assets.audio[0]: an audio clip needs a name"},
        {R"({"name": "Tune", "music": {"tempo": 0, "voices": [{"wave": "square", "notes": "C4"}]}})",
         "assets.audio['Tune'].music.tempo: must be more than 0, not 0"},
        {R"({"name": "Tune", "music": {"voices": [{"wave": "square", "notes": "C4 H4 -"}]}})",
         "assets.audio['Tune'].music.voices[0].notes: step 2 'H4': not a note (C4, F#3, Bb2), '-' (hold) or '.' (rest)"},
        {R"({"name": "Tune", "music": {"voices": [{"wave": "square", "notes": "- C4"}]}})",
         "assets.audio['Tune'].music.voices[0].notes: step 1 '-': a pattern cannot start by holding a note"},
        {R"({"name": "Tune", "music": {"voices": [{"wave": "noise", "notes": "x . C4"}]}})",
         "assets.audio['Tune'].music.voices[0].notes: step 3 'C4': a noise voice plays 'x' (a hit), '-' or '.'"},
        {R"({"name": "Tune", "music": {"voices": [{"wave": "square"}]}})",
         "assets.audio['Tune'].music.voices[0].notes: a voice needs its 'notes' as one string"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.clip);
        Loaded loaded = loadClip(c.clip);
        // One bad key is enough to refuse the whole scene, not just the clip.
        EXPECT_EQ(loaded.scene, nullptr);
        // Exactly one line: a fault must not set off further complaints, so a misspelt wave is not
        // also reported as a missing one. The assertion also guards the errors[0] below.
        ASSERT_EQ(loaded.errors.size(), 1u) << joined(loaded.errors);
        // This is a substring search, so cases may leave out the file prefix or stop partway, as
        // the one that ends in "gain" does.
        EXPECT_NE(loaded.errors[0].find(c.message), std::string::npos) << loaded.errors[0];
    }
}

TEST(SoundDescription, AGivenLengthStaysAndAMissingOneComesFromTheDescription) {
    // Rattle's square layer strikes at 0, 0.05, 0.1 and 0.15 and ends at 0.15 + 0.02 + 0.03 =
    // 0.20. The sine ends later, at 0.21, and the latest end gives the clip its length; the layers
    // are not added up.
    Loaded loaded = loadClip(R"(
        "Plain",
        {"name": "Timed", "length": 2.5},
        {"name": "Given", "length": 0.6, "sound": {"layers": [{"wave": "noise", "duration": 0.1}]}},
        {"name": "Rattle", "sound": {"layers": [{"wave": "square", "frequency": 90, "duration": 0.02,
                                                 "envelope": {"release": 0.03}, "repeat": {"every": 0.05, "count": 4}},
                                                {"wave": "sine", "frequency": 300, "start": 0.1, "duration": 0.1}]}},
        {"name": "Loop", "music": {"tempo": 120, "voices": [{"wave": "square", "notes": "C4 - E4 ."},
                                                            {"wave": "noise", "notes": "x . . . x . . ."}]}})");
    // Stops the test if loading failed, since every check below reads from the scene.
    ASSERT_TRUE(loaded.scene) << joined(loaded.errors);
    // A bare string gives a clip with that name, a length of 1 s and no sound description.
    EXPECT_FLOAT_EQ(loaded.clip("Plain")->length, 1.0f);
    EXPECT_FALSE(loaded.clip("Plain")->sound);
    EXPECT_FLOAT_EQ(loaded.clip("Timed")->length, 2.5f);
    // The written length wins although the only layer lasts just 0.1 s.
    EXPECT_FLOAT_EQ(loaded.clip("Given")->length, 0.6f);
    // The last strike starts at 0.15, is held 0.02 and released over 0.03; the sine ends at 0.21.
    EXPECT_FLOAT_EQ(loaded.clip("Rattle")->length, 0.21f);
    // Eight sixteenth notes at 120 beats a minute, the longer voice's pattern.
    EXPECT_FLOAT_EQ(loaded.clip("Loop")->length, 1.0f);

    // The shared pointer from clip() is gone after this line; the reference stays valid because
    // the scene in `loaded` still holds the clip.
    const SoundDescription& music = *loaded.clip("Loop")->sound;
    // A clip described by 'music' also fills `sound`, with its voices under `music`; the next line
    // dereferences that.
    ASSERT_TRUE(music.music);
    const std::vector<Note>& notes = music.music->voices[0].notes;
    // "C4 - E4 ." has four steps but gives three notes: '-' lengthens the note before it, while
    // '.' becomes a note of its own. The pattern is stored once, although the clip lasts eight
    // steps.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].midi, 60); // C4 held for two steps
    EXPECT_EQ(notes[0].steps, 2);
    // E4 is four semitones above C4, so 60 + 4.
    EXPECT_EQ(notes[1].midi, 64);
    // A rest is kept as a note with a special pitch value, so code that reads `midi` has to check
    // for it.
    EXPECT_EQ(notes[2].midi, Note::rest);
    // Without a seed of its own, a clip's noise is seeded by its name: two clips differ.
    EXPECT_NE(loaded.clip("Given")->sound->seed, loaded.clip("Rattle")->sound->seed);
}

} // namespace
} // namespace sw
