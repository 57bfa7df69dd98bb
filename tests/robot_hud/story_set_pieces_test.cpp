// The story set pieces that open rescue and dual levels: each one's start moment, its sounds, its
// moving props and its swaps at their times, and its objective request at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "kits/path_follower/path_follower.h"
#include "robot_hud/accident_handler.h"
#include "robot_hud/ambulance_handler.h"
#include "robot_hud/hiest_handler.h"
#include "robot_hud/person_hit_handler.h"
#include "robot_hud/petrol_pump_blast_handler.h"
#include "robot_hud/roof_top_fire_handler.h"
#include "robot_hud/trios_level_handler.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// Plays story set pieces on the game clock and checks what can be seen or heard against the time
// it is due. A test typically builds the props, fills a handler on an inactive root, subscribes to
// its static event, activates the root, calls markStart() and hands a table of moments to
// expectMoments(), which asks each predicate before the first frame and after each later one until
// it holds. The helpers here make props and predicates for those tables. AccidentTest and
// TriosTest add builders for larger scenes, and the constructor sets up the sound service before a
// handler comes up.
class StorySetPieceTest : public ScenePieceTest {
protected:
    StorySetPieceTest() { sound = soundService(); }

    // A prop that drives a long straight road.
    kits::PathFollower* road(sw::GameObject* o, bool fromTheStart = false) {
        auto* path = o->addComponent<kits::PathFollower>();
        // The only waypoint is 1000 units away, so a prop that stops within these short runs is
        // expected to have been stopped by its handler, not by arriving.
        sw::GameObject* end = object(o->name() + "RoadEnd");
        end->transform().setPosition({0, 0, 1000});
        path->waypoints.push_back(&end->transform());
        path->followOnStart = fromTheStart;
        return path;
    }
    static sw::Animation* clips(sw::GameObject* o, std::vector<const char*> names) {
        auto* animation = o->addComponent<sw::Animation>();
        animation->playAutomatically = false;
        for (const char* name : names) animation->clips.push_back(std::make_shared<sw::AnimationClip>(name, 2.0f, true));
        return animation;
    }
    // activeInHierarchy also counts the parents, so a child of an inactive object is not up even
    // if its own flag is set.
    static std::function<bool()> up(sw::GameObject* o) { return [o] { return o->activeInHierarchy(); }; }
    static std::function<bool()> down(sw::GameObject* o) { return [o] { return !o->activeInHierarchy(); }; }
    static std::function<bool()> allOf(std::vector<std::function<bool()>> checks) {
        // The checks must hold together in one frame, not one after another. The loop stops at the
        // first that fails, so a check that keeps its own state would miss frames here.
        return [checks] {
            for (const auto& check : checks)
                if (!check()) return false;
            return true;
        };
    }
    static std::function<bool()> raised(const RaiseCounter& counter) {
        return [&counter] { return counter.count > 0; };
    }
    static std::function<bool()> playing(const sw::Handle<sw::AudioSource>& source) {
        return [source] { return source->isPlaying(); };
    }
    static std::function<bool()> silent(const sw::Handle<sw::AudioSource>& source) {
        // Without the play count a source would pass as silent before it ever started, at 0 s
        // instead of at its end.
        return [source] { return source->playCount() > 0 && !source->isPlaying(); };
    }
    static std::function<bool()> played(const sw::Handle<sw::AudioSource>& source) {
        // Once true this stays true, so it catches a short sound that may end between two looks.
        return [source] { return source->playCount() > 0; };
    }

    SoundManager* sound = nullptr;
};

struct Accident {
    sw::GameObject *root, *fastCar, *slowCar, *hitParticle, *dyingPerson, *damagedCar, *cutSceneCam, *dummySpot;
    AccidentHandler* handler;
};

class AccidentTest : public StorySetPieceTest {
protected:
    // The root is returned inactive, so that a test can subscribe and look up components before
    // activating it starts the sequence.
    Accident build(float timeDelay, float timeOfHit) {
        Accident a{};
        a.root = held("Accident");
        a.fastCar = object("FastCar");
        road(a.fastCar, true);
        a.slowCar = object("SlowCar");
        road(a.slowCar);
        a.hitParticle = held("HitParticle");
        a.dyingPerson = held("DyingPerson");
        a.damagedCar = held("DamagedCar");
        a.cutSceneCam = object("CutSceneCam");
        a.dummySpot = held("DummySpot");
        a.handler = a.root->addComponent<AccidentHandler>();
        a.handler->fastCar = a.fastCar;
        a.handler->slowCar = a.slowCar;
        a.handler->hitParticle = a.hitParticle;
        a.handler->dyingPerson = a.dyingPerson;
        a.handler->damagedCar = a.damagedCar;
        a.handler->cutSceneCam = a.cutSceneCam;
        a.handler->dummySpot = a.dummySpot;
        a.handler->timeDelay = timeDelay;
        a.handler->timeOfHit = timeOfHit;
        return a;
    }
    static std::function<bool()> swapped(const Accident& a) {
        // The predicates copy the object pointers, so they do not depend on the Accident passed
        // in. The hit particles start inactive too, so their check means something only alongside
        // the others.
        return allOf({down(a.cutSceneCam), up(a.damagedCar), down(a.fastCar), down(a.slowCar), up(a.dyingPerson),
                      down(a.hitParticle), up(a.dummySpot)});
    }
};

TEST_F(AccidentTest, TheCarsCrashAtTheirTimesAndTheWreckTakesTheirPlace) {
    // The slow car leaves at 1 s and the hit is due 2 s later, at 3 s. The crash sound and the
    // engine's end lead it by half a second, at 1 + 2 - 0.5 = 2.5 s, and the wreck follows it by
    // one second, at 4 s.
    Accident a = build(1.0f, 2.0f);
    RaiseCounter objective{AccidentHandler::ShowLevelObjective};
    auto* slowPath = a.slowCar->getComponent<kits::PathFollower>();
    a.root->setActive(true);
    markStart();
    expectMoments({{"engine sound", 0.0, playing(sound->carEngine)},
                   {"slow car sets off", 1.0, [&] { return slowPath->isFollowing; }},
                   {"engine off", 2.5, silent(sound->carEngine)},
                   {"crash", 2.5, played(sound->carCrash)},
                   {"hit particles", 3.0, up(a.hitParticle)},
                   {"wreck swapped in", 4.0, swapped(a)},
                   {"objective", 4.0, raised(objective)}},
                  5.0);
    EXPECT_EQ(objective.count, 1);
    EXPECT_EQ(sound->carCrash->playCount(), 1);
}

TEST_F(AccidentTest, AHitAtHalfASecondCrashesInTheFrameAfterTheSlowCarSetsOff) {
    // The wait before the crash sound is timeOfHit less the half second lead, here 0.5 - 0.5 = 0,
    // yet it still costs a frame.
    Accident a = build(1.0f, 0.5f);
    auto* slowPath = a.slowCar->getComponent<kits::PathFollower>();
    a.root->setActive(true);
    markStart();
    runUntilTrue([&] { return slowPath->isFollowing; }, 2.0);
    // runUntilTrue() also returns when its limit is reached, so the condition is checked again
    // before the frame count below can mean anything.
    ASSERT_TRUE(slowPath->isFollowing);
    EXPECT_EQ(sound->carCrash->playCount(), 0);
    runFrames(1);
    EXPECT_EQ(sound->carCrash->playCount(), 1);
}

// With nobody listening the accident still plays to its end.
TEST_F(AccidentTest, WithNoSubscriberTheSwapsStillHappen) {
    // The event is static and shared between tests, so a subscriber left over from another would
    // make this run prove nothing.
    ASSERT_TRUE(AccidentHandler::ShowLevelObjective.empty());
    Accident a = build(0.5f, 1.0f);
    a.root->setActive(true);
    markStart();
    runUntil(3.5);
    EXPECT_TRUE(swapped(a)());
}

TEST_F(StorySetPieceTest, TheAmbulanceStuttersStopsAndIsSwappedForItsPatientAndCrew) {
    sw::GameObject* root = held("AmbulanceScene");
    sw::GameObject* patient = held("Patient");
    sw::GameObject* driver = held("Driver");
    sw::GameObject* cam = object("CutSceneCam");
    sw::GameObject* spot = held("PickingSpot");
    sw::GameObject* parked = held("DummyAmbulance");
    sw::GameObject* moving = held("Ambulance");
    kits::PathFollower* path = road(moving, true);
    // The ambulance is up before the handler starts; it is a separate object from root, so
    // activating it does not start the sequence.
    moving->setActive(true);
    auto* handler = root->addComponent<AmbulanceHandler>();
    handler->patient = patient;
    handler->ambulanceDriver = driver;
    handler->cutSceneCam = cam;
    handler->pickingSpot = spot;
    handler->ambulance = path;
    handler->dummyAmbulance = parked;
    RaiseCounter objective{AmbulanceHandler::ShowLevelObjective};
    int stutters = 0;
    bool wasPaused = false;
    root->setActive(true);
    markStart();
    // Measured from activation: ignition trouble at 5 s, pauses up to the stop at 5.8 s, then
    // three seconds before the swap at 8.8 s.
    expectMoments({{"driving", 0.0, [&] { return path->isFollowing; }},
                   {"ignition failing", 5.0, playing(sound->ignitionFailure)},
                   {"second stutter", 5.4,
                    [&] {
                        // This counts changes from running to paused, not paused frames, so one
                        // long pause is one stutter. wasPaused carries the last look over, which
                        // works because expectMoments() asks once a frame. The "stopped" entry
                        // reads the same count and so depends on this one being asked.
                        if (path->isPaused && !wasPaused) ++stutters;
                        wasPaused = path->isPaused;
                        return stutters == 2;
                    }},
                   {"stopped", 5.8, [&] { return stutters == 2 && !path->isFollowing; }},
                   {"ignition quiet", 5.8, silent(sound->ignitionFailure)},
                   {"swapped", 8.8, allOf({down(cam), up(patient), up(driver), up(spot), up(parked), down(moving)})},
                   {"objective", 8.8, raised(objective)}},
                  9.5);
    EXPECT_EQ(stutters, 2);
    EXPECT_EQ(objective.count, 1);
}

TEST_F(StorySetPieceTest, ThePedestrianWalksIsHitAndLiesThereAsTheInjuredPerson) {
    sw::GameObject* root = held("PersonHit");
    sw::GameObject* walker = held("WalkingPerson");
    kits::PathFollower* walking = road(walker);
    auto* animator = walker->addComponent<sw::Animator>();
    walker->setActive(true);
    sw::GameObject* wheel = object("Wheel");
    sw::Animation* spin = clips(wheel, {"spin"});
    // The wheel spins before the scene starts, so that finding it still at the hit shows the
    // handler stopped it.
    spin->play("spin");
    sw::GameObject* spot = held("PickingSpot");
    sw::GameObject* cam = object("CutSceneCam");
    sw::GameObject* injured = held("RealInjuredPerson");
    sw::GameObject* traffic = object("TrafficCar");
    auto* handler = root->addComponent<PersonHitHandler>();
    handler->walkingPerson = walker;
    handler->pickingSpot = spot;
    handler->cutSceneCam = cam;
    handler->wheelAnims = {spin};
    // The delays run one after the other: walking at 1 s, the hit at 1 + 2 = 3 s, and the swap six
    // seconds after that, at 9 s.
    handler->walkingDelay = 1.0f;
    handler->hitDelay = 2.0f;
    handler->realInjuredPerson = injured;
    handler->trafficCar = traffic;
    RaiseCounter objective{PersonHitHandler::ShowLevelObjective};
    root->setActive(true);
    EXPECT_FALSE(traffic->activeSelf()) << "put away as soon as the set piece is created";
    markStart();
    // One frame is enough for the handler to fill in walk and walkingPersonMovement, which the
    // test never assigns, from the components on walkingPerson. It comes after markStart(), so it
    // counts towards the times below.
    runFrames(1);
    EXPECT_EQ(handler->walk.get(), animator);
    EXPECT_EQ(handler->walkingPersonMovement.get(), walking);
    // Not following is also true before the walk begins; the sound and the Stumble flag beside it
    // tie the moment to the hit.
    expectMoments({{"walking", 1.0, [&] { return walking->isFollowing; }},
                   {"hit", 3.0, allOf({[&] { return !walking->isFollowing; }, played(sound->ouch),
                                       [&] { return animator->getBool("Stumble"); },
                                       [&] { return !spin->isPlaying(); }})},
                   {"swapped", 9.0, allOf({down(cam), up(spot), up(injured), down(walker), up(traffic)})},
                   {"objective", 9.0, raised(objective)}},
                  9.5);
}

TEST_F(StorySetPieceTest, TheRoofTopFireSwapsItsStandInsForTheRealCrewAfterItsDelay) {
    sw::GameObject* root = held("RoofTopFire");
    sw::GameObject* point = held("PickingPoint");
    sw::GameObject* cam = object("CutSceneCam");
    sw::GameObject* dummyAmbulance = object("DummyAmbulance");
    sw::GameObject* dummyFireCar = object("DummyFireCar");
    sw::GameObject* realAmbulance = held("RealAmbulance");
    sw::GameObject* realFireCar = held("RealFireCar");
    sw::GameObject* characters = held("Characters");
    auto* handler = root->addComponent<RoofTopFireHandler>();
    handler->pickingPoint = point;
    handler->cutSceneCam = cam;
    handler->dummyAmbulance = dummyAmbulance;
    handler->dummyFireCar = dummyFireCar;
    handler->realAmbulance = realAmbulance;
    handler->realFireCar = realFireCar;
    handler->characters = characters;
    handler->delay = 3.0f;
    RaiseCounter objective{RoofTopFireHandler::ShowLevelObjective};
    root->setActive(true);
    markStart();
    expectMoments({{"swapped", 3.0,
                    allOf({down(cam), down(dummyAmbulance), down(dummyFireCar), up(characters), up(realAmbulance),
                           up(realFireCar), up(point)})},
                   {"objective", 3.0, raised(objective)}},
                  4.0);
}

TEST_F(StorySetPieceTest, ThePetrolPumpBlowsUpAtOnceAndShowsThePickUpSpotFiveSecondsLater) {
    sw::GameObject* root = held("PetrolPump");
    sw::GameObject* explosion = held("Explosion");
    sw::GameObject* repaired = object("RepairedCar");
    sw::GameObject* damaged = held("DamagedCar");
    sw::GameObject* spot = held("PickingSpot");
    sw::GameObject* cam = object("CutSceneCam");
    auto* handler = root->addComponent<petrolPumpBlastHandler>();
    handler->explosionParticles = explosion;
    handler->repairedCar = repaired;
    handler->damagedCar = damaged;
    handler->pickingSpot = spot;
    handler->cutSceneCam = cam;
    RaiseCounter objective{petrolPumpBlastHandler::ShowLevelObjective};
    root->setActive(true);
    markStart();
    // The 0 s entry can hold at the look taken before any frame runs; the default slack of 0.1 s,
    // six frames, also accepts a start slightly later. The five seconds are not set through a
    // field here.
    expectMoments({{"blast", 0.0, allOf({up(explosion), played(sound->blastSound), up(damaged), down(repaired)})},
                   {"spot shown", 5.0, allOf({up(spot), down(cam)})},
                   {"objective", 5.0, raised(objective)}},
                  5.5);
}

struct Trios {
    sw::GameObject *root, *cam, *dummyCriminals, *dummyCivilians, *pick1, *civilian, *criminals, *pick2, *civilian2,
        *black;
    TriosLevelHandler* handler;
};

class TriosTest : public StorySetPieceTest {
protected:
    Trios build() {
        Trios t{};
        t.root = held("PoliceStation");
        t.cam = held("CutSceneCam");
        t.dummyCriminals = held("DummyCriminals");
        // Order matters: the handler sends children 0 and 1 running and leaves child 2 standing,
        // though all three have a road and a run clip.
        for (const char* name : {"Runner1", "Runner2", "Lookout"}) {
            sw::GameObject* c = object(name, t.dummyCriminals);
            road(c);
            clips(c, {"run"});
        }
        t.dummyCivilians = object("DummyCivilians");
        clips(object("Victim", t.dummyCivilians), {"GotShot"});
        t.pick1 = held("PickingPosition1");
        t.civilian = held("RealCivilian");
        // These start active so that the handler's hiding them on activation can be seen; the
        // other real characters start hidden.
        t.criminals = object("RealCriminals");
        t.pick2 = held("PickingPosition2");
        t.civilian2 = held("RealCivilian2");
        t.black = held("Black");
        auto* image = t.black->addComponent<sw::Image>();
        t.handler = t.root->addComponent<TriosLevelHandler>();
        t.handler->cutSceneCam = t.cam;
        t.handler->dummyCriminals = t.dummyCriminals;
        t.handler->dummyCivilians = t.dummyCivilians;
        t.handler->pickingPosition1 = t.pick1;
        t.handler->realCivilian = t.civilian;
        t.handler->realCriminals = t.criminals;
        t.handler->pickingPosition2 = t.pick2;
        t.handler->realCivilian2 = t.civilian2;
        t.handler->delayTime = 4.0f;
        // An alpha step of 0.25 every 0.1 s takes four steps, 0.4 s, from clear to black, and the
        // same back.
        t.handler->fadeAmount = 0.25f;
        t.handler->fadeDelay = 0.1f;
        t.handler->blackImage = image;
        // Alpha is 1 here, while the fade is expected to begin at 0, so that 0 does not come from
        // this value.
        t.handler->temp = sw::Color{0, 0, 0, 1};
        return t;
    }
    static std::function<bool()> playingClip(sw::GameObject* o, const char* clip) {
        return [o, clip] {
            const auto* animation = o->getComponent<sw::Animation>();
            return animation && animation->isPlaying(clip);
        };
    }
    static std::function<bool()> following(sw::GameObject* o) {
        return [o] {
            const auto* path = o->getComponent<kits::PathFollower>();
            return path && path->isFollowing;
        };
    }
};

TEST_F(TriosTest, TheAttackPlaysOutAndHandsOverToTheRealCivilian) {
    Trios t = build();
    RaiseCounter objective{TriosLevelHandler::ShowLevelObjective};
    sw::GameObject* runner1 = t.dummyCriminals->child(0);
    sw::GameObject* runner2 = t.dummyCriminals->child(1);
    sw::GameObject* lookout = t.dummyCriminals->child(2);
    t.root->setActive(true);
    markStart();
    // Checked before any frame has run, so these states are set during activation itself.
    EXPECT_FALSE(t.criminals->activeSelf());
    EXPECT_TRUE(t.dummyCriminals->activeSelf());
    EXPECT_TRUE(t.cam->activeSelf());
    expectMoments({{"shot", 1.5, playingClip(t.dummyCivilians->child(0), "GotShot")},
                   {"two run off", 2.5,
                    allOf({playingClip(runner1, "run"), playingClip(runner2, "run"),
                           following(runner1), following(runner2)})},
                   {"swapped", 4.0,
                    allOf({down(t.cam), down(t.dummyCriminals), down(t.dummyCivilians), up(t.pick1), up(t.civilian)})},
                   {"objective", 4.0, raised(objective)}},
                  4.5);
    EXPECT_FALSE(following(lookout)());
    EXPECT_FALSE(playingClip(lookout, "run")());
}

TEST_F(TriosTest, TheSecondStageFadesAndNamesTheNextPickUpPointAtTheTop) {
    Trios t = build();
    t.root->setActive(true);
    runFrames(1);
    RaiseCounter exits{TriosLevelHandler::OnExitPickingPosition};
    std::vector<sw::Transform*> pickPoints;
    // No real alpha is negative, so -1 would show that the listener was not called.
    float alphaWhenNamed = -1.0f;
    auto* image = t.black->getComponent<sw::Image>();
    Listener<TriosLevelHandler::PickingUpPosition> named{TriosLevelHandler::SetPickUpPosition,
                                                         [&](sw::Transform* p) {
                                                             pickPoints.push_back(p);
                                                             // The image is read inside the event, since by the
                                                             // end of the run it has faded back to 0 and no
                                                             // longer tells when the point was named.
                                                             alphaWhenNamed = image->color.a;
                                                         }};
    // The second stage is called directly, without waiting for the first to hand over at 4 s; the
    // run below ends at 3 s, before that.
    t.handler->ShowCriminals();
    markStart();
    EXPECT_TRUE(t.civilian2->activeSelf());
    EXPECT_TRUE(t.criminals->activeSelf());
    EXPECT_TRUE(t.black->activeSelf());
    EXPECT_EQ(image->color.a, 0.0f);
    // 0.5 s, four steps of 0.1 s up, 1 s black, four steps down.
    expectMoments({{"exit", 0.9, [&] { return exits.count == 1; }},
                   {"next pick-up point", 0.9, [&] { return pickPoints.size() == 1; }},
                   {"faded back", 2.3, down(t.black)}},
                  3.0);
    ASSERT_EQ(pickPoints.size(), 1u);
    EXPECT_EQ(pickPoints[0], &t.pick2->transform());
    EXPECT_EQ(alphaWhenNamed, 1.0f);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(t.pick2->activeSelf()) << "the point itself comes up with ShowPickingPosition";
    t.handler->ShowPickingPosition();
    EXPECT_TRUE(t.pick2->activeSelf());
}

TEST_F(TriosTest, WithoutASecondPickUpPointTheFadeStillRunsButNamesNothing) {
    Trios t = build();
    t.handler->pickingPosition2 = nullptr;
    ASSERT_TRUE(TriosLevelHandler::ShowLevelObjective.empty());
    t.root->setActive(true);
    int named = 0;
    Listener<TriosLevelHandler::PickingUpPosition> listener{TriosLevelHandler::SetPickUpPosition,
                                                            [&](sw::Transform*) { ++named; }};
    t.handler->ShowCriminals();
    markStart();
    // Long enough for both stages, which run side by side: the fade ends at 2.3 s and the first
    // stage hands over at 4 s.
    runUntil(4.5);
    EXPECT_EQ(named, 0);
    EXPECT_FALSE(t.black->activeSelf());
    EXPECT_TRUE(t.pick1->activeSelf()) << "the first stage, unheard, still hands over";
}

TEST_F(StorySetPieceTest, TheHeistAsksForTheObjectiveAsSoonAsItIsEnabled) {
    sw::GameObject* root = held("Heist");
    sw::GameObject* criminals = held("RealCriminals");
    sw::GameObject* point = held("PickingPosition");
    auto* handler = root->addComponent<HiestHandler>();
    handler->realCriminals = criminals;
    handler->pickingPosition = point;
    // The event is raised inside setActive(), before any frame, so the subscriber must exist by
    // then.
    RaiseCounter objective{HiestHandler::ShowLevelObjective};
    root->setActive(true);
    EXPECT_EQ(objective.count, 1);
    EXPECT_TRUE(criminals->activeSelf());
    EXPECT_FALSE(point->activeSelf());
    handler->ShowPickingPosition();
    EXPECT_TRUE(point->activeSelf());
}

} // namespace
} // namespace steelwing::testing
