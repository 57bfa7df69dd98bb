// The enemies' HUD markers on a 1280 x 720 screen: the copies made at start, the marker over an
// enemy in view, the edge marker pinned 10 px inside the screen otherwise, the switches, and the
// flying minimap's hider.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "flying/game_play_handler.h"
#include "kits/minimap/minimap.h"
#include "robot_hud/enemy_naviagtor_script.h"
#include "robot_hud/mini_map_handler.h"

namespace steelwing::testing {
namespace {

// The pixel values in the indicator tests follow from this size: 1270 and 710 are the far edges
// less 10, and 360 is mid-height.
sw::RuntimeOptions screen1280x720() {
    sw::RuntimeOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 720;
    return options;
}

// Builds a small scene in which the navigator follows one enemy: two marker templates under an
// inactive object, a parent for the copies, a camera at the origin and an enemy 20 units ahead of
// it. Tests move or remove the enemy, run frames, and read the result through the navigator's own
// fields.
class EnemyIndicatorTest : public ::testing::Test {
protected:
    EnemyIndicatorTest() {
        sw::Log::setEcho(false);
        // The log is shared between tests, and the missing-camera test counts lines, so each test
        // begins with an empty one.
        sw::Log::clear();
        sw::GameObject* hud = sw::GameObject::create("HUD");
        sw::GameObject* templates = sw::GameObject::create("Templates", &hud->transform());
        // Only the holder is switched off. The templates keep their own active flags, so they are
        // hidden through their parent, while copies placed under Markers are not.
        templates->setActive(false);
        onTemplate = sw::GameObject::create("OnScreen", &templates->transform())->addComponent<sw::Image>();
        offTemplate = sw::GameObject::create("OffScreen", &templates->transform())->addComponent<sw::Image>();
        markers = sw::GameObject::create("Markers", &hud->transform());

        sw::GameObject* cameraObject = sw::GameObject::create("Camera"); // at the origin, facing +z
        camera = cameraObject->addComponent<sw::Camera>();
        enemy = sw::GameObject::create("Enemy");
        enemy->transform().setPosition({0, 0, 20});

        sw::GameObject* tracker = sw::GameObject::create("Tracker");
        // The tracker stays inactive until all five references are set, so the component cannot
        // start with some of them missing.
        tracker->setActive(false);
        navigator = tracker->addComponent<enemyNaviagtorScript>();
        navigator->OnScreenSprite = onTemplate;
        navigator->OffScreenSprite = offTemplate;
        navigator->go = enemy;
        navigator->ParentLocation = &markers->transform();
        navigator->CC = camera;
        tracker->setActive(true);
    }

    // Before the first frame this gives the template, and afterwards the navigator's own copy,
    // because starting replaces the field. Tests therefore run a frame before they look at a
    // marker.
    sw::Image* onScreen() const { return navigator->OnScreenSprite.get(); }
    sw::Image* offScreen() const { return navigator->OffScreenSprite.get(); }
    static sw::Vec3 at(const sw::Image* marker) { return marker->transform().position(); }
    // Reads the object's active flag and not whether the image is enabled; the two are switched
    // separately, and the navigation test relies on the difference. A null marker counts as not
    // shown.
    static bool shown(const sw::Image* marker) { return marker && marker->gameObject().activeSelf(); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }

    // A point `depth` in front of the camera that projects to about `x`, mid-height.
    sw::Vec3 pointNearX(float x, float depth = 20.0f) const {
        // This undoes the perspective projection. Pixel x first becomes a position from -1 to 1: 0
        // gives -1, 640 gives 0 and 1280 gives 1. Multiplying by aspect and depth and dividing by
        // the focal factor gives the world x. It holds only while the camera sits at the origin
        // facing +z, where world and camera axes agree.
        const float focal = 1.0f / std::tan(camera->fieldOfView * sw::mathf::deg2rad * 0.5f);
        const float ndc = x / 1280.0f * 2.0f - 1.0f;
        return {ndc * camera->aspect() * depth / focal, 0, depth};
    }
    // One that projects to exactly `x`: searched float by float from the estimate, which rounding
    // may miss.
    sw::Vec3 pointProjectingToX(float x) const {
        // Screen x grows with world x, so a result that is too small moves the point up by one
        // representable float and one that is too large moves it down. After 256 steps without an
        // exact match the test is marked as failed, and the last point is returned so that the
        // caller can go on.
        sw::Vec3 p = pointNearX(x);
        for (int i = 0; i < 256; ++i) {
            const float got = camera->worldToScreenPoint(p).x;
            if (got == x) return p;
            p.x = std::nextafter(p.x, got < x ? 1e9f : -1e9f);
        }
        ADD_FAILURE() << "no point projects to x = " << x;
        return p;
    }

    // As a member it is constructed before the fixture's constructor body runs, so the objects
    // created there already have a runtime. The pointers below do not own what they point to.
    sw::Runtime runtime{screen1280x720()};
    sw::Image* onTemplate = nullptr;
    sw::Image* offTemplate = nullptr;
    sw::GameObject* markers = nullptr;
    sw::Camera* camera = nullptr;
    sw::GameObject* enemy = nullptr;
    enemyNaviagtorScript* navigator = nullptr;
};

TEST_F(EnemyIndicatorTest, StartingMakesItsOwnCopiesOfTheTwoMarkersUnderTheParent) {
    // The copies are made in the first frame, after which the navigator's fields no longer point
    // at the templates.
    runFrames(1);
    ASSERT_NE(onScreen(), nullptr);
    ASSERT_NE(offScreen(), nullptr);
    EXPECT_NE(onScreen(), onTemplate);
    EXPECT_NE(offScreen(), offTemplate);
    EXPECT_EQ(onScreen()->gameObject().parent(), markers);
    EXPECT_EQ(offScreen()->gameObject().parent(), markers);
    EXPECT_EQ(markers->childCount(), 2u);
    EXPECT_FALSE(onTemplate->gameObject().activeInHierarchy()) << "the templates stay put away";
}

TEST_F(EnemyIndicatorTest, AnEnemyInViewHasTheOnScreenMarkerOverIt) {
    enemy->transform().setPosition({3, 2, 20});
    runFrames(2);
    const sw::Vec3 projected = camera->worldToScreenPoint(enemy->transform().position());
    EXPECT_TRUE(shown(onScreen()));
    EXPECT_FALSE(shown(offScreen()));
    // The marker takes the projected pixel x and y, but its z is 0 and not the depth the
    // projection returns.
    EXPECT_EQ(at(onScreen()), (sw::Vec3{projected.x, projected.y, 0}));
}

TEST_F(EnemyIndicatorTest, TheMarkerIsDrawnOverTheEnemyWhateverTheCanvasScale) {
    // The HUD as the scene has it: a canvas, markers 44 units square; on a 1280x720 screen with a
    // canvas made for 640x360 a unit is two pixels.
    sw::GameObject& hud = *markers->parent();
    // A screen of 1280 x 720 over a reference of 640 x 360 gives a scale of 2, so the 44-unit
    // marker is 88 pixels wide. The rect transforms are added to the templates before the first
    // frame, so that the copies made in it have them too.
    hud.addComponent<sw::Canvas>()->referenceResolution = {640.0f, 360.0f};
    for (sw::Image* t : {onTemplate, offTemplate}) t->gameObject().addComponent<sw::RectTransform>()->size = {44.0f, 44.0f};
    enemy->transform().setPosition({3, 2, 20});
    runFrames(2);
    const sw::Vec3 projected = camera->worldToScreenPoint(enemy->transform().position());
    const sw::ScreenRect rect = sw::layoutRect(onScreen()->gameObject(), {1280.0f, 720.0f}).value();
    EXPECT_FLOAT_EQ(rect.width, 88.0f);
    EXPECT_NEAR(rect.x + rect.width * 0.5f, projected.x, 0.01f);
    // The projection measures y from the bottom and the layout from the top, hence 720 - y. The
    // enemy is above the centre, so a missing flip would show.
    EXPECT_NEAR(rect.y + rect.height * 0.5f, 720.0f - projected.y, 0.01f) << "screen rows run down";
}

TEST_F(EnemyIndicatorTest, AnEnemyOutOfViewOrBehindUsesTheEdgeMarker) {
    struct Case {
        const char* where;
        sw::Vec3 position;
    };
    for (const Case& c : {Case{"far to the right", {200, 0, 20}}, Case{"behind the camera", {0, 0, -20}},
                          Case{"above", {0, 100, 20}}}) {
        SCOPED_TRACE(c.where);
        enemy->transform().setPosition(c.position);
        runFrames(1);
        EXPECT_FALSE(shown(onScreen()));
        EXPECT_TRUE(shown(offScreen()));
        const sw::Vec3 edge = at(offScreen());
        EXPECT_TRUE(edge.x >= 10.0f && edge.x <= 1270.0f && edge.y >= 10.0f && edge.y <= 710.0f)
            << edge.x << ", " << edge.y;
    }
    // The enemy is level with the camera, so y stays at mid-height, 360, while x is far beyond
    // 1280 and is pinned to 1280 - 10.
    enemy->transform().setPosition({200, 0, 20});
    runFrames(1);
    EXPECT_FLOAT_EQ(at(offScreen()).x, 1270.0f);
    EXPECT_FLOAT_EQ(at(offScreen()).y, 360.0f);
}

TEST_F(EnemyIndicatorTest, TheEdgeMarkerIsPinnedTenPixelsInsideTheEdgeItLiesBeyond) {
    runFrames(1);
    struct Case {
        const char* what;
        float x, y, z;
        sw::Vec2 marker;
    };
    // The expected values follow two steps. With z below 0 both coordinates change sign; then a
    // coordinate below 0 becomes 10, and one beyond the screen becomes 1270 or 710. So (-300, 200)
    // at depth -5 turns into (300, -200) and ends at (300, 10), while (300, 200) turns into (-300,
    // -200) and ends at (10, 10). Both comparisons are strict: x = 0 stays 0, and depth 0 is not
    // mirrored.
    for (const Case& c : {
             Case{"right of the screen", 1500, 300, 5, {1270, 300}},
             Case{"left and above", -40, 800, 5, {10, 710}},
             Case{"below", 640, -5, 5, {640, 10}},
             Case{"on the left edge: no clamp", 0, 300, 5, {0, 300}},
             Case{"behind, in the middle: the bottom-left corner", 300, 200, -5, {10, 10}},
             Case{"behind, off to the left: the mirrored x is kept", -300, 200, -5, {300, 10}},
             Case{"behind, beyond both edges", -1500, -800, -5, {1270, 710}},
             Case{"at depth 0: not mirrored", 300, 200, 0, {300, 200}},
             Case{"at depth 0, right of the screen", 1500, 200, 0, {1270, 200}},
         }) {
        // Called directly, with no frame in between, because the next frame would place the marker
        // again from the enemy's real position.
        navigator->PlaceOffscreen(c.x, c.y, c.z);
        EXPECT_EQ(at(offScreen()), (sw::Vec3{c.marker.x, c.marker.y, 0})) << c.what;
    }
}

TEST_F(EnemyIndicatorTest, AnEnemyExactlyOnTheLeftEdgeIsOffScreenAndKeepsItsX) {
    // The projection has to be exactly 0. A hair more would count as in view, and a hair less
    // would be pinned to 10; only 0 itself fails the in-view test and also escapes the pinning.
    enemy->transform().setPosition(pointProjectingToX(0.0f));
    runFrames(1);
    EXPECT_FALSE(shown(onScreen())) << "the on-screen test is strict";
    EXPECT_TRUE(shown(offScreen()));
    EXPECT_FLOAT_EQ(at(offScreen()).x, 0.0f);
    EXPECT_FLOAT_EQ(at(offScreen()).y, 360.0f);

    enemy->transform().setPosition(pointNearX(1.0f));
    runFrames(1);
    EXPECT_TRUE(shown(onScreen())) << "about a pixel in";
}

TEST_F(EnemyIndicatorTest, DeactivatedIndicatorsStayHiddenUntilActivatedAgain) {
    runFrames(1);
    navigator->DeActivateIndicators();
    EXPECT_FALSE(navigator->checkIndicatorActivate);
    // The enemy is in plain view all this time, so these frames show that placement does not bring
    // a marker back while the indicators are off.
    runFrames(3);
    EXPECT_FALSE(shown(onScreen()));
    EXPECT_FALSE(shown(offScreen()));

    // Activating shows both markers at once, before any placement. For the rest of that frame they
    // are both up, and the next frame hides the one that does not apply.
    navigator->ActivateIndicators();
    EXPECT_TRUE(navigator->checkIndicatorActivate);
    EXPECT_TRUE(shown(onScreen()));
    EXPECT_TRUE(shown(offScreen()));
    runFrames(1);
    EXPECT_TRUE(shown(onScreen()));
    EXPECT_FALSE(shown(offScreen())) << "placement picks one again";
}

TEST_F(EnemyIndicatorTest, NavigationOffHidesTheImagesButLeavesTheMarkersPlaced) {
    runFrames(1);
    navigator->SetNaviagtiojnOff();
    // A frame runs before the check so that placement gets its chance to act: it goes on setting
    // the active flags but leaves the images disabled.
    runFrames(1);
    EXPECT_FALSE(onScreen()->enabled());
    EXPECT_FALSE(offScreen()->enabled());
    EXPECT_TRUE(shown(onScreen())) << "the object stays active";
    navigator->SetNaviagtiojnON();
    EXPECT_TRUE(onScreen()->enabled());
    EXPECT_TRUE(offScreen()->enabled());
}

TEST_F(EnemyIndicatorTest, NoMarkerPointsAtAnEnemyThatIsGoneOrInactive) {
    runFrames(1);
    enemy->setActive(false);
    runFrames(1);
    EXPECT_FALSE(shown(onScreen()));
    EXPECT_FALSE(shown(offScreen()));
    enemy->setActive(true);
    runFrames(1);
    EXPECT_TRUE(shown(onScreen()));
    // The raw pointer must not be used after this, so the remaining checks look at the markers
    // alone.
    sw::GameObject::destroy(enemy);
    runFrames(2);
    EXPECT_FALSE(shown(onScreen()));
    EXPECT_FALSE(shown(offScreen()));
}

TEST_F(EnemyIndicatorTest, TheMarkersGoWithTheirComponent) {
    runFrames(1);
    // Handles are taken instead of pointers because a handle tests false once its object is gone.
    // They must be taken before the destroy below, since onScreen() and offScreen() read through
    // the navigator.
    sw::Handle<sw::Image> on = onScreen();
    sw::Handle<sw::Image> off = offScreen();
    sw::GameObject::destroy(&navigator->gameObject());
    runFrames(2);
    EXPECT_FALSE(on);
    EXPECT_FALSE(off);
    EXPECT_TRUE(onTemplate) << "the templates are not the component's to remove";
    EXPECT_TRUE(offTemplate);
}

TEST_F(EnemyIndicatorTest, AMissingCameraHidesTheMarkersAndSaysSoOnce) {
    runFrames(1);
    // The camera is removed only after a first normal frame, so the on-screen marker is already up
    // and has to be hidden again.
    navigator->CC = nullptr;
    runFrames(3);
    EXPECT_FALSE(shown(onScreen()));
    EXPECT_FALSE(shown(offScreen()));
    int reports = 0;
    // The camera is missing in three frames in a row, so a report made on every frame would count
    // 3 here.
    for (const sw::LogLine& line : sw::Log::lines())
        if (line.text == "enemyNaviagtorScript on 'Tracker': no camera CC; the markers stay hidden") ++reports;
    EXPECT_EQ(reports, 1);
}

// --- The flying minimap's hider ----------------------------------------------------------------

class MiniMapHandlerTest : public ::testing::Test {
protected:
    // The instance pointer is static and the controller stays inactive, so the fixture sets the
    // pointer itself.
    MiniMapHandlerTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        // The flying controller is held inactive: only its minimap and its instance matter here.
        sw::GameObject* controllerObject = sw::GameObject::create("GamePlay_Handler");
        controllerObject->setActive(false);
        controller = controllerObject->addComponent<GamePlay_Handler>();
        GamePlay_Handler::instance = controller;
    }
    // The static pointer outlives the fixture, so it is cleared before the runtime goes; otherwise
    // the next test could find a controller that no longer exists.
    ~MiniMapHandlerTest() override { GamePlay_Handler::instance = nullptr; }

    // The component is added while the object is inactive. With active set to true the handler
    // comes on inside this call, so the controller's miniMap has to be set up beforehand.
    static MiniMapHandler* hider(const char* name, bool active = false) {
        sw::GameObject* o = sw::GameObject::create(name);
        o->setActive(false);
        auto* handler = o->addComponent<MiniMapHandler>();
        o->setActive(active);
        return handler;
    }

    sw::Runtime runtime;
    GamePlay_Handler* controller = nullptr;
};

TEST_F(MiniMapHandlerTest, HidesTheFlyingMinimapsHolderWhileEnabledAndBringsItBack) {
    sw::GameObject* holder = sw::GameObject::create("MiniMapHolder");
    controller->miniMap =
        sw::GameObject::create("MiniMapCamera", &holder->transform())->addComponent<kits::Minimap>();
    MiniMapHandler* handler = hider("DoorCutScene");

    // No frame is run in this test: the holder is hidden as soon as the handler becomes active,
    // and shown again as soon as it is disabled. The handler switches the minimap's parent, so the
    // minimap's own flag stays true even while it cannot be seen.
    handler->gameObject().setActive(true);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(controller->miniMap.get()->gameObject().activeSelf()) << "the minimap's own object stays";
    handler->setEnabled(false);
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(MiniMapHandlerTest, WithNoFlyingControllerMinimapOrHolderThereIsNothingToHideAndItSaysSo) {
    // The three cases remove a different link each: here the controller exists but has no miniMap,
    // next the miniMap sits on an object without a parent, and last there is no controller
    // instance. The log is not cleared in between, so the differing object names and texts keep
    // one case's message from satisfying another's check.
    hider("NoMap", true);
    EXPECT_TRUE(sw::Log::contains("MiniMapHandler on 'NoMap': no flying controller with a miniMap; nothing to hide"));

    controller->miniMap = sw::GameObject::create("RootMap")->addComponent<kits::Minimap>();
    hider("Hider", true);
    EXPECT_TRUE(sw::Log::contains("the flying controller's miniMap has no parent object to hide"));
    EXPECT_TRUE(controller->miniMap.get()->gameObject().activeSelf());

    GamePlay_Handler::instance = nullptr;
    hider("NoController", true);
    EXPECT_TRUE(sw::Log::contains("MiniMapHandler on 'NoController': no flying controller"));
}

} // namespace
} // namespace steelwing::testing
