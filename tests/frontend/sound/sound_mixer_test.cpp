/*
 * Plays a looping tone through the sound mixer and judges the result by the samples SDL's disk
 * driver writes to a file. Each change to a source is followed by a game frame before the output
 * is read. DiskSound has to be built before the mixer, because it sets the environment variables
 * that choose the driver and its file. One test names a driver that doesn't exist instead, and
 * counts log lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_description.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frontend/sound/sound_mixer.h"
#include "tests/frontend/sound/disk_sound.h"

namespace sw::frontend {
namespace {

using testing::DiskSound;

// Half a second at 220 Hz is 110 whole cycles, so the loop joins without a jump. Equal start and
// end frequencies keep the tone steady.
std::shared_ptr<AudioClip> hum() {
    auto description = std::make_shared<SoundDescription>();
    SoundLayer tone;
    tone.wave = Wave::sine;
    tone.frequency = tone.frequencyTo = 220.0f;
    description->layers.push_back(tone);
    auto clip = std::make_shared<AudioClip>("hum", 0.5f);
    clip->sound = description;
    return clip;
}

AudioSource* speaker(std::shared_ptr<AudioClip> clip) {
    auto* source = GameObject::create("Speaker")->addComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = true;
    return source;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int linesSaying(const char* text) {
    int n = 0;
    for (const LogLine& line : Log::lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

class SoundMixerTest : public ::testing::Test {
protected:
    // The log is shared by the tests in a process, so it is emptied for linesSaying() to count
    // this test's lines alone.
    SoundMixerTest() {
        Log::setEcho(false);
        Log::clear();
    }
};

TEST_F(SoundMixerTest, APlayingLoopSoundsAndIsSilentOnceStopped) {
    DiskSound disk;
    Runtime runtime;
    SoundMixer mixer;
    ASSERT_TRUE(mixer.hasDevice());
    EXPECT_EQ(mixer.driver(), "disk");
    mixer.attach(runtime);

    AudioSource* source = speaker(hum());
    source->play();
    runtime.runFrame();
    EXPECT_TRUE(DiskSound::within([&] { return disk.soundsFrom(0); }));

    source->stop();
    runtime.runFrame();
    // What was in flight when the stop came may still sound; what the mixer mixes after it is silence.
    EXPECT_TRUE(disk.silentFromNow());
}

TEST_F(SoundMixerTest, AMutedOrPausedSourceIsSilentAndGoesOnWhenHeardAgain) {
    DiskSound disk;
    Runtime runtime;
    SoundMixer mixer;
    mixer.attach(runtime);
    AudioSource* source = speaker(hum());
    source->play();
    // The unary plus turns both lambdas into plain function pointers of one type, which the braced
    // list needs.
    for (auto hush : {+[](AudioSource& s) { s.mute = true; }, +[](AudioSource& s) { s.pause(); }}) {
        hush(*source);
        runtime.runFrame();
        EXPECT_TRUE(disk.silentFromNow());

        // Both are undone whichever was set, so the second round starts from a source that is
        // heard.
        source->mute = false;
        source->unPause();
        runtime.runFrame();
        const auto heardAt = disk.size();
        EXPECT_TRUE(DiskSound::within([&] { return disk.soundsFrom(heardAt); }));
    }
}

TEST_F(SoundMixerTest, WithADriverThatCannotOpenItSaysSoOnceAndTheGameGoesOn) {
    // This stays set for the process; a later test's DiskSound overwrites it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Runtime runtime;
    SoundMixer mixer;
    EXPECT_FALSE(mixer.hasDevice());
    mixer.attach(runtime);
    AudioSource* source = speaker(hum());
    source->play();
    // Thirty frames give a message repeated each frame the chance to show up as a count above one.
    for (int i = 0; i < 30; ++i) runtime.runFrame();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(linesSaying("the game goes on without sound"), 1);
    EXPECT_EQ(linesSaying("sound:"), 1);
}

TEST_F(SoundMixerTest, TheRunEndingBeforeTheMixerLeavesNothingDangling) {
    DiskSound disk;
    SoundMixer mixer;
    {
        Runtime runtime;
        mixer.attach(runtime);
        speaker(hum())->play();
        runtime.runFrame();
    }
    mixer.detach(); // the run has gone: nothing to detach from
    Runtime next;
    mixer.attach(next);
    // This run has no speaker, so any sound now would be the first run's loop carried over.
    next.runFrame();
    EXPECT_TRUE(disk.silentFromNow());
}

} // namespace
} // namespace sw::frontend
