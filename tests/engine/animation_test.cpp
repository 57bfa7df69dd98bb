#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/time.h"

namespace sw {
namespace {

std::vector<std::string> heard;

// What the animated object's moments call.
class MomentProbe : public Component {
public:
    void hit(int n) { heard.push_back("hit " + std::to_string(n)); }
    void ping() { heard.push_back("ping"); }
    void scale(float f) { heard.push_back("scale " + std::to_string(f)); }
    void halt() {
        heard.push_back("halt");
        getComponent<Animation>()->stop();
    }
    SW_COMPONENT(MomentProbe, SW_OP(hit), SW_OP(ping), SW_OP(scale), SW_OP(halt))
};
// A second component answering the same operation.
class MomentEcho : public Component {
public:
    void ping() { heard.push_back("echo"); }
    SW_COMPONENT(MomentEcho, SW_OP(ping))
};

std::shared_ptr<AnimationClip> clip(const std::string& name, float length, bool loop,
                                    std::vector<AnimationMoment> moments = {}) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    c->moments = std::move(moments);
    return c;
}

// The runtime's frame is 1/60 s of real time.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        Log::setEcho(false);
        Log::clear();
        object = GameObject::create("Robot");
        probe = object->addComponent<MomentProbe>();
        anim = object->addComponent<Animation>();
        anim->clips = {clip("Walk", 0.5f, false), clip("Run", 1.0f, true)};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame();
    }
    Runtime runtime;
    GameObject* object = nullptr;
    MomentProbe* probe = nullptr;
    Animation* anim = nullptr;
};

struct TimingCase {
    float timeScale;
    float speed;
    int framesPlaying; // playing after this many frames, stopped after one more; -1: never stops
};

TEST_F(AnimationTest, PlaybackRunsOnGameTimeTimesSpeed) {
    const TimingCase cases[] = {
        {1.0f, 1.0f, 29}, {2.0f, 1.0f, 14}, {0.5f, 1.0f, 59}, {1.0f, 2.0f, 14}, {1.0f, 0.5f, 59},
        {0.0f, 1.0f, -1}, {1.0f, 0.0f, -1},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", speed " + std::to_string(c.speed));
        Time::setTimeScale(c.timeScale);
        ASSERT_TRUE(anim->setSpeed("Walk", c.speed));
        EXPECT_EQ(anim->speed("Walk"), c.speed);
        ASSERT_TRUE(anim->play("Walk"));
        EXPECT_TRUE(anim->isPlaying("Walk"));
        if (c.framesPlaying < 0) {
            frames(200);
            EXPECT_TRUE(anim->isPlaying());
            EXPECT_EQ(anim->time(), 0.0f);
            continue;
        }
        frames(c.framesPlaying);
        EXPECT_TRUE(anim->isPlaying("Walk"));
        frames(1);
        EXPECT_FALSE(anim->isPlaying());
    }
}

TEST_F(AnimationTest, PlayByNameDefaultClipAndLengths) {
    EXPECT_FALSE(anim->play()); // no default clip yet
    EXPECT_FALSE(anim->play("Fly"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->clipLength("Run"), 1.0f);
    EXPECT_EQ(anim->clipLength("Fly"), 0.0f);
    EXPECT_FALSE(anim->setSpeed("Fly", 2.0f));

    anim->defaultClip = clip("Idle", 2.0f, true); // need not be among the clips
    EXPECT_TRUE(anim->play());
    EXPECT_TRUE(anim->isPlaying("Idle"));
    EXPECT_EQ(anim->clipLength("Idle"), 2.0f);
    EXPECT_TRUE(anim->play("Run"));
    EXPECT_TRUE(anim->isPlaying("Run"));
    EXPECT_FALSE(anim->isPlaying("Idle"));
    frames(30);
    EXPECT_TRUE(anim->play("Run")); // from the start again
    EXPECT_EQ(anim->time(), 0.0f);
}

TEST_F(AnimationTest, StopAndStopByName) {
    anim->play("Run");
    anim->stop("Walk"); // not the one playing
    EXPECT_TRUE(anim->isPlaying("Run"));
    anim->stop("Run");
    EXPECT_FALSE(anim->isPlaying());
    anim->play("Run");
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, CrossFadeSwitchesAtOnceAndRecordsTheFade) {
    anim->play("Walk");
    frames(10);
    EXPECT_TRUE(anim->crossFade("Run", 0.2f));
    EXPECT_TRUE(anim->isPlaying("Run"));
    EXPECT_FALSE(anim->isPlaying("Walk"));
    EXPECT_EQ(anim->time(), 0.0f);
    EXPECT_EQ(anim->lastCrossFade().clip, "Run");
    EXPECT_EQ(anim->lastCrossFade().length, 0.2f);
    frames(10);
    const float t = anim->time();
    EXPECT_TRUE(anim->crossFade("Run")); // already playing: carries on
    EXPECT_EQ(anim->time(), t);
    EXPECT_FALSE(anim->crossFade("Fly"));
    EXPECT_EQ(anim->crossFadeCount(), 2);
}

TEST_F(AnimationTest, MomentsFireOncePerPass) {
    anim->clips.push_back(clip("Punch", 0.5f, false, {{0.0f, "hit", 0}, {0.25f, "hit", 1}, {0.5f, "hit", 2}}));
    anim->play("Punch");
    frames(14);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 0"}));
    frames(1); // 0.25 s
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 0", "hit 1"}));
    frames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 0", "hit 1", "hit 2"}));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, OneStepPastSeveralMomentsFiresEachInOrder) {
    anim->clips.push_back(clip("Punch", 0.5f, false, {{0.1f, "hit", 1}, {0.2f, "ping", {}}, {0.3f, "hit", 3}}));
    anim->setSpeed("Punch", 60.0f); // the whole clip in one frame
    anim->play("Punch");
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 1", "ping", "hit 3"}));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, LoopingMomentsFireOnEveryLoop) {
    anim->clips.push_back(clip("Spin", 0.5f, true, {{0.1f, "hit", 1}, {0.3f, "hit", 3}}));
    anim->play("Spin");
    frames(61); // two passes and a bit
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 1", "hit 3", "hit 1", "hit 3"}));
    EXPECT_TRUE(anim->isPlaying("Spin"));

    heard.clear();
    anim->setSpeed("Spin", 60.0f); // two loops in one frame
    anim->play("Spin");
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit 1", "hit 3", "hit 1", "hit 3"}));
}

TEST_F(AnimationTest, MomentsReachEveryComponentThatAnswersAndConvertIntegers) {
    object->addComponent<MomentEcho>();
    anim->clips.push_back(clip("Wave", 0.1f, false, {{0.05f, "ping", 7}, {0.05f, "scale", 2}}));
    anim->play("Wave");
    frames(10);
    // A no-argument operation ignores the argument; an integer passes for a float.
    EXPECT_EQ(heard, (std::vector<std::string>{"ping", "echo", "scale " + std::to_string(2.0f)}));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(AnimationTest, ABadMomentLogsOnceAndDoesNotCrash) {
    anim->clips.push_back(clip("Bad", 0.2f, true, {{0.05f, "hit", std::string("x")}, {0.1f, "nobody", {}}, {0.15f, "ping", {}}}));
    anim->play("Bad");
    frames(60); // five passes
    EXPECT_EQ(heard.size(), 5u); // the good moment, once per pass
    std::vector<std::string> errors;
    for (const LogLine& l : Log::lines())
        if (l.level == LogLevel::error) errors.push_back(l.text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "animation clip 'Bad', moment 'hit' at 0.05 s, on 'Robot': MomentProbe.hit takes an integer, "
                         "the moment gives \"x\"");
    EXPECT_EQ(errors[1], "animation clip 'Bad', moment 'nobody' at 0.1 s, on 'Robot': no component of the object has an "
                         "operation 'nobody'");
}

TEST_F(AnimationTest, AMomentThatStopsTheClipEndsTheStep) {
    anim->clips.push_back(clip("Stomp", 0.5f, false, {{0.1f, "halt", {}}, {0.2f, "hit", 2}}));
    anim->setSpeed("Stomp", 60.0f);
    anim->play("Stomp");
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"halt"}));
    EXPECT_FALSE(anim->isPlaying());
}

// A curve's target is kept from frame to frame: it must still be whatever its path names now.
TEST_F(AnimationTest, CurvesPoseWhatTheirPathNamesNowAndSetBackWhatCodeMoved) {
    GameObject* arm = GameObject::create("Arm", &object->transform());
    GameObject* hand = GameObject::create("Hand", &arm->transform());
    auto reach = clip("Reach", 1.0f, true);
    AnimationCurve still{"Arm", CurveProperty::rotation, {{0.0f, {0, 90, 0}}}};
    AnimationCurve moving{"Arm/Hand", CurveProperty::position, {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}}};
    reach->curves = {still, moving};
    anim->clips.push_back(reach);
    ASSERT_TRUE(anim->play("Reach"));
    frames(7);
    const Quat turned = arm->transform().localRotation();
    EXPECT_GT(hand->transform().localPosition().x, 0.0f);

    // Code turns the arm away: the curve that holds still turns it back.
    arm->transform().setLocalRotation(Quat::identity());
    frames(1);
    EXPECT_EQ(arm->transform().localRotation(), turned);

    // The hand is renamed and another takes its name: the new one is posed, the old one not.
    hand->setName("OldHand");
    const Vec3 left = hand->transform().localPosition();
    GameObject* second = GameObject::create("Hand", &arm->transform());
    frames(1);
    EXPECT_EQ(hand->transform().localPosition(), left);
    EXPECT_GT(second->transform().localPosition().x, 0.0f);

    // Two hands: the path names none, so neither moves (and the miss is logged once).
    GameObject* third = GameObject::create("Hand", &arm->transform());
    const Vec3 secondAt = second->transform().localPosition();
    frames(2);
    EXPECT_EQ(second->transform().localPosition(), secondAt);
    EXPECT_EQ(third->transform().localPosition(), Vec3{});
    int misses = 0;
    for (const LogLine& l : Log::lines())
        if (l.level == LogLevel::error && l.text.find("curve on 'Arm/Hand'") != std::string::npos) ++misses;
    EXPECT_EQ(misses, 1);

    // The second goes; the third is the only hand and is posed.
    GameObject::destroy(second);
    frames(2);
    EXPECT_GT(third->transform().localPosition().x, 0.0f);

    // Moved to another parent it is no longer on the path.
    GameObject* other = GameObject::create("Other", &object->transform());
    third->transform().setParent(&other->transform());
    const Vec3 movedAt = third->transform().localPosition();
    frames(2);
    EXPECT_EQ(third->transform().localPosition(), movedAt);
}

// The clip itself edited while it plays: a curve given another path poses what that path names
// from the next step, and keys replaced (here running the other way) are read as they are now.
TEST_F(AnimationTest, CurvesFollowTheirClipWhenItIsEditedMidPlay) {
    GameObject* arm = GameObject::create("Arm", &object->transform());
    GameObject* leg = GameObject::create("Leg", &object->transform());
    auto swing = clip("Swing", 2.0f, true);
    swing->curves = {{"Arm", CurveProperty::position, {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}, {2.0f, {2, 0, 0}}}}};
    anim->clips.push_back(swing);
    ASSERT_TRUE(anim->play("Swing"));
    frames(30);
    EXPECT_GT(arm->transform().localPosition().x, 0.4f);
    EXPECT_EQ(arm->transform().localPosition(), swing->curves[0].evaluate(anim->time()));

    swing->curves[0].path = "Leg";
    const Vec3 armAt = arm->transform().localPosition();
    frames(1);
    EXPECT_EQ(arm->transform().localPosition(), armAt);
    EXPECT_EQ(leg->transform().localPosition(), swing->curves[0].evaluate(anim->time()));

    swing->curves[0].keys = {{0.0f, {0, 0, 0}}, {0.25f, {0, 4, 0}}, {2.0f, {0, 0, 0}}};
    for (int i = 0; i < 90; ++i) { // past the end of a pass, where the search starts again
        frames(1);
        ASSERT_EQ(leg->transform().localPosition(), swing->curves[0].evaluate(anim->time())) << "frame " << i;
    }
}

// The pose keeps each axis's turn and rebuilds only those whose angle moved: every frame it must
// give Quat::fromEuler's bits, also when the clip is edited to move another axis mid-play.
TEST_F(AnimationTest, RotationCurvesGiveFromEulerBitsAsTheirAxesMove) {
    GameObject* arm = GameObject::create("Arm", &object->transform());
    auto nod = clip("Nod", 3.0f, true);
    // Yaw alone, then pitch alone (through -0 and 0), then roll alone.
    nod->curves = {{"Arm", CurveProperty::rotation,
                    {{0.0f, {0, 10, 0}}, {1.0f, {0, 80, 0}}, {1.5f, {-0.0f, 80, 0}}, {2.0f, {35, 80, 0}},
                     {3.0f, {35, 80, -120}}}}};
    anim->clips.push_back(nod);
    ASSERT_TRUE(anim->play("Nod"));
    const auto sameAsFromEuler = [&](int frame) {
        const Quat want = Quat::fromEuler(nod->curves[0].evaluate(anim->time()));
        const Quat got = arm->transform().localRotation();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(Quat)), 0) << "frame " << frame;
    };
    for (int i = 0; i < 200; ++i) { // past the end of a pass: every axis jumps back at once
        frames(1);
        sameAsFromEuler(i);
    }
    // Edited mid-play: now only roll moves, from a yaw and pitch the kept turns never saw.
    nod->curves[0].keys = {{0.0f, {-20, 200, 5}}, {3.0f, {-20, 200, 95}}};
    for (int i = 0; i < 60; ++i) {
        frames(1);
        sameAsFromEuler(200 + i);
    }
}

// A looping clip at an endless speed reaches a time that is no number (the end of endless passes):
// its curves hold their first values, and no key is read from past the end of a curve.
TEST_F(AnimationTest, AClipAtAnEndlessSpeedPosesItsCurvesFirstValues) {
    GameObject* arm = GameObject::create("Arm", &object->transform());
    auto swing = clip("Swing", 2.0f, true);
    swing->curves = {{"Arm", CurveProperty::position, {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}, {2.0f, {2, 0, 0}}}}};
    anim->clips.push_back(swing);
    ASSERT_TRUE(anim->setSpeed("Swing", std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(anim->play("Swing"));
    arm->transform().setLocalPosition({7, 7, 7});
    frames(3);
    EXPECT_EQ(arm->transform().localPosition(), Vec3{});
    EXPECT_EQ(swing->curves[0].evaluate(std::numeric_limits<float>::quiet_NaN()), Vec3{});
}

// A component that adds a curve to the clip playing when it is switched on.
class CurveAdder : public Component {
public:
    std::shared_ptr<AnimationClip> clip;
    void onEnabled() override {
        if (clip) clip->curves.push_back({"Leg", CurveProperty::position, {{0.0f, {0, 5, 0}}}});
    }
    SW_COMPONENT(CurveAdder)
};

// An active curve switches on an object whose component adds a curve to the clip in the middle of
// the pose: the curves after it are posed, the added one from the next step.
TEST_F(AnimationTest, ACurveAddedDuringThePoseIsPosedFromTheNextStep) {
    GameObject* lamp = GameObject::create("Lamp", &object->transform());
    GameObject* arm = GameObject::create("Arm", &object->transform());
    GameObject* leg = GameObject::create("Leg", &object->transform());
    lamp->setActive(false);
    auto glow = clip("Glow", 1.0f, true);
    glow->curves = {{"Lamp", CurveProperty::active, {{0.0f, {1, 0, 0}}}},
                    {"Arm", CurveProperty::position, {{0.0f, {3, 0, 0}}}}};
    lamp->addComponent<CurveAdder>()->clip = glow;
    anim->clips.push_back(glow);
    ASSERT_TRUE(anim->play("Glow"));
    for (int i = 0; i < 3 && !lamp->activeSelf(); ++i) frames(1);
    ASSERT_TRUE(lamp->activeSelf());
    EXPECT_EQ(arm->transform().localPosition(), (Vec3{3, 0, 0}));
    EXPECT_EQ(glow->curves.size(), 3u);
    EXPECT_EQ(leg->transform().localPosition(), Vec3{});
    frames(1);
    EXPECT_EQ(leg->transform().localPosition(), (Vec3{0, 5, 0}));
}

TEST_F(AnimationTest, PlayAutomaticallyOnEnableAndStopOnDisable) {
    GameObject* o = GameObject::create("Door");
    o->setActive(false);
    auto* a = o->addComponent<Animation>();
    a->defaultClip = clip("Open", 1.0f, false);
    o->setActive(true);
    EXPECT_TRUE(a->isPlaying("Open"));
    a->setEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    a->playAutomatically = false;
    a->setEnabled(true);
    EXPECT_FALSE(a->isPlaying());
    a->play();
    o->setActive(false);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, AnimatorParameters) {
    auto* animator = object->addComponent<Animator>();
    EXPECT_FALSE(animator->getBool("Grounded"));
    EXPECT_EQ(animator->getFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->getInteger("Form"), 0);
    animator->setBool("Grounded", true);
    animator->setFloat("Speed", 3.5f);
    animator->setInteger("Form", 2);
    EXPECT_TRUE(animator->getBool("Grounded"));
    EXPECT_EQ(animator->getFloat("Speed"), 3.5f);
    EXPECT_EQ(animator->getInteger("Form"), 2);
    animator->setBool("Grounded", false);
    EXPECT_FALSE(animator->getBool("Grounded"));

    // A trigger reads true once per raise.
    EXPECT_FALSE(animator->consumeTrigger("Jump"));
    animator->setTrigger("Jump");
    EXPECT_TRUE(animator->isTriggerSet("Jump"));
    EXPECT_FALSE(animator->getBool("Jump")); // triggers are not bools
    EXPECT_TRUE(animator->consumeTrigger("Jump"));
    EXPECT_FALSE(animator->consumeTrigger("Jump"));
    animator->setTrigger("Jump");
    animator->resetTrigger("Jump");
    EXPECT_FALSE(animator->isTriggerSet("Jump"));
    EXPECT_EQ(animator->triggerCount("Jump"), 2);

    ASSERT_EQ(animator->history().size(), 7u);
    EXPECT_EQ(animator->history().back().call, "resetTrigger");
    EXPECT_EQ(animator->history()[1].name, "Speed");
    EXPECT_EQ(animator->history()[1].value, Value(3.5f));
    for (int i = 0; i < 1000; ++i) animator->setFloat("Speed", static_cast<float>(i));
    EXPECT_EQ(animator->history().size(), Animator::historyLimit);
    EXPECT_EQ(animator->getFloat("Speed"), 999.0f);
    // Oldest first across the ring's wrap.
    for (std::size_t i = 0; i < Animator::historyLimit; ++i)
        ASSERT_EQ(animator->history()[i].value, Value(static_cast<float>(1000 - Animator::historyLimit + i))) << i;
    animator->setBool("Grounded", true);
    EXPECT_EQ(animator->history().size(), Animator::historyLimit);
    EXPECT_EQ(animator->history().back().call, "setBool");
    EXPECT_EQ(animator->history().back().name, "Grounded");
    EXPECT_EQ(animator->history().front().value, Value(static_cast<float>(1001 - Animator::historyLimit)));
}

TEST_F(AnimationTest, KeptAnimatorParametersReadAndWriteWhatTheNamesDo) {
    auto* animator = object->addComponent<Animator>();
    Animator::BoolParameter fly("Fly"), readFly("Fly");
    Animator::FloatParameter speed("Speed"), readSpeed("Speed");

    // Not set yet: false / 0, and found once a parameter of the kind comes.
    EXPECT_FALSE(animator->getBool(readFly));
    EXPECT_EQ(animator->getFloat(readSpeed), 0.0f);
    animator->setBool("Other", true); // another name of the kind: still no "Fly"
    EXPECT_FALSE(animator->getBool(readFly));
    animator->setBool("Fly", true); // by name
    EXPECT_TRUE(animator->getBool(readFly));
    animator->setFloat(speed, 2.5f);
    EXPECT_EQ(animator->getFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->getFloat(readSpeed), 2.5f);
    animator->setBool(fly, false);
    EXPECT_FALSE(animator->getBool("Fly"));
    EXPECT_FALSE(animator->getBool(readFly));
    Animator::BoolParameter speedAsBool("Speed");
    EXPECT_FALSE(animator->getBool(speedAsBool)); // kinds stay apart

    ASSERT_EQ(animator->history().size(), 4u);
    EXPECT_EQ(animator->history()[2].call, "setFloat");
    EXPECT_EQ(animator->history()[2].name, "Speed");
    EXPECT_EQ(animator->history()[2].value, Value(2.5f));
    EXPECT_EQ(animator->history().back().value, Value(false));

    // Clip rules start through a kept parameter as through the name.
    anim->playAutomatically = false;
    anim->stop();
    animator->clipRules = {{"Fly", true, "Run"}};
    animator->setBool(fly, true);
    EXPECT_TRUE(anim->isPlaying("Run"));

    // Another animator, or a new one after this one is gone: looked up there, never read here.
    GameObject* other = GameObject::create("Other");
    auto* second = other->addComponent<Animator>();
    EXPECT_FALSE(second->getBool(readFly));
    second->setFloat(speed, 7.0f);
    EXPECT_EQ(second->getFloat(readSpeed), 7.0f);
    EXPECT_EQ(animator->getFloat(readSpeed), 2.5f);
    GameObject::destroy(other);
    frames(1);
    GameObject* again = GameObject::create("Again");
    auto* third = again->addComponent<Animator>();
    EXPECT_EQ(third->getFloat(readSpeed), 0.0f);
    third->setFloat(speed, 1.0f);
    EXPECT_EQ(third->getFloat(readSpeed), 1.0f);
}

TEST_F(AnimationTest, AnimatorControllerFromCodeAndFromTheScene) {
    auto* animator = object->addComponent<Animator>();
    EXPECT_EQ(animator->controllerName(), "");
    animator->runtimeAnimatorController = std::make_shared<AnimatorController>("Jet");
    EXPECT_EQ(animator->controllerName(), "Jet");

    std::vector<std::string> errors;
    auto scene = SceneLoader::loadText("T", 0, R"({
        "assets": {"controllers": ["RobotForm", {"name": "JetForm"}],
                   "animations": [{"name": "Walk", "length": 0.5}]},
        "objects": [{"name": "Robot", "components": [
            {"type": "Animator", "runtimeAnimatorController": "JetForm"},
            {"type": "Animation", "clips": ["Walk"], "speeds": [2], "playAutomatically": false}]}]
    })", "robot.scene.json", nullptr, errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
    auto* loaded = scene->root(0)->getComponent<Animator>();
    auto* a = scene->root(0)->getComponent<Animation>();
    ASSERT_TRUE(loaded && a);
    EXPECT_EQ(loaded->controllerName(), "JetForm");
    EXPECT_EQ(a->speed("Walk"), 2.0f);
    EXPECT_EQ(a->clipLength("Walk"), 0.5f);

    errors.clear();
    auto bad = SceneLoader::loadText("T", 0, R"({"objects": [{"name": "Robot", "components": [
            {"type": "Animator", "runtimeAnimatorController": "Nope"}]}]})",
                                     "bad.scene.json", nullptr, errors);
    EXPECT_FALSE(bad);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no animator controller named 'Nope'"), std::string::npos) << errors[0];
}

TEST_F(AnimationTest, ClipRulesStartAClipWhenABoolTakesTheirValue) {
    auto* animator = object->addComponent<Animator>();
    anim->playAutomatically = false;
    anim->clips.push_back(clip("PickUp", 1.0f, false, {{0.5f, "ping", {}}}));
    animator->clipRules = {{"PickUp", true, "PickUp"}, {"Fly", false, "Walk"}, {"Armed", true, "Missing"}};

    animator->setBool("Fly", false); // already false: no change, no clip
    EXPECT_FALSE(anim->isPlaying());
    animator->setBool("PickUp", true);
    EXPECT_TRUE(anim->isPlaying("PickUp"));
    frames(40); // the clip's moment reaches the object's components
    EXPECT_EQ(heard, std::vector<std::string>{"ping"});

    animator->setBool("Fly", true);
    animator->setBool("PickUp", true); // unchanged: the pick-up clip does not start over
    EXPECT_EQ(anim->currentClip(), "PickUp");
    animator->setBool("Fly", false); // landing
    EXPECT_TRUE(anim->isPlaying("Walk"));

    animator->setBool("Armed", true); // a rule naming no clip says so and carries on
    EXPECT_TRUE(Log::contains("Animator on 'Robot': no clip 'Missing' to play for 'Armed'"));
}

} // namespace
} // namespace sw
