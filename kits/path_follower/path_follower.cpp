/*
 * Moves the object along its waypoints by spending a distance: onFrame turns speed and frame time
 * into a budget, and advance uses it up on the way to the next point or returns what is left after
 * reaching it. The place in the list, next_, survives a pause and goes back to 0 on a start.
 * Starting, stopping, pausing and resuming all cancel a pending timed resume, so an old timer
 * cannot end a later pause.
 */
#include "kits/path_follower/path_follower.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(PathFollower)

void PathFollower::onStarted() {
    if (followOnStart) startFollowing();
}

void PathFollower::startFollowing() {
    cancelTimedResume();
    next_ = 0;
    isPaused = false;
    isFollowing = !waypoints.empty();
}

void PathFollower::stopFollowing() {
    cancelTimedResume();
    isFollowing = false;
    isPaused = false;
}

void PathFollower::pause() {
    cancelTimedResume();
    isPaused = true;
}

void PathFollower::pauseFor(float seconds) {
    pause();
    // With no positive time, or on a disabled component, no timer is set and the pause lasts until
    // another call ends it.
    if (seconds > 0.0f && isActiveAndEnabled()) resumeTimer_ = callAfter(seconds, [this] {
            resumeTimer_ = {}; // this call is the timer: nothing left to cancel
            resume();
        });
}

void PathFollower::resume() {
    cancelTimedResume();
    isPaused = false;
}

void PathFollower::cancelTimedResume() {
    if (resumeTimer_.running()) stopSequence(resumeTimer_);
}

void PathFollower::onFrame() {
    if (!isFollowing || isPaused) return;
    float budget = std::max(speed, 0.0f) * sw::Time::deltaTime();
    // Several points may be passed in one frame; a bounded loop, in case every point coincides.
    for (std::size_t guard = 0; isFollowing && budget > 0.0f && guard <= waypoints.size(); ++guard)
        budget = advance(budget);
}

float PathFollower::advance(float budget) {
    const int count = static_cast<int>(waypoints.size());
    // Catches a list that has become shorter than the place reached.
    if (next_ >= count) {
        isFollowing = false;
        return 0.0f;
    }
    const sw::Transform* point = waypoints[static_cast<std::size_t>(next_)].get();
    sw::Transform& t = transform();
    if (point) {
        const sw::Vec3 to = point->position() - t.position();
        const float gap = sw::magnitude(to);
        // With a budget of 3, a point 5 away is approached by 3 and the frame ends; a point 2 away
        // is reached and 1 is left for the next. Since the budget is above 0 here, the gap is too,
        // and the division below holds.
        if (gap > budget) {
            if (faceMovement) t.setRotation(sw::Quat::lookRotation(to));
            t.setPosition(t.position() + to / gap * budget);
            return 0.0f;
        }
        t.setPosition(point->position());
        budget -= gap;
    } // a point that is gone is skipped
    ++next_;
    if (next_ >= count) {
        if (loop) next_ = 0;
        else isFollowing = false;
    }
    return budget;
}

} // namespace kits
