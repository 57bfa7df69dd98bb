/*
 * Renders small sound descriptions and judges the samples by measurement instead of against stored
 * audio. Pitch is read by counting upward zero crossings in a window of samples, and level by the
 * largest absolute sample there. The helpers build a steady one-layer sound, which a test then
 * alters in the one respect it is about before rendering it. The music test fills a description
 * with voices in place of layers and checks the loop that comes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synthesizer.h"

namespace sw {
namespace {

constexpr double rate = Synthesizer::sampleRate;

SoundDescription oneLayer(SoundLayer layer) {
    SoundDescription d;
    d.seed = 7;
    d.layers.push_back(layer);
    return d;
}

SoundLayer tone(Wave wave, float frequency) {
    SoundLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.frequencyTo = frequency;
    layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    return layer;
}

// Upward zero crossings per second over samples [from, to).
double crossingRate(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // A crossing needs a negative sample followed by one at or above zero, so a run of -, 0, +
    // counts once. The window must not be empty, because its length is the divisor.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return crossings / (static_cast<double>(to - from) / rate);
}

float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0.0f;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(Synthesizer, ATonesPitchIsItsFrequencyForEveryWave) {
    for (Wave wave : {Wave::sine, Wave::square, Wave::saw, Wave::triangle}) {
        SCOPED_TRACE(static_cast<int>(wave));
        SynthesizedSound s = Synthesizer::render(oneLayer(tone(wave, 440.0f)), 1.0f);
        ASSERT_EQ(s.samples.size(), 48000u);
        EXPECT_FALSE(s.periodic);
        EXPECT_NEAR(crossingRate(s.samples, 0, s.samples.size()), 440.0, 2.0);
    }
}

TEST(Synthesizer, ASweepGlidesFromOneFrequencyToTheOther) {
    SoundLayer layer = tone(Wave::sine, 200.0f);
    layer.frequencyTo = 800.0f;
    layer.duration = 1.0f;
    SynthesizedSound s = Synthesizer::render(oneLayer(layer), 1.0f);
    // The glide is exponential, so the expected pitch is taken at the window's middle: 0.025 s in,
    // 200 * 4^0.025 is about 207 Hz. The window lasts 0.05 s, so one crossing is worth 20 Hz,
    // hence the wide tolerance.
    EXPECT_NEAR(crossingRate(s.samples, 0, 2400), 200.0 * std::pow(4.0, 0.025), 25.0);
    EXPECT_NEAR(crossingRate(s.samples, 45600, 48000), 200.0 * std::pow(4.0, 0.975), 25.0);
}

TEST(Synthesizer, TheEnvelopeRisesDecaysHoldsAndReleases) {
    SoundLayer layer = tone(Wave::square, 1000.0f); // a square's level is the envelope's
    layer.duration = 0.5f;
    layer.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
    const std::vector<float> s = Synthesizer::render(oneLayer(layer), 1.0f).samples;
    auto around = [&](double seconds) {
        const auto at = static_cast<std::size_t>(seconds * rate);
        // At 1000 Hz a cycle is 48 samples. The time must be at least 1 ms, or the unsigned start
        // would wrap.
        return peak(s, at - 48, at + 48); // one cycle either side
    };
    EXPECT_NEAR(around(0.05), 0.5f, 0.02f); // half way up the attack
    EXPECT_NEAR(around(0.1), 1.0f, 0.02f);  // the top
    EXPECT_NEAR(around(0.15), 0.75f, 0.02f); // half way down to the sustain
    EXPECT_NEAR(around(0.3), 0.5f, 0.01f);  // held
    EXPECT_NEAR(around(0.6), 0.25f, 0.02f); // half released
    EXPECT_EQ(peak(s, static_cast<std::size_t>(0.71 * rate), s.size()), 0.0f); // silent after the release
}

TEST(Synthesizer, ALowPassTakesTheHighsOutOfNoise) {
    SoundLayer white;
    white.wave = Wave::noise;
    // Copied from the white layer and given the same seed, so the two sounds differ by the filter
    // alone.
    SoundLayer muffled = white;
    muffled.filter = {FilterKind::lowPass, 300.0f, 300.0f};
    const std::vector<float> raw = Synthesizer::render(oneLayer(white), 0.5f).samples;
    const std::vector<float> low = Synthesizer::render(oneLayer(muffled), 0.5f).samples;
    // Fewer crossings: the fast wiggles are gone.
    EXPECT_LT(crossingRate(low, 0, low.size()), crossingRate(raw, 0, raw.size()) / 10.0);
}

TEST(Synthesizer, TheSameDescriptionGivesTheSameSamplesAndTheSeedChangesTheNoise) {
    SoundLayer layer;
    layer.wave = Wave::brown;
    layer.duration = 0.3f;
    SoundDescription d = oneLayer(layer);
    const std::vector<float> first = Synthesizer::render(d, 0.4f).samples;
    EXPECT_EQ(first, Synthesizer::render(d, 0.4f).samples);
    // Two silent renders would also be equal, so the sound must be audible too.
    EXPECT_GT(peak(first, 0, first.size()), 0.05f);
    d.seed = 8;
    EXPECT_NE(first, Synthesizer::render(d, 0.4f).samples);
}

TEST(Synthesizer, MusicIsOneSeamlessPassOfItsLoop) {
    SoundDescription d;
    Music& music = d.music.emplace();
    music.tempo = 120.0f; // a step is 0.125 s
    MusicVoice voice;
    voice.wave = Wave::sine;
    voice.gain = 1.0f;
    voice.envelope = {0.0f, 0.0f, 1.0f, 0.1f};
    voice.notes = {{69, 2}, {Note::rest, 1}, {81, 1}}; // A4 for two steps, a rest, A5 to the loop's end
    music.voices.push_back(voice);
    SynthesizedSound s = Synthesizer::render(d, 96.0f);
    EXPECT_TRUE(s.periodic);
    ASSERT_EQ(s.samples.size(), 24000u); // four steps, whatever the clip's length
    // From 0.1 s to 0.225 s: after the wrapped release has ended and before A4 stops at 0.25 s.
    // One crossing is worth 8 Hz here, so a miscount fails.
    EXPECT_NEAR(crossingRate(s.samples, 4800, 10800), 440.0, 3.0);
    EXPECT_NEAR(crossingRate(s.samples, 19200, 24000), 880.0, 3.0);
    // The last note's release carries over the seam into the start of the loop.
    EXPECT_GT(peak(s.samples, 0, 1200), 0.5f);
}

TEST(Synthesizer, SixteenBitSamplesAreClamped) {
    // Full scale is 32767 both ways, and 0.5 gives 16383.5, rounded to 16384.
    EXPECT_EQ(Synthesizer::toS16({0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f}),
              (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

} // namespace
} // namespace sw
