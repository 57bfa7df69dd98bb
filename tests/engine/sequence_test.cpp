/*
 * Drives a Runtime frame by frame and checks in which frame coroutine sequences and delayed calls
 * start, resume, stop or fail. A test starts a sequence through a SeqProbe, which runs the body up
 * to its first wait at once; later runFrame calls resume it when the wait is due. Results come
 * back through the shared `events` list, through locals passed by reference, or through the
 * pending count. Expected frame numbers rest on frames of 1/60 s times the time scale. Whatever a
 * sequence refers to has to outlive its last resumption.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace sw {
namespace {

// Shared by every test in this file, so SetUp clears it; tests clear it again where the begin
// marks would get in the way.
std::vector<std::string> events;

// Some tests compare this with absolute numbers, such as 30 or i % spread + 1, so the count has to
// be 0 before a test's first runFrame.
long long frameNow() { return Time::frameCount(); }

// Runs test code from any of its hooks and offers the sequences the tests start.
class SeqProbe : public Component {
public:
    // Hooks are filled in after addComponent, so a test using `atStart` relies on onStarted
    // running in a later frame rather than during addComponent.
    std::function<void()> atStart, atPhysics, atFrame, atLateFrame;
    void onStarted() override { run(atStart); }
    void onPhysicsStep() override { run(atPhysics); }
    void onFrame() override { run(atFrame); }
    void onLateFrame() override { run(atLateFrame); }

    // Marks `name` before and after one wait.
    Sequence waitSeconds(float seconds, std::string name) {
        // Pushed while the sequence is being started, before any frame runs. `name` is taken by
        // value, so the copy in the coroutine frame is still there after the wait.
        events.push_back(name + ".begin");
        co_await wait(seconds);
        // Reached only if the wait resumes, so a missing end mark shows that the sequence was
        // stopped.
        events.push_back(name + ".end");
    }
    Sequence waitOneFrame(std::string name) {
        events.push_back(name + ".begin");
        co_await nextFrame();
        events.push_back(name + ".end");
    }

    SW_COMPONENT(SeqProbe)

private:
    // Hooks a test leaves unset are empty, and calling an empty std::function would throw
    // std::bad_function_call.
    static void run(const std::function<void()>& f) {
        if (f) f();
    }
};

// GoogleTest builds a new fixture for each test, so clock, frame count and sequences start afresh.
// The Runtime member already exists when SetUp creates the probe object.
class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        Log::setEcho(false);
        probe = GameObject::create("probe")->addComponent<SeqProbe>();
    }
    // Frames run until `done` holds, or 0 if it does not within `limit` frames.
    int framesUntil(const std::function<bool()>& done, int limit = 1000) {
        // The condition is checked after a frame, never before the first, so the smallest result
        // is 1 and 0 can stand for failure. The count is relative to this call, whatever frames
        // ran earlier.
        for (int frames = 1; frames <= limit; ++frames) {
            runtime.runFrame();
            if (done()) return frames;
        }
        return 0;
    }
    bool happened(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    Runtime runtime;
    // Set in SetUp; the fixture does not delete it.
    SeqProbe* probe = nullptr;
};

TEST_F(SequenceTest, StartingRunsToTheFirstWaitAtOnce) {
    int steps = 0;
    // Coroutine lambdas take what they use as parameters: captures would die with the closure.
    SequenceHandle h = probe->startSequence([](int& count) -> Sequence {
        ++count;
        ++count;
        co_await wait(0.5f);
        ++count;
    }(steps));
    // No frame has run yet: the two increments before the wait are done and the third is still to
    // come.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(h.running());
    EXPECT_EQ(runtime.sequences().pendingCount(), 1u);
}

// wait(s) and callAfter(s) count game time: frames of 1/60 s at each time scale.
TEST_F(SequenceTest, WaitsCountGameTimeAtEveryScale) {
    struct Case {
        float scale;
        float seconds;
        int frames; // 0: never within 1000 frames
    };
    // Frames are seconds / (scale / 60), rounded up: 1.5 s at scale 0.3 takes 5 s of unscaled
    // time, or 300 frames, and 0.001 s still takes one whole frame. At scale 0 the clock stands
    // still, so 1.5 s never passes, yet a zero wait ends after one frame.
    const std::vector<Case> cases = {
        {1.0f, 1.5f, 90}, {0.3f, 1.5f, 300}, {0.0f, 1.5f, 0}, {2.0f, 1.5f, 45},
        {1.0f, 0.001f, 1}, {1.0f, 1.0f / 60.0f, 1}, {0.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        for (bool delayedCall : {false, true}) {
            SCOPED_TRACE(testing::Message() << (delayedCall ? "callAfter" : "wait") << " " << c.seconds << " s at scale "
                                            << c.scale);
            runtime.setTimeScale(c.scale);
            bool ended = false;
            SequenceHandle h;
            if (delayedCall) {
                h = probe->callAfter(c.seconds, [&] { ended = true; });
            } else {
                h = probe->startSequence([](float seconds, bool& flag) -> Sequence {
                    co_await wait(seconds);
                    flag = true;
                }(c.seconds, ended));
            }
            EXPECT_EQ(framesUntil([&] { return ended; }), c.frames);
            // Needed for the 1.5 s wait at scale 0, which is still pending here. Left alone, it
            // would come due during the 45 frames at scale 2 and write to an `ended` that no
            // longer exists. For the finished waits this does nothing.
            h.stop();
        }
    }
}

TEST_F(SequenceTest, TimeScaleSetDuringAFrameAppliesFromTheNext) {
    std::vector<float> deltas;
    // Runs once a frame, so deltas[n - 1] belongs to frame n: index 29 is frame 30, which sets the
    // scale, and index 30 is the first slowed frame.
    probe->atFrame = [&] {
        deltas.push_back(Time::deltaTime());
        if (frameNow() == 30) Time::setTimeScale(0.5f);
    };
    bool ended = false;
    probe->callAfter(1.0f, [&] { ended = true; });
    // 30 frames at full speed give 0.5 s, the remaining 0.5 s take 60 frames at half speed.
    EXPECT_EQ(framesUntil([&] { return ended; }), 90);
    // Stops the test here if too few frames ran, since the next checks read index 30.
    ASSERT_GE(deltas.size(), 31u);
    EXPECT_FLOAT_EQ(deltas[29], 1.0f / 60.0f) << "the frame that sets the scale keeps its own";
    EXPECT_FLOAT_EQ(deltas[30], 0.5f / 60.0f);
}

// A one-frame wait ends in the frame after the one in which it began, wherever it began and
// whatever the time scale.
TEST_F(SequenceTest, OneFrameWaitsEndInTheNextFrame) {
    enum class Where { betweenFrames, started, physicsStep, frameStep, lateFrameStep, resumedSequence };
    enum class How { waitZero, nextFrame, callAfterZero };
    struct Place {
        Where where;
        const char* name;
    };
    const std::vector<Place> places = {
        {Where::betweenFrames, "between frames"}, {Where::started, "onStarted"},
        {Where::physicsStep, "onPhysicsStep"},   {Where::frameStep, "onFrame"},
        {Where::lateFrameStep, "onLateFrame"},   {Where::resumedSequence, "a resumed sequence"},
    };
    const std::vector<std::pair<How, const char*>> hows = {
        {How::waitZero, "wait(0)"}, {How::nextFrame, "nextFrame()"}, {How::callAfterZero, "callAfter(0)"}};

    for (float scale : {1.0f, 0.0f}) {
        for (const Place& place : places) {
            if (scale == 0.0f && place.where == Where::physicsStep) continue; // no steps at scale 0
            for (const auto& [how, howName] : hows) {
                SCOPED_TRACE(testing::Message() << howName << " begun in " << place.name << " at scale " << scale);
                runtime.setTimeScale(scale);
                // One frame runs at the new scale before the owner exists, so even a wait begun
                // between frames starts with that scale in force.
                runtime.runFrame();
                auto* owner = GameObject::create("owner")->addComponent<SeqProbe>();
                // -1 means not yet; `once` and the frame loop below both test for it.
                long long begunIn = -1, endedIn = -1;
                // Starts the wait under test and notes the frame it began in. `how` gets a copy of
                // its own, while the other names refer to this iteration's locals.
                auto begin = [&, how = how] {
                    begunIn = frameNow();
                    auto done = [&] { endedIn = frameNow(); };
                    if (how == How::callAfterZero) {
                        owner->callAfter(0.0f, done);
                        return;
                    }
                    // `h` and `finish` are parameters by value because `done` is a local of
                    // `begin` and is gone by the time the wait ends.
                    owner->startSequence([](How h, std::function<void()> finish) -> Sequence {
                        if (h == How::waitZero) co_await wait(0.0f);
                        else co_await nextFrame();
                        finish();
                    }(how, done));
                };
                // The step hooks run again in later frames; without this guard they would begin
                // further waits and overwrite `begunIn`.
                auto once = [&] {
                    if (begunIn < 0) begin();
                };
                switch (place.where) {
                case Where::betweenFrames: begin(); break;
                case Where::started: owner->atStart = once; break;
                case Where::physicsStep: owner->atPhysics = once; break;
                case Where::frameStep: owner->atFrame = once; break;
                case Where::lateFrameStep: owner->atLateFrame = once; break;
                // The outer sequence waits one frame, so the wait under test begins while
                // sequences are being resumed. If the outer one resumes in frame 8, the inner wait
                // must end in frame 9, not in the same pass.
                case Where::resumedSequence:
                    owner->startSequence([](std::function<void()> then) -> Sequence {
                        co_await nextFrame();
                        then();
                    }(once));
                    break;
                }
                // A hook begins its wait in the first of these frames and should end it in the
                // second. The spare frames let a late ending show up as a wrong number.
                for (int i = 0; i < 4 && endedIn < 0; ++i) runtime.runFrame();
                // Tells a hook that never ran apart from a wait that ended in the wrong frame.
                ASSERT_GE(begunIn, 0);
                EXPECT_EQ(endedIn, begunIn + 1);
                // The owner's hooks refer to locals of this iteration, so the owner is destroyed
                // and one more frame run while those still exist.
                GameObject::destroy(&owner->gameObject());
                runtime.runFrame();
            }
        }
    }
}

TEST_F(SequenceTest, StoppingThroughTheHandle) {
    SequenceHandle h = probe->startSequence(probe->waitSeconds(0.1f, "stopped"));
    h.stop();
    EXPECT_FALSE(h.running());
    h.stop(); // twice is harmless
    // Stopping takes the sequence out of the pending count at once, without a frame in between.
    EXPECT_EQ(runtime.sequences().pendingCount(), 0u);

    // A finished sequence's handle stops nothing, even once its slot serves a newer sequence.
    SequenceHandle finished = probe->startSequence(probe->waitOneFrame("first"));
    runtime.runFrame();
    ASSERT_TRUE(happened("first.end"));
    EXPECT_FALSE(finished.running());
    SequenceHandle newer = probe->startSequence(probe->waitSeconds(0.1f, "newer"));
    finished.stop();
    // The old handle is tried both ways, by its own stop and through the component; neither may
    // touch `newer`.
    probe->stopSequence(finished);
    EXPECT_TRUE(newer.running());

    // 0.1 s is 6 frames of 1/60 s. With the frame run above that makes 7, so "stopped" would also
    // have ended by now had it still been waiting.
    EXPECT_EQ(framesUntil([&] { return happened("newer.end"); }), 6);
    EXPECT_FALSE(happened("stopped.end"));
    newer.stop();
}

// A sequence that stops itself (by disabling its owner or through its own handle) runs on to
// its next wait and ends there.
TEST_F(SequenceTest, SequenceStoppingItselfEndsAtItsNextWait) {
    struct Case {
        const char* how;
        // Gets both the owner and the sequence's own handle, so that each case can end the
        // sequence in its own way.
        std::function<void(SeqProbe&, SequenceHandle&)> stop;
    };
    const std::vector<Case> cases = {
        {"disabling its owner", [](SeqProbe& p, SequenceHandle&) { p.setEnabled(false); }},
        {"deactivating its object", [](SeqProbe& p, SequenceHandle&) { p.gameObject().setActive(false); }},
        {"its own handle", [](SeqProbe&, SequenceHandle& self) { self.stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        events.clear();
        auto* owner = GameObject::create("owner")->addComponent<SeqProbe>();
        // Declared before the start because the sequence takes it by reference. It is assigned
        // when startSequence returns, so the body may use it only after its first wait.
        SequenceHandle self;
        self = owner->startSequence([](SeqProbe& p, SequenceHandle& h, const Case& k) -> Sequence {
            co_await nextFrame();
            k.stop(p, h);
            // Pushed after the stop, which shows that stopping does not cut the running body
            // short; the next co_await is where it ends.
            events.push_back("ran on to the wait");
            co_await nextFrame();
            events.push_back("resumed after stopping");
        }(*owner, self, c));
        runtime.runFrame();
        EXPECT_FALSE(self.running());
        // Gives a wrongly kept wait several frames in which to resume and leave its mark.
        for (int i = 0; i < 5; ++i) runtime.runFrame();
        EXPECT_EQ(events, (std::vector<std::string>{"ran on to the wait"}));
        EXPECT_EQ(runtime.sequences().pendingCount(), 0u);
        GameObject::destroy(&owner->gameObject());
        runtime.runFrame();
    }
}

TEST_F(SequenceTest, SequenceStartedWhileResumingRunsToItsFirstWaitAtOnce) {
    auto* other = GameObject::create("other")->addComponent<SeqProbe>();
    probe->startSequence([](SeqProbe* starter) -> Sequence {
        co_await wait(0.05f);
        events.push_back("a.resumed");
        // The new sequence belongs to another component and runs to its first wait inside this
        // call, so "b.begin" lands between the two marks of "a".
        starter->startSequence(starter->waitSeconds(0.05f, "b"));
        events.push_back("a.continues");
    }(other));
    EXPECT_EQ(framesUntil([&] { return happened("a.resumed"); }), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"a.resumed", "b.begin", "a.continues"}));
    // Counted from frame 3, where b began its wait: 0.05 s more is 3 frames, so it ends in frame
    // 6.
    EXPECT_EQ(framesUntil([&] { return happened("b.end"); }), 3);
}

TEST_F(SequenceTest, DueWaitsResumeEarliestEndFirstTiesInTheOrderTheyBegan) {
    // All end in frame 16 (clock 0.2667): the earlier ends first, equal ends in begin order.
    probe->startSequence(probe->waitSeconds(0.26f, "x"));
    probe->startSequence(probe->waitSeconds(0.255f, "y"));
    probe->startSequence(probe->waitSeconds(0.26f, "z"));
    probe->startSequence(probe->waitSeconds(0.255f, "w"));
    probe->callAfter(0.255f, [] { events.push_back("v.end"); });
    // Drops the four begin marks, so that the first event seen below is an ending.
    events.clear();
    // After 15 frames the clock is at 0.25, short of both 0.255 and 0.26; the 16th passes both, so
    // all five fall due together and their order shows.
    EXPECT_EQ(framesUntil([&] { return !events.empty(); }), 16);
    EXPECT_EQ(events, (std::vector<std::string>{"y.end", "w.end", "v.end", "x.end", "z.end"}));
}

// One due sequence stops another whose wait is due in the same frame and starts a new one in the
// slot it freed: the stopped one never resumes, the new one waits for a later frame, and the wait
// begun after them but ending first still goes first.
TEST_F(SequenceTest, ASequenceStoppedWhileItsWaitIsDueNeverResumes) {
    // Both handles are passed by pointer because they are filled in later: `b` after the first
    // sequence has begun waiting, `d` while that sequence is resuming.
    SequenceHandle b;
    SequenceHandle d;
    probe->startSequence([](SeqProbe* p, SequenceHandle* stopped, SequenceHandle* started) -> Sequence {
        co_await wait(0.05f);
        events.push_back("a.end");
        stopped->stop();
        *started = p->startSequence(p->waitSeconds(0.01f, "d"));
    }(probe, &b, &d));
    b = probe->startSequence(probe->waitSeconds(0.05f, "b"));
    // 0.04 s is past frame 2 (0.0333), so "c" is due in frame 3 like the two 0.05 s waits, but
    // ahead of them by end time.
    probe->startSequence(probe->waitSeconds(0.04f, "c"));
    const SequenceHandle stoppedOne = b;
    events.clear();
    EXPECT_EQ(framesUntil([&] { return happened("a.end"); }), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"c.end", "a.end", "d.begin"}));
    EXPECT_EQ(d.slot, stoppedOne.slot); // the freed slot serves the new sequence
    // Both handles carry the same slot number, so running() has to tell them apart by more than
    // the slot.
    EXPECT_FALSE(stoppedOne.running());
    EXPECT_TRUE(d.running());
    // d began its 0.01 s wait in frame 3, so the next frame, 0.0167 s long, covers it.
    EXPECT_EQ(framesUntil([&] { return happened("d.end"); }), 1);
    for (int i = 0; i < 5; ++i) runtime.runFrame();
    EXPECT_FALSE(happened("b.end"));
    EXPECT_EQ(runtime.sequences().pendingCount(), 0u);
}

// Many waiting sequences, some stopped early: each of the rest ends in its own frame and the
// pending count follows.
TEST_F(SequenceTest, TenThousandWaitsEndInTheirOwnFrames) {
    constexpr int count = 10000;
    constexpr int spread = 50; // sequence i ends in frame i % spread + 1
    // Sized up front and never resized, since each sequence holds a reference to its element.
    std::vector<int> endedIn(count, 0);
    std::vector<SequenceHandle> handles;
    handles.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The half frame puts each end midway between two clock values, out of reach of small
        // rounding errors. For i = 7 it is 7.5 / 60 = 0.125 s, after frame 7 (0.1167) and before
        // frame 8 (0.1333).
        const float seconds = (static_cast<float>(i % spread) + 0.5f) / 60.0f;
        handles.push_back(probe->startSequence([](int& slot, float s) -> Sequence {
            co_await wait(s);
            slot = static_cast<int>(frameNow());
        }(endedIn[static_cast<std::size_t>(i)], seconds)));
    }
    auto forever = probe->startSequence(probe->waitSeconds(1.0e6f, "forever"));
    int stopped = 0;
    // Stops i = 0, 3, ..., 9999, which is 3334 sequences; 6666 remain, and "forever" makes the
    // pending count 6667.
    for (int i = 0; i < count; i += 3, ++stopped) handles[static_cast<std::size_t>(i)].stop();
    EXPECT_EQ(runtime.sequences().pendingCount(), static_cast<std::size_t>(count - stopped + 1));

    for (int frame = 1; frame <= spread + 5; ++frame) runtime.runFrame();
    for (int i = 0; i < count; ++i) {
        // Stopped sequences keep the initial 0. Of the others, i = 49 ends in frame 50 and i = 50
        // in frame 1 again.
        const int expected = i % 3 == 0 ? 0 : i % spread + 1;
        ASSERT_EQ(endedIn[static_cast<std::size_t>(i)], expected) << "sequence " << i;
    }
    EXPECT_EQ(runtime.sequences().pendingCount(), 1u);
    EXPECT_TRUE(forever.running());
}

TEST_F(SequenceTest, AFailingSequenceIsReportedAndEnds) {
    // Drops earlier messages, so that the checks below can match only what this test logs.
    Log::clear();
    // Throws after a wait, so the exception arises while runFrame resumes the sequence and not
    // inside startSequence. It must not leave runFrame, or the test would fail there.
    SequenceHandle h = probe->startSequence([]() -> Sequence {
        co_await nextFrame();
        throw std::runtime_error("broken step");
    }());
    runtime.runFrame();
    EXPECT_FALSE(h.running());
    EXPECT_EQ(runtime.sequences().pendingCount(), 0u);
    // The report names the component type and its object, here the one SetUp created as "probe".
    EXPECT_TRUE(Log::contains("SeqProbe on 'probe'"));
    EXPECT_TRUE(Log::contains("broken step"));
}

} // namespace
} // namespace sw
