// The start-up splash, the fading loading layer and the loading bar: the splash's timing and the
// scene it leads to (from its own scene file), a bad scene name, the fade's steps, and the bar's
// steps, its stop at full and its emptying when hidden.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/ui/image.h"
#include "menus/loading_filler_handler.h"
#include "menus/loading_handler.h"
#include "menus/splash_video.h"
#include "tests/menus/screen_fixture.h"

namespace steelwing::testing {
namespace {

// Runs the splash, the fading layer and the loading bar frame by frame and checks on the game
// clock when their steps come. The helpers build objects inactive, fill in the fields and activate
// them last, because the components come up on activation. Times are counted from markStart(), so
// it has to be called before anything is timed. A restart makes a new run at another frame length;
// objects built earlier are gone with the old run and must be built again.
const std::filesystem::path scenesDir = STEELWING_SCENES_DIR;

class SplashTest : public ScreenTest {
protected:
    // A splash built by hand; its overlay is a root kept across loads, so a test can see it came up.
    SplashVideo* splash(const std::string& sceneToLoad) {
        overlay = held("DummyLoading");
        sw::GameObject::surviveSceneLoads(overlay);
        sw::GameObject* root = held("Splash");
        auto* video = root->addComponent<SplashVideo>();
        video->sceneToLoad = sceneToLoad;
        video->dummyloading = overlay;
        // Comes last, so that the splash starts with its scene name and overlay in place.
        root->setActive(true);
        return video;
    }
    // A one-object scene "Next" in the build.
    void buildWithNextScene() {
        // One file per process: the tests of this file run in parallel and share the directory.
        const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                           ("splash_next_" + std::to_string(::getpid()) + ".scene.json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the build refers to it.
        std::ofstream(file) << R"({"objects": [{"name": "Menu"}]})";
        // "Next" becomes the one scene of the build, which is what makes the name "Nowhere"
        // unknown in a later test.
        runtime->scenes().setBuild({{"Next", file}});
    }
    std::string sceneName() { return runtime->scenes().activeScene().name(); }
    // Runs until the active scene is no longer `name`; the time that took.
    double runWhileScene(const std::string& name, double limit = 5.0) {
        while (sceneName() == name && sinceStart() < limit) runtime->runFrame();
        // A result near the limit means the scene never changed, so callers also check which scene
        // is active.
        return sinceStart();
    }

    sw::GameObject* overlay = nullptr;
};

TEST_F(SplashTest, SplashSceneOpensGamePlayAfterOneAndAHalfSeconds) {
    ASSERT_TRUE(runtime->scenes().readBuild(scenesDir));
    ASSERT_TRUE(runtime->scenes().loadFile("Splash", scenesDir / "splash.scene.json"));
    markStart();
    // A handle, because this object is destroyed with the splash scene and is asked about
    // afterwards. The plain fade pointer is used only before the switch.
    sw::Handle<sw::GameObject> loading = sw::GameObject::find("SplashCanvas/DummyLoading");
    auto* fade = sw::GameObject::find("SplashCanvas/FadeLayer")->getComponent<sw::Image>();
    ASSERT_TRUE(loading.get());

    runUntil(1.0);
    EXPECT_EQ(sceneName(), "Splash");
    EXPECT_FALSE(loading->activeSelf()) << "the overlay waits for the splash to end";
    EXPECT_LE(fade->color.a, 0.0f) << "the black layer has faded off the splash";

    const double switched = runWhileScene("Splash");
    EXPECT_EQ(sceneName(), "GamePlay");
    // Things happen on whole frames, so the switch may come slightly off the exact time; two
    // frames are about 33 ms.
    EXPECT_NEAR(switched, SplashVideo::showTime, 2 * frame);
    EXPECT_FALSE(loading.get()) << "the splash went with its scene";
    EXPECT_NE(sw::GameObject::find("HUD"), nullptr);
}

TEST_F(SplashTest, OverlayComesUpAsTheNextSceneIsAskedFor) {
    buildWithNextScene();
    splash("Next");
    markStart();
    // Two frames before the end neither the overlay nor a load may have begun, which ties both to
    // the end of the show time.
    runUntil(double{SplashVideo::showTime} - 2 * frame);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(runtime->scenes().loadPending());

    // The name is taken once, before the run starts, so this waits for whatever scene was active
    // to be replaced.
    const double switched = runWhileScene(sceneName());
    EXPECT_EQ(sceneName(), "Next");
    EXPECT_NEAR(switched, SplashVideo::showTime, 2 * frame);
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_NE(sw::GameObject::find("Menu"), nullptr);
}

TEST_F(SplashTest, UnknownSceneKeepsTheSplashUpAndNamesTheSplash) {
    buildWithNextScene();
    sw::Handle<SplashVideo> video = splash("Nowhere");
    const std::string before = sceneName();
    markStart();
    // Well past the show time, so the splash has tried its scene by now and the checks below see
    // what a failed try leaves behind.
    runUntil(3.0);
    EXPECT_EQ(sceneName(), before);
    ASSERT_TRUE(video.get());
    // The overlay comes up even though no scene follows it.
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_TRUE(sw::Log::contains("SplashVideo on 'Splash': sceneToLoad 'Nowhere' names no scene of the build"));
}

// ---------------------------------------------------------------------------------------------
class LoadingLayerTest : public ScreenTest {
protected:
    LoadingHandler* fader(float alpha, float amount) {
        sw::GameObject* o = held("LoadingLayer");
        layer = o->addComponent<sw::Image>();
        // Three different colour parts, so that the test can tell a change of alpha from a change
        // of the whole colour.
        layer->color = {0.2f, 0.4f, 0.6f, alpha};
        auto* handler = o->addComponent<LoadingHandler>();
        handler->LoadingLayer = layer;
        handler->alphaDecreaseAmount = amount;
        o->setActive(true);
        return handler;
    }

    sw::Image* layer = nullptr;
};

TEST_F(LoadingLayerTest, FadesInStepsUntilNoLongerAboveZero) {
    struct Case {
        float alpha, amount;
        int steps;
        float finalAlpha;
        double lastStepAt; // seconds after start, -1 for none
    };
    // The first step comes at the start and the others 0.05 s apart: ten steps end at 9 * 0.05 =
    // 0.45 s. From 0.25 the alpha goes 0.15, 0.05, -0.05, and the third step falls at 0.1 s.
    const Case cases[] = {
        {1.0f, 0.1f, 10, 0.0f, 0.45},  // opaque: gone after 10 steps, about half a second
        {0.25f, 0.1f, 3, -0.05f, 0.1}, // the last step overshoots below 0
        {0.0f, 0.1f, 0, 0.0f, -1},     // already transparent: untouched
        {-0.2f, 0.1f, 0, -0.2f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << ", amount " << c.amount);
        // A new run for each case removes the layer of the case before, which would otherwise go
        // on fading beside the new one.
        restart(frame);
        fader(c.alpha, c.amount);
        markStart();
        int steps = 0;
        double lastStep = -1;
        float seen = layer->color.a;
        while (sinceStart() < 2.0) {
            runtime->runFrame();
            // An exact comparison is meant here: any change since the last frame counts as a step.
            // The loop runs the full 2 s, so a step after the fade's end would be counted too.
            if (layer->color.a != seen) {
                ++steps;
                lastStep = sinceStart();
                seen = layer->color.a;
            }
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(layer->color.a, c.finalAlpha, 1e-5f);
        EXPECT_LE(layer->color.a, 0.0f);
        if (c.lastStepAt >= 0) {
            // Waits end on whole frames and the delays add up over the steps, hence the wider
            // margin of four frames.
            EXPECT_NEAR(lastStep, c.lastStepAt, 4 * frame);
        }
        EXPECT_EQ(layer->color.r, 0.2f);
        EXPECT_EQ(layer->color.g, 0.4f);
        EXPECT_EQ(layer->color.b, 0.6f);
    }
}

TEST_F(LoadingLayerTest, AStepThatRemovesNothingIsReportedAndTheLayerStays) {
    // With steps of 0 the alpha would never come down from 1, so the handler has to report the
    // amount rather than fade.
    fader(1.0f, 0.0f);
    runFrames(60);
    EXPECT_EQ(layer->color.a, 1.0f);
    EXPECT_TRUE(sw::Log::contains("LoadingHandler on 'LoadingLayer': alphaDecreaseAmount"));
}

// ---------------------------------------------------------------------------------------------
class LoadingBarTest : public ScreenTest {
protected:
    // A bar shown full before its handler comes up.
    LoadingFillerHandler* loadingBar() {
        barObject = held("Bar");
        bar = barObject->addComponent<sw::Image>();
        // Starts full so that the emptying on activation can be seen; a bar already at 0 would
        // prove nothing.
        bar->setFillAmount(1.0f);
        auto* handler = barObject->addComponent<LoadingFillerHandler>();
        barObject->setActive(true);
        return handler;
    }
    struct Fill {
        int steps = 0;
        // Stays -1 when the bar never fills within the time limit.
        double fullAt = -1;
        float largestStep = 0;
    };
    // Runs until the bar is full (or 5 s) and then 1 s more.
    Fill watchFill() {
        Fill f;
        markStart();
        // Read after the handler has come up and emptied the bar, so the first step is measured
        // from 0.
        float seen = bar->fillAmount();
        // The extra second after the bar is full catches steps that go on when they should have
        // ended; the 5 s limit ends the run in any case.
        while (sinceStart() < 5.0 && (f.fullAt < 0 || sinceStart() < f.fullAt + 1.0)) {
            runtime->runFrame();
            if (bar->fillAmount() != seen) {
                ++f.steps;
                f.largestStep = std::max(f.largestStep, bar->fillAmount() - seen);
                seen = bar->fillAmount();
                if (seen >= 1.0f && f.fullAt < 0) f.fullAt = sinceStart();
            }
        }
        return f;
    }

    sw::GameObject* barObject = nullptr;
    sw::Image* bar = nullptr;
};

TEST_F(LoadingBarTest, EmptiesWhenShownThenFillsAStepAFrameAndStopsAtFull) {
    sw::Handle<LoadingFillerHandler> handler = loadingBar();
    // No frame has run yet, so the emptying belongs to the activation itself.
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "the bar empties as it comes up";

    const Fill f = watchFill();
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    // The test never sets this field: the handler found the image on its own object.
    EXPECT_EQ(handler->fillerImage.get(), bar);
    // A hundred steps of 0.01 in floats fall just short of 1, so the last step may be a 101st.
    EXPECT_GE(f.steps, 100);
    EXPECT_LE(f.steps, 101);
    EXPECT_LE(f.largestStep, LoadingFillerHandler::stepFill + 1e-5f) << "one step a frame at most";
    // At 60 frames a second a step falls on each frame, so a hundred steps take about 1.67 s.
    EXPECT_NEAR(f.fullAt, f.steps * frame, 2 * frame);

    // Lowered by hand to leave room for more steps; a filler still at work would raise the bar
    // from here.
    bar->setFillAmount(0.5f);
    runFrames(60);
    EXPECT_EQ(bar->fillAmount(), 0.5f) << "no step follows the one that filled the bar";
}

TEST_F(LoadingBarTest, StepsAreNeverCloserThanTheirWaitAtAnyFrameRate) {
    // Frames of about 4.2 ms and of 1 ms, short enough for the wait between steps, not the frame
    // length, to set the pace.
    for (double frameSeconds : {1.0 / 240.0, 0.001}) {
        SCOPED_TRACE(frameSeconds);
        restart(frameSeconds);
        loadingBar();
        const Fill f = watchFill();
        EXPECT_EQ(bar->fillAmount(), 1.0f);
        const double stepTime = LoadingFillerHandler::stepTime;
        EXPECT_GE(f.fullAt, 100 * stepTime - 1e-3);
        // A wait can run over by up to one frame, so the bound allows 101 steps that each do so,
        // and one frame more for the start.
        EXPECT_LE(f.fullAt, 101 * (stepTime + frameSeconds) + frameSeconds);
    }
}

TEST_F(LoadingBarTest, HiddenMidwayEmptiesAndStaysEmptyWhenShownAgain) {
    loadingBar();
    runFrames(30);
    // Thirty frames make about thirty steps of 0.01, or 0.3; asking for 0.2 leaves room for a late
    // start.
    EXPECT_GT(bar->fillAmount(), 0.2f);
    barObject->setActive(false);
    // Checked with no frame in between: hiding the bar empties it at once.
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    barObject->setActive(true);
    // Two seconds, longer than a complete fill takes at this frame rate, so a filler that had
    // started again would have shown.
    runFrames(120);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "the bar fills once per component life";
}

TEST_F(LoadingBarTest, NoImageIsReported) {
    sw::GameObject* o = held("Bar");
    o->addComponent<LoadingFillerHandler>();
    o->setActive(true);
    // The handler has no image to fill, yet it must get through these frames and name its object
    // in the log.
    runFrames(3);
    EXPECT_TRUE(sw::Log::contains("LoadingFillerHandler on 'Bar': no Image"));
}

} // namespace
} // namespace steelwing::testing
