#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "frontend/sound/voice_mixer.h"

namespace sw::frontend {
namespace {

constexpr int rate = 48000;

std::shared_ptr<ClipSamples> sine(double frequency, double amplitude, std::size_t frames) {
    auto clip = std::make_shared<ClipSamples>();
    clip->frames = frames;
    for (std::size_t i = 0; i < frames; ++i)
        clip->samples.push_back(static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate)));
    return clip;
}

MixPlan plan(std::shared_ptr<ClipSamples> clip, float volume, float pitch, bool loop, int voices = 1) {
    MixPlan p;
    for (int i = 0; i < voices; ++i)
        p.voices.push_back({static_cast<uint64_t>(i + 1), clip, volume, pitch, loop, false});
    return p;
}

// The left channel of `frames` frames.
std::vector<int16_t> render(VoiceMixer& mixer, std::size_t frames) {
    std::vector<int16_t> stereo(2 * frames);
    mixer.render(stereo.data(), frames);
    std::vector<int16_t> left;
    for (std::size_t i = 0; i < frames; ++i) left.push_back(stereo[2 * i]);
    return left;
}

double crossingRate(const std::vector<int16_t>& s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings / (static_cast<double>(s.size()) / rate);
}

TEST(VoiceMixer, PitchResamplesTheClipAndALoopGoesRoundItsEnd) {
    VoiceMixer mixer(rate);
    mixer.handOver(plan(sine(440.0, 0.5, 4800), 1.0f, 2.0f, true));
    // A tenth of a second of clip at double speed runs out after 2400 frames and loops.
    const std::vector<int16_t> out = render(mixer, 24000);
    EXPECT_NEAR(crossingRate(out), 880.0, 5.0);
    int16_t lastPeak = 0; // still at full level after ten loops
    for (std::size_t i = 23000; i < out.size(); ++i) lastPeak = std::max(lastPeak, out[i]);
    EXPECT_NEAR(lastPeak, 16383, 200);
}

TEST(VoiceMixer, TheMixIsClampedAndEndsWhenTheClipDoes) {
    VoiceMixer mixer(rate);
    mixer.handOver(plan(sine(100.0, 1.0, 4800), 1.0f, 1.0f, false, 8));
    const std::vector<int16_t> out = render(mixer, 9600);
    int16_t highest = 0;
    for (std::size_t i = 0; i < 4800; ++i) highest = std::max(highest, out[i]);
    EXPECT_EQ(highest, 32767); // eight full-scale voices would wrap round without the clamp
    for (std::size_t i = 4801; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(mixer.voicesInUse(), 8u); // silent, but held until the plan drops them
    mixer.handOver({});
    render(mixer, 16);
    EXPECT_EQ(mixer.voicesInUse(), 0u);
}

} // namespace
} // namespace sw::frontend
