// The window's devices mapped onto the game: events as SDL delivers them, fed to the mapper
// against the real robot scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "frontend/input/input_mapper.h"
#include "frontend/input/input_recorder.h"
#include "tests/frontend/sdl_events.h"
#include "state/game_constants.h"

namespace sw::frontend {
namespace {

using namespace testing;

// Counts what the mapper reports doing, as a recording would write it.
struct CountingRecorder final : InputRecorder {
    int clicks = 0, presses = 0, releases = 0, sliders = 0;
    void click(const std::string&) override { ++clicks; }
    void press(const std::string&) override { ++presses; }
    void release(const std::string&) override { ++releases; }
    void slider(const std::string&, float) override { ++sliders; }
    // The remaining reports go uncounted because no test here asserts on them.
    void axis(const std::string&, float) override {}
    void call(const std::string&, const std::string&, const std::string&, const Value&) override {}
    void back() override {}
    void quit() override {}
};

class InputMapperTest : public ::testing::Test {
protected:
    // Uses EXPECT because gtest's fatal assertions cannot stand in a constructor. GameConstants is
    // static and outlives the fixture, so it is reset here and again in the destructor, keeping
    // one test's level out of the next.
    InputMapperTest() {
        Log::setEcho(false);
        steelwing::GameConstants::resetForTests();
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
        // The layout's own screen, in a window of the same size.
        runtime.setScreenSize(1280, 720);
        // Both sizes are equal, so the pixel positions in the tests' events are screen positions
        // without scaling.
        mapper.setScreen(1280, 720, 1280, 720);
        mapper.setRecorder(&recorder);
    }
    ~InputMapperTest() override { steelwing::GameConstants::resetForTests(); }

    // A robot level with its controls up (they come 12 s in).
    void startRobotLevel() {
        // Set before the load: startMainMenu loads the same scene with these left at their reset
        // values and gets the menu instead.
        steelwing::GameConstants::PlayLevel = true;
        steelwing::GameConstants::currentLevel = 0;
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
        runSeconds(12.5);
    }
    // Steps whole frames, with beginFrame ahead of each as the mapper expects. The 1e-9 slack
    // keeps rounding in the summed clock from adding one more frame when it lands a hair short of
    // the end.
    void runSeconds(double seconds) {
        const double end = runtime.realClock() + seconds;
        while (runtime.realClock() < end - 1e-9) {
            mapper.beginFrame();
            runtime.runFrame();
        }
    }
    Vec3 robotAt() const { return GameObject::find("Robot")->transform().position(); }

    void startMainMenu() {
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
        runSeconds(0.5);
    }
    // Press and release arrive with no frame between them; the 0.1 s afterwards lets the click's
    // effects reach the scene before a test looks.
    void clickAt(int x, int y) {
        mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y));
        runSeconds(0.1);
    }
    // False for an object that find does not return as well as for an inactive one, so a mistyped
    // path would satisfy an EXPECT_FALSE.
    bool active(const char* path) const {
        GameObject* o = GameObject::find(path);
        return o && o->activeInHierarchy();
    }

    // Declared before the mapper, whose initialiser takes it; members are destroyed in reverse, so
    // the runtime also outlives the mapper.
    Runtime runtime;
    InputMapper mapper{runtime};
    CountingRecorder recorder;
};

TEST_F(InputMapperTest, AClickInsideAButtonsRectRunsItsBindingsAndOneOutsideDoesNot) {
    startMainMenu();
    clickAt(1000, 150); // the menu's backdrop: nothing to tap
    EXPECT_FALSE(active("MainMenu/SettingsDialog"));
    EXPECT_EQ(recorder.clicks, 0);
    clickAt(540, 510); // the settings button
    EXPECT_TRUE(active("MainMenu/SettingsDialog"));
    EXPECT_EQ(recorder.clicks, 1);
}

TEST_F(InputMapperTest, APressShowsInTheButtonsTintUntilTheFingerLifts) {
    startMainMenu();
    Button* settings = nullptr;
    if (GameObject* o = GameObject::find("MainMenu/SettingsButton")) settings = o->getComponent<Button>();
    ASSERT_NE(settings, nullptr);
    // No frame runs in this test after the menu is up: the state has to change within handle
    // itself.
    mapper.handle(mouseMotion(540, 510, 1, 1));
    EXPECT_EQ(settings->state, ButtonState::highlighted);
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 510));
    EXPECT_EQ(settings->state, ButtonState::pressed);
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 540, 510));
    EXPECT_NE(settings->state, ButtonState::pressed);
}

TEST_F(InputMapperTest, DraggingTheMusicSliderChangesTheSavedVolume) {
    startMainMenu();
    clickAt(540, 510);
    ASSERT_TRUE(active("MainMenu/SettingsDialog"));
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 265, 280));
    mapper.handle(mouseMotion(360, 280, 95, 0));
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 360, 280));
    runSeconds(0.1);
    // The -1 default lies far outside the tolerance, so a volume that was never saved fails too.
    EXPECT_NEAR(runtime.saves().getFloat("musicValue", -1.0f), 0.5f, 0.01f);
    EXPECT_GE(recorder.sliders, 2);
}

TEST_F(InputMapperTest, AHeldFireKeyPressesOnceWhateverTheRepeats) {
    startRobotLevel();
    // The objective dialog's OK is its Enter; the fire button is Space.
    ASSERT_TRUE(active("HUD/ObjectiveDialog"));
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    mapper.handle(keyEvent(SDL_KEYUP, SDLK_RETURN));
    runSeconds(0.5);
    ASSERT_FALSE(active("HUD/ObjectiveDialog"));
    // Presses are compared with this count, so any made while dismissing the dialog do not matter.
    // Releases are checked as a total, which means the Enter key must not have added one.
    const int pressesBefore = recorder.presses;
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    for (int i = 0; i < 10; ++i) mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE, true));
    runSeconds(0.5);
    mapper.handle(keyEvent(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(recorder.presses - pressesBefore, 1);
    EXPECT_EQ(recorder.releases, 1);
}

TEST_F(InputMapperTest, HeldMovementKeysWalkTheRobotAndStopWhenReleased) {
    startRobotLevel();
    const Vec3 before = robotAt();
    // The objective dialog is still up here; the movement keys work without dismissing it.
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_w));
    for (int i = 0; i < 20; ++i) mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_w, true)); // the display's repeats
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(runtime.input().axis("Vertical"), 1.0f);
    const Vec3 walked = robotAt();
    // Measured over x and z only, so a change in height does not pass for walking.
    EXPECT_GT(std::hypot(walked.x - before.x, walked.z - before.z), 1.0f);
    mapper.handle(keyEvent(SDL_KEYUP, SDLK_w));
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(runtime.input().axis("Vertical"), 0.0f);
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(runtime.input().axis("Horizontal"), -1.0f);
}

TEST_F(InputMapperTest, DraggingTheHudsStickWalksTheRobotAndLiftingStopsIt) {
    startRobotLevel();
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_RETURN)); // the objective dialog's OK
    mapper.handle(keyEvent(SDL_KEYUP, SDLK_RETURN));
    runSeconds(0.5);
    const Vec3 before = robotAt();
    // The stick's pad is 220 px square in the bottom-left corner: drag up from its centre.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 150, 570));
    // Half of the 220 px pad is 110 px, so 100 px up gives 100 / 110 = 0.909, the 0.91 expected
    // below. Screen y grows downward, so the smaller y is forward.
    mapper.handle(mouseMotion(150, 470, 0, -100));
    runSeconds(1.0);
    EXPECT_NEAR(runtime.input().axis("Vertical"), 0.91f, 0.02f);
    const Vec3 walked = robotAt();
    EXPECT_GT(std::hypot(walked.x - before.x, walked.z - before.z), 1.0f);
    // Lifts where the drag ended, not back at the centre, so the zero must come from the release
    // and not from the position.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 150, 470));
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(runtime.input().axis("Vertical"), 0.0f);
}

TEST_F(InputMapperTest, EscIsTheBackKeyForOneFrame) {
    startRobotLevel();
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    // Frames are run one by one, without the mapper's beginFrame, so the flag must clear as the
    // runtime moves on to its next frame.
    runtime.runFrame();
    EXPECT_TRUE(runtime.input().backKeyDown());
    runtime.runFrame();
    EXPECT_FALSE(runtime.input().backKeyDown());
}

TEST_F(InputMapperTest, AVirtualGamepadsLeftStickWalksTheRobot) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The controller type with the full axis and button counts lets the SDL_CONTROLLER_ values
    // serve as the virtual device's own indices.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    startRobotLevel();
    const Vec3 before = robotAt();
    // Triggers rest at the bottom of their range.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    // SDL's stick y is negative when pushed away, while the game's Vertical is positive forward,
    // so the mapper has to flip the sign.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed forward
    // runSeconds does not poll SDL, so this loop does it by hand. Setting a virtual axis only
    // stores the value; the joystick update picks it up and queues events, which the poll passes
    // to the mapper before the frame that should use them.
    for (int frame = 0; frame < 60; ++frame) {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) mapper.handle(e);
        mapper.beginFrame();
        runtime.runFrame();
    }
    EXPECT_FLOAT_EQ(runtime.input().axis("Vertical"), 1.0f);
    const Vec3 walked = robotAt();
    EXPECT_GT(std::hypot(walked.x - before.x, walked.z - before.z), 1.0f);
    // The handle is closed before its device is detached, so later tests do not find the virtual
    // pad still attached.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
}

} // namespace
} // namespace sw::frontend
