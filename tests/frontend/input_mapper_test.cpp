// The window's devices mapped onto the game: events as SDL delivers them, fed to the mapper
// against the real robot scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frontend/input/input_mapper.h"
#include "state/game_constants.h"

namespace sw::frontend {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputMapperTest : public ::testing::Test {
protected:
    InputMapperTest() {
        Log::setEcho(false);
        steelwing::GameConstants::resetForTests();
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    ~InputMapperTest() override { steelwing::GameConstants::resetForTests(); }

    // A robot level with its controls up (they come 12 s in).
    void startRobotLevel() {
        steelwing::GameConstants::PlayLevel = true;
        steelwing::GameConstants::currentLevel = 0;
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
        runSeconds(12.5);
    }
    void runSeconds(double seconds) {
        const double end = runtime.realClock() + seconds;
        while (runtime.realClock() < end - 1e-9) {
            mapper.beginFrame();
            runtime.runFrame();
        }
    }
    Vec3 robotAt() const { return GameObject::find("Robot")->transform().position(); }

    Runtime runtime;
    InputMapper mapper{runtime};
};

TEST_F(InputMapperTest, HeldMovementKeysWalkTheRobotAndStopWhenReleased) {
    startRobotLevel();
    const Vec3 before = robotAt();
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_w));
    for (int i = 0; i < 20; ++i) mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_w, true)); // the display's repeats
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(runtime.input().axis("Vertical"), 1.0f);
    const Vec3 walked = robotAt();
    EXPECT_GT(std::hypot(walked.x - before.x, walked.z - before.z), 1.0f);
    mapper.handle(keyEvent(SDL_KEYUP, SDLK_w));
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(runtime.input().axis("Vertical"), 0.0f);
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(runtime.input().axis("Horizontal"), -1.0f);
}

TEST_F(InputMapperTest, EscIsTheBackKeyForOneFrame) {
    startRobotLevel();
    mapper.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    runtime.runFrame();
    EXPECT_TRUE(runtime.input().backKeyDown());
    runtime.runFrame();
    EXPECT_FALSE(runtime.input().backKeyDown());
}

TEST_F(InputMapperTest, AVirtualGamepadsLeftStickWalksTheRobot) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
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
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed forward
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
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
}

} // namespace
} // namespace sw::frontend
