#pragma once
// Moves its object along a path of points (`waypoints`, visited in order) at `speed` metres per
// second, turning to face the way it goes. startFollowing() sets off from where the object stands
// toward the first point; at the last point it stops, or goes round again with `loop`.
// stopFollowing() halts it for good (a later start begins the path again). pause() holds it where
// it is until resume(); pauseFor(s) resumes by itself s seconds of game time later. A paused or
// stopped follower does not move.
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"

namespace kits {

class PathFollower : public sw::Component {
public:
    std::vector<sw::Handle<sw::Transform>> waypoints;
    float speed = 5.0f;
    bool loop = false;
    bool followOnStart = false;
    bool faceMovement = true;
    bool isFollowing = false;
    bool isPaused = false;

    void startFollowing();
    void stopFollowing();
    void pause();
    void pauseFor(float seconds);
    void resume();
    // Index of the point it is heading for.
    int nextWaypoint() const { return next_; }

    void onStarted() override;
    void onFrame() override;

    SW_COMPONENT(PathFollower, SW_FIELD(waypoints), SW_FIELD(speed), SW_FIELD(loop), SW_FIELD(followOnStart),
                 SW_FIELD(faceMovement), SW_FIELD(isFollowing), SW_FIELD(isPaused), SW_OP(startFollowing),
                 SW_OP(stopFollowing), SW_OP(pause), SW_OP(pauseFor), SW_OP(resume))

private:
    void cancelTimedResume();
    // Moves toward the next point by up to `budget` metres; returns what is left of it.
    float advance(float budget);

    int next_ = 0;
    sw::SequenceHandle resumeTimer_;
};

} // namespace kits
