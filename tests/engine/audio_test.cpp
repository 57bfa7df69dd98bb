/*
 * Drives audio sources through whole runtime frames and checks when clips start, advance, wrap and
 * end. Most tests build a source through the fixture's helper, call play() or playOneShot(), step
 * a counted number of frames and then read the source's state. Because a frame is a fixed slice of
 * real time, clip lengths turn into exact frame counts, and checks sit on both sides of the frame
 * where a sound ends. Other tests cover volume clamping, values loaded from scene text, and what
 * enabling and disabling do to playback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/time.h"

namespace sw {
namespace {

// The runtime's frame is 1/60 s of real time.
class AudioTest : public ::testing::Test {
protected:
    // The fixture's Runtime is already built when this runs, so clearing the log here also drops
    // anything logged during its construction. Later Log::contains checks then see only what the
    // test itself caused.
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame();
    }
    // The clip is assigned after addComponent, when the source has already been enabled without
    // one. The tests rely on it coming back silent, since they expect playCount() to be 1 after
    // their own first play().
    AudioSource* source(float length, bool loop = false) {
        auto* s = GameObject::create("Speaker")->addComponent<AudioSource>();
        s->clip = std::make_shared<AudioClip>("engine", length);
        s->loop = loop;
        return s;
    }
    Runtime runtime;
};

// How many frames after play() a non-looping clip is still playing, by time scale and pitch.
struct EndCase {
    float timeScale;
    float pitch;
    float length;
    int framesPlaying; // playing after this many frames, stopped after one more
};

// At 60 frames a second, 0.5 s is 30 frames, so the clip still plays after 29 and has ended after
// one more. Pitch 2 or -2 halves that to 15 frames, while 0.25 s at pitch 0.5 stretches back to
// 30. Time scale changes none of these.
TEST_F(AudioTest, ANonLoopingClipEndsAfterItsLengthInRealTime) {
    const EndCase cases[] = {
        {1.0f, 1.0f, 0.5f, 29},
        {0.0f, 1.0f, 0.5f, 29}, // the game is frozen, the sound is not
        {3.0f, 1.0f, 0.5f, 29},
        {1.0f, 2.0f, 0.5f, 14},
        {1.0f, -2.0f, 0.5f, 14}, // |pitch|
        {1.0f, 0.5f, 0.25f, 29},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", pitch " + std::to_string(c.pitch));
        Time::setTimeScale(c.timeScale);
        // A new source per case keeps playCount() at 1 and the pitch independent of earlier cases.
        AudioSource* s = source(c.length);
        s->pitch = c.pitch;
        s->play();
        EXPECT_TRUE(s->isPlaying());
        frames(c.framesPlaying);
        EXPECT_TRUE(s->isPlaying());
        frames(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0f);
        EXPECT_EQ(s->playCount(), 1);
    }
}

// Starts its object's source from its frame step, which runs before the source's.
class AudioStarter : public Component {
public:
    bool go = false;
    void onFrame() override {
        if (go) getComponent<AudioSource>()->play();
        // Without this reset the clip would restart every frame and never reach its end.
        go = false;
    }
    SW_COMPONENT(AudioStarter)
};

TEST_F(AudioTest, ASoundStartedDuringAFrameCountsFromTheNextFrame) {
    GameObject* o = GameObject::create("Speaker");
    // The starter is added before the source so that its frame step runs first; play() then
    // happens in the same frame in which the source is stepped afterwards.
    auto* starter = o->addComponent<AudioStarter>();
    auto* s = o->addComponent<AudioSource>();
    s->clip = std::make_shared<AudioClip>("engine", 0.5f);
    starter->go = true;
    frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    frames(29);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ALoopingClipKeepsPlayingAndWraps) {
    AudioSource* s = source(0.1f, true);
    s->play();
    // 100 frames are about 1.67 s, more than sixteen passes of the 0.1 s clip, so the position
    // must have wrapped many times.
    frames(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->time(), 0.0f);
    EXPECT_LT(s->time(), 0.1f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseCarriesOn) {
    AudioSource* s = source(0.5f);
    s->play();
    frames(10);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    const float held = s->time();
    frames(100);
    EXPECT_EQ(s->time(), held);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    frames(19); // 29 frames played in all
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayRestartsFromTheStart) {
    AudioSource* s = source(0.5f);
    s->play();
    frames(20);
    s->play();
    EXPECT_EQ(s->time(), 0.0f);
    // 20 and 29 frames make 49, well past the clip's 30, so it can only still be playing if the
    // second play() went back to the start.
    frames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->playCount(), 2);
}

TEST_F(AudioTest, OneShotsOverlapAndLeaveTheClipAlone) {
    AudioSource* s = source(1.0f);
    s->setVolume(0.8f);
    s->play();
    auto shot = std::make_shared<AudioClip>("bang", 0.1f);
    s->playOneShot(shot, 0.5f);
    s->playOneShot(shot, 0.25f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip->name(), "engine");
    EXPECT_EQ(s->playCount(), 1);
    EXPECT_EQ(s->oneShotCount(), 2);
    EXPECT_EQ(s->oneShotsPlaying(), 2u);
    EXPECT_EQ(s->lastOneShot().clip, "bang");
    // The one-shot's own scale times the source's volume: 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(s->lastOneShot().volume, 0.2f);
    frames(6); // 0.1 s
    EXPECT_EQ(s->oneShotsPlaying(), 0u);
    EXPECT_TRUE(s->isPlaying());

    // Without a clip playing, a one-shot still plays and isPlaying stays false.
    s->stop();
    s->playOneShot(shot);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 1u);
    EXPECT_FLOAT_EQ(s->lastOneShot().volume, 0.8f);
    // stop() ends one-shots too, not just the source's main clip.
    s->stop();
    EXPECT_EQ(s->oneShotsPlaying(), 0u);

    // A null clip is logged and not counted, so the total stays at the three real one-shots.
    s->playOneShot(nullptr);
    EXPECT_TRUE(Log::contains("was given no clip"));
    EXPECT_EQ(s->oneShotCount(), 3);
}

TEST_F(AudioTest, VolumesClampToZeroToOne) {
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {7.0f, 1.0f}};
    AudioSource* s = source(1.0f);
    EXPECT_EQ(Audio::volume(), 1.0f); // each run starts at full volume
    for (auto [in, out] : cases) {
        s->setVolume(in);
        EXPECT_EQ(s->volume(), out) << in;
        Audio::setVolume(in);
        EXPECT_EQ(Audio::volume(), out) << in;
    }
    s->setVolume(0.5f);
    Audio::setVolume(0.5f);
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.25f);
    s->mute = true;
    EXPECT_EQ(s->effectiveVolume(), 0.0f);
}

TEST_F(AudioTest, SceneValuesGoThroughTheClamp) {
    std::vector<std::string> errors;
    // The volume of 3 is out of range on purpose: reading back 1 shows that loading applies the
    // same clamp as setVolume().
    auto scene = SceneLoader::loadText("T", 0, R"({
        "assets": {"audio": [{"name": "boom", "length": 0.2}]},
        "objects": [{"name": "Speaker", "components": [
            {"type": "AudioSource", "clip": "boom", "volume": 3, "loop": true, "playOnAwake": false}]}]
    })", "audio.scene.json", nullptr, errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
    auto* s = scene->root(0)->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->clip->name(), "boom");
    EXPECT_TRUE(s->loop);
    EXPECT_FALSE(s->playOnAwake);
}

TEST_F(AudioTest, PlayOnAwakePlaysTheFirstTimeItIsEnabled) {
    GameObject* o = GameObject::create("Speaker");
    // Deactivating the object first delays the source's first enable until the clip and loop flag
    // are set; playOnAwake is left at its default.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->clip = std::make_shared<AudioClip>("hum", 0.5f);
    s->loop = true;
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->playCount(), 1);
    // Disabling stops the sound, and enabling again does not bring it back, because play-on-awake
    // is spent on the first enable.
    s->setEnabled(false);
    s->setEnabled(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->playCount(), 1);
}

TEST_F(AudioTest, DisablingOrDeactivatingStops) {
    AudioSource* s = source(1.0f, true);
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play(); // a disabled source plays nothing
    EXPECT_FALSE(s->isPlaying());
    // The play() made while disabled is not counted either.
    EXPECT_EQ(s->playCount(), 1);
    s->setEnabled(true);
    s->play();
    // This goes through the object rather than the component; playback must stop the same way and
    // the position return to 0.
    s->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

} // namespace
} // namespace sw
