#include <gtest/gtest.h>

#include "frontend/window/frame_pacer.h"

namespace sw::frontend {
namespace {

constexpr double frame = 1.0 / 60.0;

TEST(FramePacer, RunsWholeFramesAsTheClockOwesThemAndWaitsForTheNext) {
    FramePacer pacer(frame);
    EXPECT_EQ(pacer.framesDue(10.0), 1); // the first frame at once
    EXPECT_EQ(pacer.framesDue(10.0 + frame * 0.5), 0);
    EXPECT_NEAR(pacer.waitBeforeNext(10.0 + frame * 0.5), frame * 0.5, 1e-9);
    EXPECT_EQ(pacer.framesDue(10.0 + frame * 3.2), 3); // a slow draw: catch up with whole frames
    EXPECT_EQ(pacer.framesDue(10.0 + frame * 3.9), 0);
    EXPECT_EQ(pacer.framesDue(10.0 + frame * 4.0), 1);
}

TEST(FramePacer, AfterAStallSkipsAheadInsteadOfRacingThroughTheBacklog) {
    FramePacer pacer(frame, 5);
    pacer.framesDue(0.0);
    EXPECT_EQ(pacer.framesDue(2.0), 5);
    EXPECT_GT(pacer.framesSkipped(), 100u);
    EXPECT_EQ(pacer.framesDue(2.0 + frame * 0.5), 0); // and goes on from there at its own pace
    EXPECT_EQ(pacer.framesDue(2.0 + frame * 1.0), 1);
}

} // namespace
} // namespace sw::frontend
