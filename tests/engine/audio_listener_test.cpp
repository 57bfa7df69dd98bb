#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace sw {
namespace {

// Keeps what it is shown at the end of each frame.
class RecordingListener final : public AudioListener {
public:
    std::vector<AudioSnapshot> frames;
    bool detachedSeen = false;
    void frameEnded(const AudioSnapshot& snapshot) override { frames.push_back(snapshot); }
    void detached() override { detachedSeen = true; }
    const std::vector<SoundingClip>& last() const { return frames.back().sounds; }
};

class AudioListenerTest : public ::testing::Test {
protected:
    AudioListenerTest() {
        Log::setEcho(false);
        runtime.audio().setListener(&listener);
    }
    ~AudioListenerTest() override { runtime.audio().setListener(nullptr); }
    AudioSource* source(const char* name, float length, bool loop) {
        auto* s = GameObject::create(name)->addComponent<AudioSource>();
        s->clip = std::make_shared<AudioClip>(name, length);
        s->loop = loop;
        return s;
    }
    RecordingListener listener;
    Runtime runtime;
};

TEST_F(AudioListenerTest, EachFrameEndsShowingWhatSoundsWithItsVolumeAndPitch) {
    AudioSource* music = source("music", 8.0f, true);
    AudioSource* gun = source("gun", 0.1f, false);
    music->setVolume(0.5f);
    music->pitch = -1.5f;
    music->play();
    gun->play();
    gun->playOneShot(gun->clip, 0.2f);
    Audio::setVolume(0.5f);
    runtime.runFrame();
    ASSERT_EQ(listener.frames.size(), 1u);
    ASSERT_EQ(listener.last().size(), 3u);
    const SoundingClip& m = listener.last()[0];
    EXPECT_EQ(m.clip, music->clip);
    EXPECT_FLOAT_EQ(m.volume, 0.25f); // the source's volume times the global one
    EXPECT_FLOAT_EQ(m.pitch, -1.5f);
    EXPECT_TRUE(m.loop);
    EXPECT_FLOAT_EQ(listener.last()[2].volume, 0.2f * 0.5f); // the gun at 1, the one-shot at 0.2
    const uint64_t musicSerial = m.serial;

    // Paused and muted sources still sound, held or at no volume; a restart is a new sound.
    music->pause();
    gun->mute = true;
    runtime.runFrame();
    EXPECT_TRUE(listener.last()[0].paused);
    EXPECT_EQ(listener.last()[1].volume, 0.0f);
    music->unPause();
    music->play();
    runtime.runFrame();
    EXPECT_NE(listener.last()[0].serial, musicSerial);

    // The gun's 0.1 s ran out; a stopped or disabled source sounds nothing.
    for (int i = 0; i < 6; ++i) runtime.runFrame();
    ASSERT_EQ(listener.last().size(), 1u);
    music->gameObject().setActive(false);
    runtime.runFrame();
    EXPECT_TRUE(listener.last().empty());
}

TEST(AudioListener, ARunThatEndsTellsItsListener) {
    RecordingListener listener;
    {
        Runtime runtime;
        runtime.audio().setListener(&listener);
    }
    EXPECT_TRUE(listener.detachedSeen);
}

} // namespace
} // namespace sw
