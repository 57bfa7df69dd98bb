#include "frontend/window/frame_pacer.h"

#include <cmath>

namespace sw::frontend {
namespace {
// Clock readings this close to a frame's due time count as on time (sums of frame durations
// drift by rounding).
constexpr double onTime = 1e-9;
} // namespace

FramePacer::FramePacer(double frameSeconds, int maxCatchUp) : frameSeconds_(frameSeconds), maxCatchUp_(maxCatchUp) {}

int FramePacer::framesDue(double now) {
    if (!started_) {
        started_ = true;
        nextDue_ = now;
    }
    if (now < nextDue_ - onTime) return 0;
    const double behind = std::floor((now - nextDue_ + onTime) / frameSeconds_) + 1.0;
    int due = static_cast<int>(std::fmin(behind, static_cast<double>(maxCatchUp_)));
    if (behind > maxCatchUp_) {
        skipped_ += static_cast<uint64_t>(behind) - static_cast<uint64_t>(maxCatchUp_);
        nextDue_ = now + frameSeconds_; // start again from here
    } else {
        nextDue_ += behind * frameSeconds_;
    }
    return due;
}

double FramePacer::waitBeforeNext(double now) const { return nextDue_ > now ? nextDue_ - now : 0.0; }

} // namespace sw::frontend
