// The balance of the robot mode's sounds, heard as the game mixes them: the clips of the real
// "GamePlay" scene rendered, scaled by the volumes the sound manager gives them (the beep goes
// at the music's volume, the guns at the effects'), and summed. The low-health beep has to stand
// out over the miniguns' loop and the music together, and the loudest moment must not clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio/synthesizer.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "menus/sound_manager.h"
#include "state/game_constants.h"
#include "tests/support/scene_lookup.h"

namespace steelwing {
namespace {

constexpr int rate = sw::Synthesizer::sampleRate;

class SoundBalanceTest : public ::testing::Test {
protected:
    SoundBalanceTest() {
        sw::Log::setEcho(false);
        GameConstants::resetForTests();
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
        EXPECT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
    }
    ~SoundBalanceTest() override { GameConstants::resetForTests(); }

    // `seconds` of the clip as a looping source plays it (a one-shot is silent after its end).
    std::vector<float> heard(const std::string& name, double seconds, bool loop) {
        auto clip = std::dynamic_pointer_cast<sw::AudioClip>(
            runtime.scenes().activeScene().assets().find(sw::AudioClip::assetKind, name));
        if (!clip || !clip->sound) throw std::runtime_error("no described clip " + name);
        const sw::SynthesizedSound sound = sw::Synthesizer::render(*clip->sound, clip->length);
        const auto clipFrames = static_cast<std::size_t>(std::lround(clip->length * rate));
        std::vector<float> out(static_cast<std::size_t>(seconds * rate), 0.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!loop && i >= clipFrames) break;
            const std::size_t at = i % clipFrames;
            if (sound.periodic) out[i] = sound.samples[at % sound.samples.size()];
            else if (at < sound.samples.size()) out[i] = sound.samples[at];
        }
        return out;
    }

    static double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * static_cast<double>(s[i]);
        return std::sqrt(sum / static_cast<double>(to - from));
    }

    sw::Runtime runtime;
};

TEST_F(SoundBalanceTest, TheLowHealthBeepStandsOutOverTheMinigunsAndTheMusic) {
    const auto& sounds = sw::testing::componentAt<SoundManager>("SoundManager");
    const double seconds = 2.0;
    const std::vector<float> guns = heard("MiniGunFire", seconds, true);
    const std::vector<float> music = heard("GameMusic", seconds, true);
    const std::vector<float> beep = heard("WarningBeep", seconds, true);

    // Where the beep sounds: the parts of each second that carry its tone.
    std::vector<float> bed(guns.size()), mix(guns.size());
    double beepPower = 0.0, bedPower = 0.0, peak = 0.0;
    std::size_t beepFrames = 0;
    for (std::size_t i = 0; i < guns.size(); ++i) {
        bed[i] = guns[i] * sounds.soundValue + music[i] * sounds.musicValue;
        const float tone = beep[i] * sounds.musicValue;
        mix[i] = bed[i] + tone;
        peak = std::max(peak, static_cast<double>(std::fabs(mix[i])));
        if (std::fabs(tone) > 1e-4f || (i > 0 && std::fabs(beep[i - 1]) > 1e-4f)) {
            beepPower += static_cast<double>(tone) * static_cast<double>(tone);
            bedPower += static_cast<double>(bed[i]) * static_cast<double>(bed[i]);
            ++beepFrames;
        }
    }
    ASSERT_GT(beepFrames, static_cast<std::size_t>(rate / 10)) << "the beep sounds for a tenth of a second or more";
    const double beepRms = std::sqrt(beepPower / static_cast<double>(beepFrames));
    const double bedRms = std::sqrt(bedPower / static_cast<double>(beepFrames));
    const double overDb = 20.0 * std::log10(beepRms / bedRms);
    std::printf("beep %.3f rms, guns and music %.3f rms under it (beep %+.1f dB), mix peak %.3f, guns alone %.3f rms\n",
                beepRms, bedRms, overDb, peak, rms(guns, 0, guns.size()) * static_cast<double>(sounds.soundValue));
    EXPECT_GE(overDb, 3.0) << "the beep is at least 3 dB over the guns and the music";
    EXPECT_LE(peak, 1.0) << "the loudest moment of the three does not clip";
}

// Every clip of both modes, rendered alone at full volume: it sounds (a clip that only times has
// no description and is left out) and it does not clip. The table it prints is the clips' levels.
TEST_F(SoundBalanceTest, EveryClipOfBothModesSoundsAndNoneClipsAlone) {
    for (const char* sceneName : {"GamePlay", "MainMenuFlying", "GamePlayFlyingCF"}) {
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf(sceneName))) << sceneName;
        runtime.scenes().activeScene().assets().forEach(
            sw::AudioClip::assetKind, [&](const std::shared_ptr<sw::Asset>& asset) {
                const auto clip = std::dynamic_pointer_cast<sw::AudioClip>(asset);
                if (!clip || !clip->sound) return;
                const sw::SynthesizedSound sound = sw::Synthesizer::render(*clip->sound, clip->length);
                double peak = 0.0;
                for (float v : sound.samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
                const double level = sound.samples.empty() ? 0.0 : rms(sound.samples, 0, sound.samples.size());
                std::printf("%-18s %-16s peak %.2f rms %.3f\n", sceneName, clip->name().c_str(), peak, level);
                EXPECT_GE(peak, 0.1) << sceneName << " " << clip->name() << " is heard";
                EXPECT_LE(peak, 1.0) << sceneName << " " << clip->name() << " does not clip alone";
            });
    }
}

} // namespace
} // namespace steelwing
