/*
 * Checks what single script lines do and report, and how a runner tallies a whole script, against
 * a small scene loaded afresh for each test. A line goes from text through the parser to
 * applyLine, which returns an empty string on success and otherwise a message saying what it
 * found. Lines that leave the game unchanged sit in one table; those that change it have tests of
 * their own, which then look at the probe, the body or the input. The expected messages quote the
 * fixture's scene and the values stored in SetUp, so a change to either must be matched here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_runner.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "tests/app/runner_fixture.h"

namespace sw::app {
namespace {

using testing::Probe;
using testing::parseLine;
using testing::parseText;
using testing::target;

// GoogleTest builds a new fixture object for each test, so the runtime is always a fresh one. The
// log and the probe's call list are static and outlive it, which is why SetUp clears them.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        Probe::calls.clear();
        testing::loadTestScene(runtime);
        // One entry of each kind, so the table can also ask for a key under the wrong kind, such
        // as 'volume' as an int.
        runtime.saves().setInt("count", 3);
        runtime.saves().setFloat("volume", 0.25f);
        runtime.saves().setString("name", "Ada");
        // Written after the log was cleared, for the table's "test marker" line, which matches
        // just a part of it.
        Log::info("runner test marker");
    }

    // Parses and applies one line at once, without a runner or a frame. A line that does not parse
    // fails the test inside parseLine, apart from the message returned here.
    std::string apply(const std::string& line) { return applyLine(parseLine(line)); }

    Runtime runtime;
};

// One script line and the exact message it must give, compared in full, so a reworded message in
// the runner has to be changed here as well.
struct LineCase {
    const char* line;
    const char* failure; // empty when the line holds
};

// Lines that leave the game as it was: every expectation both ways, and every way an action can
// fail to reach its target.
const LineCase lineCases[] = {
    // Paths: unique across the active scene and the objects kept across loads.
    {"at 0 expect active Keeper", ""},
    {"at 0 expect active HUD/Stauts", "no object at 'HUD/Stauts' ('HUD' has no child 'Stauts')"},
    {"at 0 expect active Nope/Child", "no object at 'Nope/Child' (no root object 'Nope' in scene 'Test')"},
    {"at 0 expect active Twin", "'Twin' names 2 objects"},
    // Activity in the hierarchy.
    {"at 0 expect active HUD/Status", ""},
    {"at 0 expect inactive Hidden/Child", ""},
    {"at 0 expect active Hidden/Child", "expected 'Hidden/Child' active, found it inactive ('Hidden' above it is inactive)"},
    {"at 0 expect active Hidden", "expected 'Hidden' active, found it inactive (its own active flag is off)"},
    {"at 0 expect inactive HUD", "expected 'HUD' inactive, found it active"},
    // Widgets.
    {"at 0 expect text HUD/Status Ready", ""},
    {"at 0 expect text HUD/Status \"Open\"", "expected text \"Open\" on 'HUD/Status', found \"Ready\""},
    {"at 0 expect text HUD/Status \"ready\"", "expected text \"ready\" on 'HUD/Status', found \"Ready\""},
    {"at 0 expect text HUD/Fill x", "'HUD/Fill' has no Text"},
    {"at 0 expect fill HUD/Fill 0.501", ""},
    {"at 0 expect fill HUD/Fill 0.502", "expected fill 0.502 on 'HUD/Fill', found 0.5"},
    {"at 0 expect fill HUD/Status 1", "'HUD/Status' has no Image"},
    // The save store, kind by kind.
    {"at 0 expect save int count 3", ""},
    {"at 0 expect save int count 4", "expected save int 4 under 'count', found int 3"},
    {"at 0 expect save int missing 0", "expected save int 0 under 'missing', found nothing"},
    {"at 0 expect save int volume 0", "expected save int 0 under 'volume', found float 0.25"},
    {"at 0 expect save float volume 0.2505", ""},
    {"at 0 expect save float volume 0.26", "expected save float 0.26 under 'volume', found float 0.25"},
    {"at 0 expect save float count 3", "expected save float 3 under 'count', found int 3"},
    {"at 0 expect save string name Ada", ""},
    {"at 0 expect save string name \"Bob\"", "expected save string \"Bob\" under 'name', found string \"Ada\""},
    {"at 0 expect save string Name Ada", "expected save string \"Ada\" under 'Name', found nothing"},
    // Scene, time scale, log.
    {"at 0 expect scene Test", ""},
    {"at 0 expect scene Menu", "expected scene 'Menu', found 'Test'"},
    {"at 0 expect timescale 1.00005", ""},
    {"at 0 expect timescale 0.5", "expected time scale 0.5, found 1"},
    {"at 0 expect log \"test marker\"", ""},
    {"at 0 expect log \"never said\"", "expected a log line containing \"never said\", found none"},
    // Taps a player could not make.
    {"at 0 click HUD/Status", "'HUD/Status' has no Button"},
    {"at 0 click HUD/Locked", "cannot click 'HUD/Locked': it is not interactable"},
    {"at 0 press HUD/Locked", "cannot press 'HUD/Locked': it is not interactable"},
    {"at 0 click Hidden/Button", "cannot click 'Hidden/Button': it is not active in the hierarchy"},
    {"at 0 release Hidden/Button", "cannot release 'Hidden/Button': it is not active in the hierarchy"},
    {"at 0 release HUD/Locked", ""}, // a lifted finger still ends a hold
    {"at 0 click Twin", "'Twin' names 2 objects"},
    {"at 0 slider HUD/Status 0.5", "'HUD/Status' has no Slider"},
    {"at 0 slider HUD/LockedSlider 0.5", "cannot drag 'HUD/LockedSlider': it is not interactable"},
    // Calls that do not fit.
    {"at 0 call Target Nope ping", "unknown component type 'Nope'"},
    {"at 0 call HUD/Status Probe ping", "'HUD/Status' has no Probe"},
    {"at 0 call Target Probe pong",
     "Probe has no bindable operation 'pong' (operations: ping, setCount, setLevel, setFlag, setName, quitNow)"},
    {"at 0 call Target Probe ping 1", "Probe.ping takes no argument, the line gives 1"},
    {"at 0 call Target Probe setCount", "Probe.setCount takes an integer, the line gives nothing"},
    {"at 0 call Target Probe setCount 1.5", "Probe.setCount takes an integer, the line gives 1.5"},
    {"at 0 call Target Probe setName 3", "Probe.setName takes a string, the line gives 3"},
    {"at 0 call Target Probe setFlag \"true\"", "Probe.setFlag takes a boolean, the line gives \"true\""},
    {"at 0 move Nope 1 2 3", "no object at 'Nope' (no root object 'Nope' in scene 'Test')"},
};

// Some table rows pin a tolerance from both sides: a fill of 0.5 holds against 0.501 but not
// against 0.502, and a saved 0.25 holds against 0.2505 but not against 0.26.
TEST_F(ScriptRunnerTest, LinesHoldOrSayWhatTheyFound) {
    // All lines run on the same runtime in table order, so a row that changed the game could alter
    // the result of the rows after it.
    for (const LineCase& c : lineCases) EXPECT_EQ(apply(c.line), c.failure) << c.line;
    // The table's one successful tap, the release of HUD/Locked, has no binding and so records
    // nothing either.
    EXPECT_TRUE(Probe::calls.empty()) << "a failing line must not reach the game";
}

TEST_F(ScriptRunnerTest, TapsAndDragsRunTheirBindings) {
    EXPECT_EQ(apply("at 0 click HUD/Open"), "");
    // Hold binds its press to setCount with 1 and its release to setCount with 0, so the count
    // shows which half of the tap ran.
    EXPECT_EQ(apply("at 0 press HUD/Hold"), "");
    EXPECT_EQ(target().count, 1);
    EXPECT_EQ(apply("at 0 release HUD/Hold"), "");
    EXPECT_EQ(target().count, 0);
    // This binding gives no argument of its own, so setLevel receives the slider's new value,
    // 0.25.
    EXPECT_EQ(apply("at 0 slider HUD/Volume 0.25"), "");
    EXPECT_FLOAT_EQ(target().level, 0.25f);
    // No frame has run, so each entry ends in @0: the bindings ran inside apply, in the order of
    // the lines.
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"ping@0", "setCount 1@0", "setCount 0@0", "setLevel@0"}));
}

TEST_F(ScriptRunnerTest, CallCoercesItsArgumentToTheOperation) {
    EXPECT_EQ(apply("at 0 call Target Probe setCount 7"), "");
    EXPECT_EQ(apply("at 0 call Target Probe setLevel 2"), ""); // an integer passes for a float
    EXPECT_EQ(apply("at 0 call Target Probe setFlag true"), "");
    // After C++ unescaping the script line still holds \" around the inner A; the script parser
    // turns these into plain quotes.
    EXPECT_EQ(apply("at 0 call Target Probe setName \"Ada \\\"A\\\" Lovelace\""), "");
    EXPECT_EQ(target().count, 7);
    EXPECT_FLOAT_EQ(target().level, 2.0f);
    EXPECT_TRUE(target().flag);
    EXPECT_EQ(target().name, "Ada \"A\" Lovelace");
}

// The body hangs under Rig, which stands at x = 10, and starts with velocity (1, 2, 3) and no
// gravity, so both the change of space and the stop can be seen.
TEST_F(ScriptRunnerTest, MoveSetsTheWorldPositionAndStopsTheBody) {
    EXPECT_EQ(apply("at 0 move Rig/Body 1 2 3"), "");
    GameObject* body = GameObject::find("Rig/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->transform().position().x, 1.0f);
    // World x 1 under a parent at x 10 is 1 - 10 = -9 locally. Writing the given position straight
    // into the local one would leave 1 here.
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, -9.0f);
    EXPECT_FLOAT_EQ(body->transform().position().z, 3.0f);
    Rigidbody* rigidbody = body->getComponent<Rigidbody>();
    ASSERT_NE(rigidbody, nullptr);
    // No frame has run since the move, so the zero velocity comes from the move itself and not
    // from the simulation.
    EXPECT_EQ(rigidbody->velocity.x, 0.0f);
    EXPECT_EQ(rigidbody->velocity.y, 0.0f);
    EXPECT_EQ(rigidbody->velocity.z, 0.0f);
}

TEST_F(ScriptRunnerTest, AxisHoldsAndBackKeyLastsOneFrame) {
    EXPECT_EQ(apply("at 0 axis Horizontal -0.5"), "");
    EXPECT_EQ(apply("at 0 key back"), "");
    EXPECT_FALSE(runtime.input().backKeyDown()); // down from the next frame on
    // The first frame makes the key read as down and the second clears it again.
    runtime.runFrame();
    EXPECT_TRUE(runtime.input().backKeyDown());
    runtime.runFrame();
    EXPECT_FALSE(runtime.input().backKeyDown());
    // The axis was set once, before both frames, and still has its value, unlike the key.
    EXPECT_FLOAT_EQ(runtime.input().axis("Horizontal"), -0.5f);
}

TEST_F(ScriptRunnerTest, TalliesExpectationsAndReportsFailuresWithTheirLine) {
    std::vector<std::string> heard;
    // The times are handed to applyDue directly, so no frame needs to run. The callback gathers
    // each message as it is reported.
    ScriptRunner runner(parseText("at 0 expect scene Test\n"
                                  "at 0 expect scene Menu\n"
                                  "at 0 click Nope\n"
                                  "at 1 expect scene Test\n"
                                  "at 2 expect scene Test\n"),
                        [&](const std::string& m) { heard.push_back(m); });
    runner.applyDue(0.0);
    // Three lines are due at 0: the first expectation holds, the second does not, and the click
    // finds no object. A failed action therefore counts as a failure just like a failed
    // expectation.
    EXPECT_EQ(runner.summary(), "1 passed, 2 failed");
    // The lines at 1 and 2 are still waiting.
    EXPECT_FALSE(runner.finished());
    // Applies only the fourth line, which holds and brings the passes to 2.
    runner.applyDue(1.0);
    // The line at 2 was never reached. It is reported as not run and counted as the third failure,
    // which leaves the runner finished.
    runner.failUnapplied("the game quit by itself at 1.5 s");
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.summary(), "2 passed, 3 failed");
    // Each message starts with the script's name and the line's number counted from 1, so the line
    // at 2 is test.script:5.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "test.script:2: expected scene 'Menu', found 'Test'",
                         "test.script:3: no object at 'Nope' (no root object 'Nope' in scene 'Test')",
                         "test.script:5: not run: the game quit by itself at 1.5 s",
                     }));
    // The runner keeps the same messages, in the same order, as it passed to the callback.
    EXPECT_EQ(runner.failures(), heard);
}

} // namespace
} // namespace sw::app
