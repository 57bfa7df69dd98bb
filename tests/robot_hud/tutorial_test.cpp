// The tutorial level: its fades, the walking, touch-pad and flying lessons with their times, the
// fly button's two meanings and the walk points that fire once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/joystick/joystick.h"
#include "robot_hud/tutorial_handler.h"
#include "robot_hud/tutorial_walk_point.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// The robot starts at elsewhere, which is also where it is sent to leave a point. The places lie
// well clear of the trigger volumes built from a size of 4: startPoint and firstPoint are 25 apart
// along z, so putting the robot back at the start cannot fire a walk point.
constexpr sw::Vec3 startPoint{5, 0, 5};
constexpr sw::Vec3 firstPoint{0, 0, 30};
constexpr sw::Vec3 secondPoint{0, 20, 80};
constexpr sw::Vec3 elsewhere{-40, 0, -40};
// Each lesson step comes within a couple of frames of its time.
constexpr double slack = 3.0 / 60.0;

// The scene is complete after construction, but each test activates root itself, so it can still
// change the handler's fields before the sequence begins. Times run from a milestone: markStart
// sets it, and expectAfter checks against it and then moves it on.
class TutorialTest : public ScenePieceTest {
protected:
    TutorialTest() {
        sound = soundService();
        robot = body("Player", elsewhere);
        sw::GameObject* startObject = object("StartPosition");
        startObject->transform().setPosition(startPoint);
        // The fade test looks for this yaw of 90 on the robot, so the reset has to carry over the
        // rotation as well as the position.
        startObject->transform().setEulerAngles({0, 90, 0});

        root = held("Tutorial");
        tutorial = root->addComponent<TutorialHandler>();
        // Each text carries its own index, so an assertion on the shown text also tells which
        // entry the handler picked.
        for (int i = 0; i <= 6; ++i) tutorial->tutorialTexts.push_back("lesson " + std::to_string(i));
        heading = held("Heading", root);
        text = object("Text", heading)->addComponent<sw::Text>();
        stickObject = held("JoyStick", root);
        stick = stickObject->addComponent<kits::Joystick>();
        flyButton = held("FlyButton", root);
        auto* button = flyButton->addComponent<sw::Button>();
        // The press is bound by operation name through the type description, as a scene would bind
        // it, so the clicks in the tests also check that the name resolves.
        sw::Binding press;
        press.target = tutorial;
        press.op = tutorial->type().op("FlyButtonClicked");
        button->onClick.push_back(press);
        touchDetails = {held("TouchHint", root), held("SwipeHint", root)};
        blackObject = held("Black", root);
        black = blackObject->addComponent<sw::Image>();
        pointer = held("PointerToFly", root);
        mapData = held("MapData", root);
        firstWalkPoint = walkPoint("PlayerPoint", firstPoint, false);
        secondWalkPoint = walkPoint("SecondPosition", secondPoint, true);
        // walkPoint leaves its object active, so the second point has to be switched off again
        // here. The lesson test expects the tutorial to reveal it after the steering lesson.
        secondWalkPoint->setActive(false);

        tutorial->joyStickButton = stickObject;
        tutorial->FlyButton = flyButton;
        for (sw::GameObject* d : touchDetails) tutorial->touchDetails.push_back(d);
        tutorial->tutorialTextField = text;
        tutorial->tutorialHeading = heading;
        tutorial->StartPosition = &startObject->transform();
        tutorial->blackImage = black;
        tutorial->temp = sw::Color{0, 0, 0, 1};
        // An alpha step of 0.25 takes four steps to cover 0 to 1, and four delays of 0.1 s make
        // 0.4 s each way. With three waits of 0.5 s that gives the 2.3 s the tests expect.
        // Quarters are exact in binary, so the alphas can be compared for equality.
        tutorial->fadeDelay = 0.1f;
        tutorial->fadeAmount = 0.25f;
        tutorial->myPlayer = &robot->transform();
        tutorial->pointerToFly = pointer;
        tutorial->playerPoint = firstWalkPoint;
        tutorial->mapData = mapData;
        tutorial->secondPosition = secondWalkPoint;
    }

    // Needs tutorial to be set already, because the pointer is copied into the walk point here.
    // The point has no parent, so activating root does not affect it. It is activated last, once
    // its volume and fields are in place.
    sw::GameObject* walkPoint(const char* name, sw::Vec3 at, bool last) {
        sw::GameObject* p = held(name);
        p->transform().setPosition(at);
        triggerVolume(p, {4, 4, 4});
        auto* w = p->addComponent<TutorialWalkPoint>();
        w->tutorialHandler = tutorial;
        w->isLevelComplete = last;
        p->setActive(true);
        return p;
    }

    std::string shownText() const { return text->text; }
    // Runs until `condition` holds and checks it came `seconds` after the last milestone; then
    // that moment is the next milestone.
    void expectAfter(double seconds, const std::function<bool()>& condition, const char* what) {
        // The extra second lets a late step arrive and be reported with its real time. A step that
        // never comes fails the condition check instead of hanging the test.
        const double took = runUntilTrue(condition, seconds + 1.0);
        EXPECT_TRUE(condition()) << what;
        EXPECT_NEAR(took, seconds, slack) << what;
        markStart();
    }
    // True when the object and all its parents are active, so hiding heading hides the text below
    // it too.
    bool inHierarchy(sw::GameObject* o) const { return o->activeInHierarchy(); }

    SoundManager* sound = nullptr;
    sw::GameObject* robot = nullptr;
    sw::GameObject* root = nullptr;
    TutorialHandler* tutorial = nullptr;
    sw::GameObject* heading = nullptr;
    sw::Text* text = nullptr;
    sw::GameObject* stickObject = nullptr;
    kits::Joystick* stick = nullptr;
    sw::GameObject* flyButton = nullptr;
    std::vector<sw::GameObject*> touchDetails;
    sw::GameObject* blackObject = nullptr;
    sw::Image* black = nullptr;
    sw::GameObject* pointer = nullptr;
    sw::GameObject* mapData = nullptr;
    sw::GameObject* firstWalkPoint = nullptr;
    sw::GameObject* secondWalkPoint = nullptr;
};

TEST_F(TutorialTest, EachFadeTakesFourStepsInAndFourOutAndPutsTheRobotBackAtTheTop) {
    root->setActive(true);
    markStart();
    std::vector<float> alphas;
    bool resetWhileBlack = false;
    // The 5 s bound ends the loop if the heading never appears; the checks below then fail.
    while (!inHierarchy(heading) && sinceStart() < 5.0) {
        runtime.runFrame();
        if (!inHierarchy(blackObject)) continue;
        // A level lasts several frames, so repeats are dropped and one entry per step remains: 0,
        // four rises and four falls make nine.
        if (alphas.empty() || alphas.back() != black->color.a) alphas.push_back(black->color.a);
        // Latched, because the robot still stands at the start while the picture clears, and those
        // frames with a lower alpha must not undo the sighting.
        if (robot->transform().position() == startPoint) resetWhileBlack = resetWhileBlack || black->color.a == 1.0f;
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_TRUE(resetWhileBlack);
    EXPECT_FALSE(inHierarchy(blackObject));
    // 0.5 s, four steps of 0.1 s, 0.5 s at the top, reset, 0.5 s, four steps down.
    EXPECT_NEAR(sinceStart(), 2.3, 0.2);
    EXPECT_NEAR(robot->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TutorialTest, TheLessonsFollowOneAnotherAtTheirTimes) {
    RaiseCounter joystickStops{TutorialHandler::DisableJoyStick};
    double lastStop = 0.0;
    // Keeps the game clock of the latest stop signal, which serves below as the milestone for the
    // second fade.
    Listener<TutorialHandler::JoyStickManager> stopTime{TutorialHandler::DisableJoyStick,
                                                        [&] { lastStop = runtime.gameClock(); }};
    RaiseCounter completions{TutorialHandler::LevelCompleteHandler};
    root->setActive(true);
    markStart();
    runFrames(1);
    EXPECT_TRUE(sound->gp->isPlaying()) << "the game music comes on at the start";

    // Opening fade, then the walking lesson.
    expectAfter(2.3, [&] { return inHierarchy(heading); }, "walking lesson");
    EXPECT_TRUE(inHierarchy(stickObject));
    EXPECT_EQ(shownText(), "lesson 0");
    EXPECT_EQ(robot->transform().position(), startPoint);

    // The first point: the stick is let go and hidden, and the second fade begins.
    stick->drag(0, 1);
    stepTo(robot, firstPoint);
    // The second fade is timed from the stop signal itself, since the re-entry check below uses up
    // frames while that fade is already running.
    start = lastStop;
    EXPECT_EQ(joystickStops.count, 1);
    EXPECT_FALSE(inHierarchy(firstWalkPoint));
    EXPECT_FALSE(inHierarchy(heading));
    EXPECT_FALSE(inHierarchy(stickObject));
    EXPECT_FALSE(stick->isHeld);
    // The stick was dragged to 1 before the point was reached, so 0 here means it was released,
    // not that it was never touched.
    EXPECT_EQ(stick->vertical, 0.0f);
    EXPECT_TRUE(inHierarchy(blackObject));
    firstWalkPoint->setActive(true);
    // The point is active again and the robot leaves before coming back, so this is a new entry.
    // With the count still 1, it is the point's own record of having fired that holds it back, not
    // its being inactive.
    stepTo(robot, elsewhere);
    stepTo(robot, firstPoint);
    EXPECT_EQ(joystickStops.count, 1) << "a walk point fires once";
    firstWalkPoint->setActive(false);

    // Touch-pad lesson after the second fade, the fly button 6 s later.
    expectAfter(2.3, [&] { return inHierarchy(heading); }, "touch-pad lesson");
    EXPECT_EQ(shownText(), "lesson 1");
    EXPECT_TRUE(inHierarchy(touchDetails[0]) && inHierarchy(touchDetails[1]));
    // The robot was last left on the first point, so this shows that the second fade resets it
    // too.
    EXPECT_EQ(robot->transform().position(), startPoint);
    expectAfter(6.0, [&] { return inHierarchy(flyButton); }, "fly button");
    EXPECT_EQ(shownText(), "lesson 2");
    EXPECT_FALSE(inHierarchy(touchDetails[0]) || inHierarchy(touchDetails[1]));

    // First press: take off, with the pointer; steer 6 s later; the second point 6 s after that.
    ASSERT_TRUE(flyButton->getComponent<sw::Button>()->click());
    markStart();
    EXPECT_TRUE(tutorial->isFlying);
    EXPECT_FALSE(inHierarchy(flyButton));
    EXPECT_EQ(shownText(), "lesson 3");
    EXPECT_TRUE(inHierarchy(touchDetails[0]));
    EXPECT_FALSE(inHierarchy(touchDetails[1]));
    EXPECT_TRUE(inHierarchy(pointer));
    expectAfter(6.0, [&] { return shownText() == "lesson 4"; }, "steering");
    EXPECT_FALSE(inHierarchy(pointer));
    EXPECT_TRUE(inHierarchy(stickObject));
    expectAfter(6.0, [&] { return shownText() == "lesson 5"; }, "second point shown");
    EXPECT_TRUE(inHierarchy(mapData));
    EXPECT_TRUE(inHierarchy(secondWalkPoint));
    EXPECT_FALSE(inHierarchy(flyButton)) << "the fly button stays hidden until the second point";

    // The second point: the stick goes again and the fly button comes back to land.
    stick->drag(1, 0);
    stepTo(robot, secondPoint);
    EXPECT_EQ(joystickStops.count, 2);
    EXPECT_FALSE(inHierarchy(mapData));
    EXPECT_FALSE(inHierarchy(secondWalkPoint));
    EXPECT_FALSE(inHierarchy(stickObject));
    EXPECT_EQ(stick->horizontal, 0.0f);
    EXPECT_TRUE(inHierarchy(heading));
    EXPECT_EQ(shownText(), "lesson 6");
    EXPECT_TRUE(inHierarchy(flyButton));

    // Second press: the end, 4 s later the report, 1 s after that the tutorial goes.
    ASSERT_TRUE(flyButton->getComponent<sw::Button>()->click());
    markStart();
    EXPECT_FALSE(inHierarchy(flyButton));
    EXPECT_FALSE(inHierarchy(heading));
    expectAfter(4.0, [&] { return completions.count == 1; }, "level complete");
    // The report comes while the tutorial is still active; root goes off a second later.
    EXPECT_TRUE(root->activeSelf());
    expectAfter(1.0, [&] { return !root->activeSelf(); }, "tutorial off");
    EXPECT_EQ(completions.count, 1);
    EXPECT_EQ(joystickStops.count, 2);
}

TEST_F(TutorialTest, AFadeThatCannotMoveTakesOneStepAndSaysSo) {
    // Set before root is activated, because the opening fade starts with it. Adding 0 would never
    // bring the alpha to 1, so the lesson appearing within the limit shows that the fade gives up
    // and the sequence goes on.
    tutorial->fadeAmount = 0.0f;
    root->setActive(true);
    markStart();
    runUntilTrue([&] { return inHierarchy(heading); }, 5.0);
    EXPECT_TRUE(inHierarchy(heading));
    EXPECT_TRUE(sw::Log::contains("fadeAmount 0.000000 is not positive"));
}

} // namespace
} // namespace steelwing::testing
