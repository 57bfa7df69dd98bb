#pragma once
// Keeps the game on its fixed frame duration while the wall clock runs at whatever pace the
// machine allows. The game only ever runs whole frames of `frameSeconds`; the pacer says how many
// are due now (catching up after a slow draw) and how long to wait before the next one, so a
// display without vsync does not spin the processor. Pure arithmetic on the times it is given,
// so it is testable without a clock.
#include <cstdint>

namespace sw::frontend {

class FramePacer {
public:
    // At most `maxCatchUp` frames run between two draws: after a long stall (a debugger, a
    // dragged window) the game skips ahead instead of racing through the backlog.
    explicit FramePacer(double frameSeconds, int maxCatchUp = 5);

    // Whole frames due at wall time `now` (seconds, any origin, never decreasing).
    int framesDue(double now);
    // Seconds to wait from `now` until the next frame is due (0 when one is due already).
    double waitBeforeNext(double now) const;
    uint64_t framesSkipped() const { return skipped_; }

private:
    double frameSeconds_;
    int maxCatchUp_;
    bool started_ = false;
    double nextDue_ = 0.0;
    uint64_t skipped_ = 0;
};

} // namespace sw::frontend
