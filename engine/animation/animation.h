#pragma once
// A clip player in the style of a legacy animation component. Headless: it keeps which clip plays
// and where, and fires the clips' moments; it moves no bones.
//
// One clip plays at a time. Time advances in each frame step by the game frame time times the
// clip's speed (so time scale 0 freezes it); a clip started during a frame has not advanced by
// the end of that frame. A non-looping clip stops in the first frame step that reaches its end;
// a looping one wraps.
//
// Moments: when playback passes a moment's time the moment's operation is called, with its
// argument, on every component of this object whose description has an operation of that name.
// A pass covers (previous time, new time]; the first step after play() and each new loop
// include the start, so a moment at 0 fires once per pass and one at the clip's end fires as the
// pass ends. One step that jumps past several moments (or several loops) fires each of them, in
// order. An operation taking no argument ignores the moment's argument; one whose parameter
// does not fit (see coerceValue) is not called. Both that and a moment no component answers log
// one error line, once per clip and moment for this component. A moment may stop or replace the
// playing clip, or deactivate the object: the rest of that step is then dropped.
//
// Curves: each step first poses the clip's curves' objects (the animated object or one below it,
// by relative path) at the time the step reaches, then fires its moments; a clip that ends is
// posed at its end. A curve whose
// path names no object logs one error line, once per clip and curve.
//
// Disabling the component or deactivating its object stops it; with playAutomatically the
// default clip plays each time it is enabled.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace sw {

class Animation final : public Component {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::shared_ptr<AnimationClip> defaultClip; // need not be among `clips`
    bool playAutomatically = true;
    // Playback speed per clip, parallel to `clips`; a missing entry is 1. Negative is read as 0.
    std::vector<float> speeds;

    // The default clip from the start; false when there is none.
    bool play();
    // The named clip from the start; false (and nothing changes) when there is no such clip.
    bool play(const std::string& name);
    // Headless: switches at once, as play(name) does, and records the fade. Cross-fading to the
    // clip already playing keeps its time.
    bool crossFade(const std::string& name, float fadeLength = 0.3f);
    void stop();
    // Stops only if `name` is the clip playing.
    void stop(const std::string& name);
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const;

    // The clip of that name among `clips` or the default clip, or nullptr.
    std::shared_ptr<AnimationClip> findClip(const std::string& name) const;
    // Its length in seconds, or 0 when there is no such clip.
    float clipLength(const std::string& name) const;
    float speed(const std::string& name) const;
    // False when there is no such clip.
    bool setSpeed(const std::string& name, float speed);

    // The clip playing (or that played last), empty before any.
    std::string currentClip() const { return current_ ? current_->name() : std::string(); }
    // Seconds into the current pass of the clip playing.
    float time() const { return static_cast<float>(time_); }

    // Records for tests.
    struct Fade {
        std::string clip;
        float length = 0.0f;
    };
    int crossFadeCount() const { return crossFadeCount_; }
    const Fade& lastCrossFade() const { return lastFade_; }

    void onEnabled() override;
    void onFrame() override;
    void onDisabled() override;

    // Scene operations: "play" (the default clip), "playClip" (a clip by name), "crossFadeClip"
    // (a clip by name with the default fade), "stop" (everything).
    void playDefault() { play(); }
    void playClip(const std::string& name) { play(name); }
    void crossFadeClip(const std::string& name) { crossFade(name); }
    void stopAll() { stop(); }

    SW_COMPONENT(Animation, SW_FIELD(clips), SW_FIELD(defaultClip), SW_FIELD(playAutomatically), SW_FIELD(speeds),
                 ::sw::describeOp("play", &Animation::playDefault), SW_OP(playClip), SW_OP(crossFadeClip),
                 ::sw::describeOp("stop", &Animation::stopAll))

private:
    float speedOf(const AnimationClip* clip, const std::string& name) const;
    void start(std::shared_ptr<AnimationClip> clip);
    void advance(double delta);
    // Fires the moments of `clip` in the pass range; false when the step must end (the clip was
    // stopped or replaced by a moment). In line: most clips that loop have no moments.
    bool fireRange(const AnimationClip& clip, double from, double to, bool includeStart) {
        return clip.moments.empty() || fireMoments(clip, from, to, includeStart);
    }
    bool fireMoments(const AnimationClip& clip, double from, double to, bool includeStart);
    void fireMoment(const AnimationClip& clip, const AnimationMoment& moment, std::size_t index);
    void reportOnce(const AnimationClip& clip, const AnimationMoment& moment, std::size_t index,
                    const std::string& problem);
    // Sets the curves' objects to their values at `at` seconds into the clip.
    void poseCurves(const AnimationClip& clip, double at);
    // Where in the clip a step that reaches `to` ends (wrapped for a loop, the end for a clip that ends).
    static double poseTime(const AnimationClip& clip, double to);
    void reportCurveOnce(const AnimationClip& clip, const AnimationCurve& curve);

    // Where a curve of the clip playing poses, found by its path once and kept while the path
    // still leads there. Each link is an object on the way down (the last one the target) with
    // the number of children its parent had when it was found: a rename, a move to another
    // parent or a child added or taken away on the way (which could make the path name another
    // object, or none) sends the next step to look the path up again. The rotation curve's last
    // Euler angles, their three single-axis turns and the rotation they gave are kept so that a
    // curve that holds still does not turn them into a rotation again every frame, and one that
    // moves on one axis rebuilds only that axis's turn, and one that only rolls only the last
    // product (the same bits as Quat::fromEuler).
    struct CurveTarget {
        struct Link {
            Handle<GameObject> object;
            std::size_t siblings = 0;
        };
        std::vector<Link> chain;
        // The hierarchy's layout stamp when the chain was last found to lead along `path` (the
        // curve's path then): while the stamp has not moved, no object was renamed and no child
        // came or went, so it still does if the curve's path is the same.
        uint64_t checkedAt = 0;
        bool checked = false;
        std::string path;
        std::size_t nextKey = 0; // where the last evaluation found the key after its time
        bool rotationKnown = false;
        Vec3 euler{};
        Quat yaw{}, pitch{}, roll{};
        Quat yawPitch{}; // yaw * pitch, kept while neither moves
        Quat rotation{};
    };
    // In line in the pose loop, which runs them for every curve every frame.
    [[gnu::always_inline]] inline Transform* curveTarget(const AnimationCurve& curve, CurveTarget& kept);
    [[gnu::noinline]] Transform* findCurveTarget(const AnimationCurve& curve, CurveTarget& kept);
    [[gnu::always_inline]] inline void pose(const AnimationCurve& curve, CurveTarget& kept, Transform& target, float at);
    static void keepRotation(CurveTarget& kept, Vec3 euler);

    std::shared_ptr<AnimationClip> current_;
    double time_ = 0.0;
    bool playing_ = false;
    bool atPassStart_ = false; // the next step includes the start of the pass
    long long heldFrame_ = -1; // no advance in this frame (the one that started it)
    uint64_t session_ = 0;     // changes with every play and stop
    float defaultSpeed_ = 1.0f; // for a default clip that is not among `clips`
    int crossFadeCount_ = 0;
    Fade lastFade_;
    std::set<std::tuple<std::string, std::size_t, std::string>> reported_;
    std::vector<CurveTarget> curveTargets_; // for the curves of the clip of `curveSession_`
    uint64_t curveSession_ = 0;             // none: sessions of a playing clip start at 1
};

} // namespace sw
