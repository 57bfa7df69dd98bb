// The flying menu's 3D views: the main menu draws from its backdrop's camera, the garage from its
// own (scripts/dress_flying.py), and every vehicle on show stands in the middle of the picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "tests/flying/flying_menu_fixture.h"

namespace steelwing::testing {
namespace {

class GarageShowroomTest : public FlyingMenuTest {
protected:
    static std::string mainCamera() {
        const sw::Camera* camera = sw::Camera::main();
        return camera ? camera->gameObject().path() : "(none)";
    }
};

TEST_F(GarageShowroomTest, TheMenuAndTheGarageAreDrawnFromTheirOwnCamerasWithTheVehicleInTheMiddle) {
    loadMenu();
    runtime.runFrame();
    EXPECT_EQ(mainCamera(), "MenuBackdrop/Camera") << "the main menu shows the coast";

    click("Canvas/MainMenu/GarageButton");
    runtime.runFrame();
    ASSERT_EQ(mainCamera(), "Garage/Camera") << "the garage is drawn from the garage's camera";
    const sw::Camera& camera = *sw::Camera::main();
    const float width = static_cast<float>(sw::Camera::screenWidth());
    const float height = static_cast<float>(sw::Camera::screenHeight());
    for (int number = 0; number <= 6; ++number) {
        SCOPED_TRACE("vehicle " + std::to_string(number));
        const std::string vehicle = "Garage/Vehicles/Vehicle" + std::to_string(number);
        ASSERT_TRUE(active(vehicle));
        const sw::Vec3 onScreen = camera.worldToScreenPoint(find(vehicle)->transform().position());
        EXPECT_GT(onScreen.z, 2.0f) << "in front of the camera";
        EXPECT_NEAR(onScreen.x, width / 2, width / 6) << "in the middle third across";
        EXPECT_NEAR(onScreen.y, height / 2, height / 6) << "and up";
        if (number < 6) {
            click("Canvas/VehicleSelection/RightArrow");
            for (int frame = 0; frame < 12; ++frame) runtime.runFrame(); // the model changes 0.1 s later
        }
    }
}

} // namespace
} // namespace steelwing::testing
