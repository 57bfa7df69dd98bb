#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/same_bits.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace sw {

SW_REGISTER_COMPONENT(Animation)

namespace {

// Accumulated frame times may land a hair short of a moment or of the clip's end.
constexpr double tolerance = 1e-6;
// A step never runs more passes of a looping clip than this (a tiny clip at a huge speed).
constexpr int maxPassesPerStep = 1000;

std::string seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(s));
    return buf;
}

// Splits off the first segment of an object path, as the scene's path look-up does.
std::string_view firstSegment(std::string_view path, std::string_view& rest) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

// The last object of `chain` while every object of it still sits under the one before it (the
// first under `root`), with the name of its segment of `path`, among as many children as when it
// was found; otherwise nullptr.
template <class Chain>
GameObject* stillLeadsThere(const GameObject& root, std::string_view path, const Chain& chain) {
    GameObject* node = nullptr;
    const GameObject* parent = &root;
    std::string_view rest = path;
    for (const auto& link : chain) {
        if (rest.empty() && parent != &root) return nullptr;
        const std::string_view name = firstSegment(rest, rest);
        node = link.object.get();
        if (!node || node->parent() != parent || parent->childCount() != link.siblings || node->name() != name)
            return nullptr;
        parent = node;
    }
    return rest.empty() ? node : nullptr;
}

// Whether the `Word`s at each end of two texts of `n` bytes (Word's size up to twice that) agree:
// between them they cover the whole (they may overlap).
template <class Word>
bool sameEnds(const char* a, const char* b, std::size_t n) {
    Word a0, a1, b0, b1;
    std::memcpy(&a0, a, sizeof(Word));
    std::memcpy(&b0, b, sizeof(Word));
    std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
    return a0 == b0 && a1 == b1;
}

// The same text, read in line: a curve's path is compared with the kept one every frame, and
// most are short.
bool samePath(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16 || n < 4) return a == b;
    return n < 8 ? sameEnds<uint32_t>(a.data(), b.data(), n) : sameEnds<uint64_t>(a.data(), b.data(), n);
}

void markChecked(auto& kept, const std::string& path, uint64_t stamp) {
    kept.checked = true;
    kept.checkedAt = stamp;
    if (kept.path != path) kept.path = path;
}

} // namespace

std::shared_ptr<AnimationClip> Animation::findClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name() == name) return c;
    if (defaultClip && defaultClip->name() == name) return defaultClip;
    return nullptr;
}

float Animation::clipLength(const std::string& name) const {
    auto c = findClip(name);
    return c ? c->length : 0.0f;
}

float Animation::speed(const std::string& name) const { return speedOf(nullptr, name); }

// The first clip of that name; `clip`, when given, is one of that name, known without comparing.
float Animation::speedOf(const AnimationClip* clip, const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && (clips[i].get() == clip || clips[i]->name() == name)) return i < speeds.size() ? speeds[i] : 1.0f;
    if (defaultClip && (defaultClip.get() == clip || defaultClip->name() == name)) return defaultSpeed_;
    return 1.0f;
}

bool Animation::setSpeed(const std::string& name, float speed) {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && clips[i]->name() == name) {
            if (speeds.size() <= i) speeds.resize(i + 1, 1.0f);
            speeds[i] = speed;
            return true;
        }
    if (defaultClip && defaultClip->name() == name) {
        defaultSpeed_ = speed;
        return true;
    }
    return false;
}

void Animation::start(std::shared_ptr<AnimationClip> clip) {
    current_ = std::move(clip);
    time_ = 0.0;
    playing_ = true;
    atPassStart_ = true;
    heldFrame_ = Time::frameCount();
    ++session_;
    wakeFrameSteps();
}

bool Animation::play() {
    if (!defaultClip) return false;
    start(defaultClip);
    return true;
}

bool Animation::play(const std::string& name) {
    auto clip = findClip(name);
    if (!clip) return false;
    start(std::move(clip));
    return true;
}

bool Animation::crossFade(const std::string& name, float fadeLength) {
    auto clip = findClip(name);
    if (!clip) return false;
    ++crossFadeCount_;
    lastFade_ = {name, fadeLength};
    if (!(playing_ && current_ == clip)) start(std::move(clip));
    return true;
}

void Animation::stop() {
    playing_ = false;
    time_ = 0.0;
    ++session_;
}

void Animation::stop(const std::string& name) {
    if (isPlaying(name)) stop();
}

bool Animation::isPlaying(const std::string& name) const { return playing_ && current_ && current_->name() == name; }

void Animation::onEnabled() {
    if (playAutomatically) play();
}

void Animation::onDisabled() { stop(); }

void Animation::onFrame() {
    // Nothing playing: asleep until the next play.
    if (!playing_ || !current_) return sleepFrameSteps();
    if (Time::frameCount() == heldFrame_) return;
    const float clipSpeed = speedOf(current_.get(), current_->name());
    const double delta = static_cast<double>(Time::deltaTime()) * static_cast<double>(std::max(0.0f, clipSpeed));
    if (delta > 0.0) advance(delta);
}

void Animation::advance(double delta) {
    // Held here so a moment that replaces the clip cannot free it under us.
    const std::shared_ptr<AnimationClip> clip = current_;
    const double length = static_cast<double>(clip->length);
    double from = time_;
    double to = time_ + delta;
    bool includeStart = atPassStart_;
    atPassStart_ = false;
    // The pose comes first, so a moment that stops the clip still finds it posed.
    const uint64_t session = session_;
    poseCurves(*clip, poseTime(*clip, to));
    if (session_ != session || !isActiveAndEnabled()) return;

    if (clip->loop && length > 0.0) {
        int passes = 0;
        while (to + tolerance >= length) {
            if (++passes > maxPassesPerStep) {
                to = std::fmod(to, length);
                break;
            }
            if (!fireRange(*clip, from, length, includeStart)) return;
            to = std::max(0.0, to - length);
            from = 0.0;
            includeStart = true;
        }
        if (!fireRange(*clip, from, to, includeStart)) return;
        time_ = to;
        return;
    }
    if (to + tolerance >= length) {
        if (!fireRange(*clip, from, length, includeStart)) return;
        playing_ = false;
        time_ = 0.0;
        ++session_;
        return;
    }
    if (!fireRange(*clip, from, to, includeStart)) return;
    time_ = to;
}

inline double Animation::poseTime(const AnimationClip& clip, double to) {
    const double length = static_cast<double>(clip.length);
    if (!clip.loop || length <= 0.0) return std::min(to, std::max(length, 0.0));
    if (to + tolerance < length) return to;
    const double wrapped = std::fmod(to, length);
    return wrapped + tolerance >= length ? 0.0 : wrapped;
}

void Animation::poseCurves(const AnimationClip& clip, double at) {
    if (clip.curves.empty()) return;
    const uint64_t session = session_;
    if (curveSession_ != session || curveTargets_.size() != clip.curves.size()) {
        curveTargets_.assign(clip.curves.size(), {});
        curveSession_ = session;
    }
    const float time = static_cast<float>(at);
    // Read once: only an active curve switches objects (whose components may then edit the clip
    // or stop it) and only a log line may run code of the game; posing a transform does neither.
    const AnimationCurve* curves = clip.curves.data();
    CurveTarget* kept = curveTargets_.data();
    std::size_t count = clip.curves.size();
    for (std::size_t i = 0; i < count; ++i) {
        const AnimationCurve& curve = curves[i];
        Transform* target = curveTarget(curve, kept[i]);
        if (target && curve.property != CurveProperty::active) {
            pose(curve, kept[i], *target, time);
            continue;
        }
        if (!target) reportCurveOnce(clip, curve);
        else curve.apply(*target, time);
        // Switching the animated object (or an ancestor) off stops the clip: the pose ends there.
        if (target && (!isActiveAndEnabled() || session_ != session)) return;
        // A curve added to the clip meanwhile is posed from the next step, which finds the list
        // grown and looks every path up again.
        curves = clip.curves.data();
        kept = curveTargets_.data();
        count = std::min(clip.curves.size(), curveTargets_.size());
    }
}

Transform* Animation::curveTarget(const AnimationCurve& curve, CurveTarget& kept) {
    // The quick case in line: a chain found for this path while nothing was renamed, added or
    // taken away (a kept path is never empty or ".", which pose the animated object itself).
    if (kept.checked && kept.checkedAt == GameObject::layoutStamp() && !kept.chain.empty() && samePath(kept.path, curve.path))
        if (GameObject* there = kept.chain.back().object.get()) return &there->transform();
    return findCurveTarget(curve, kept);
}

Transform* Animation::findCurveTarget(const AnimationCurve& curve, CurveTarget& kept) {
    if (curve.path.empty() || (curve.path.size() == 1 && curve.path[0] == '.')) return &transform();
    const uint64_t stamp = GameObject::layoutStamp();
    kept.checked = false;
    if (GameObject* there = stillLeadsThere(gameObject(), curve.path, kept.chain)) {
        markChecked(kept, curve.path, stamp);
        return &there->transform();
    }
    kept.chain.clear();
    Transform* found = transform().find(curve.path);
    if (!found) return nullptr;
    for (GameObject* node = &found->gameObject(); node != &gameObject(); node = node->parent())
        kept.chain.push_back({node, node->parent()->childCount()});
    std::reverse(kept.chain.begin(), kept.chain.end());
    markChecked(kept, curve.path, stamp);
    return found;
}

void Animation::pose(const AnimationCurve& curve, CurveTarget& kept, Transform& target, float at) {
    if (curve.keys.empty()) return;
    // A value the target already has is not set again (the transform sees to it).
    const Vec3 value = curve.evaluate(at, kept.nextKey);
    switch (curve.property) {
    case CurveProperty::position: target.setLocalPosition(value); return;
    case CurveProperty::rotation:
        if (!kept.rotationKnown || !sameBits(kept.euler, value)) keepRotation(kept, value);
        target.setLocalRotation(kept.rotation);
        return;
    case CurveProperty::scale: target.setLocalScale(value); return;
    case CurveProperty::active: return; // switched by poseCurves, which then looks at what it did
    }
}

void Animation::keepRotation(CurveTarget& kept, Vec3 euler) {
    const bool all = !kept.rotationKnown;
    const bool yawMoved = all || !sameBits(kept.euler.y, euler.y);
    const bool pitchMoved = all || !sameBits(kept.euler.x, euler.x);
    if (yawMoved) kept.yaw = Quat::yawTurn(euler.y);
    if (pitchMoved) kept.pitch = Quat::pitchTurn(euler.x);
    if (yawMoved || pitchMoved) kept.yawPitch = kept.yaw * kept.pitch;
    if (all || !sameBits(kept.euler.z, euler.z)) kept.roll = Quat::rollTurn(euler.z);
    // What Quat::fromEuler(euler) gives: yaw * pitch * roll, the first product kept.
    kept.rotation = kept.yawPitch * kept.roll;
    kept.euler = euler;
    kept.rotationKnown = true;
}

void Animation::reportCurveOnce(const AnimationClip& clip, const AnimationCurve& curve) {
    if (!reported_.emplace(clip.name(), clip.moments.size() + static_cast<std::size_t>(&curve - clip.curves.data()),
                           "curve").second)
        return;
    Log::error("animation clip '" + clip.name() + "', curve on '" + curve.path + "': no object at that path below '" +
               gameObject().path() + "'");
}

bool Animation::fireMoments(const AnimationClip& clip, double from, double to, bool includeStart) {
    const uint64_t session = session_;
    for (std::size_t i = 0; i < clip.moments.size(); ++i) {
        const double t = static_cast<double>(clip.moments[i].time);
        const bool afterStart = includeStart ? true : t > from + tolerance;
        if (!afterStart || t > to + tolerance) continue;
        const AnimationMoment moment = clip.moments[i]; // a copy: the operation may change the clip
        fireMoment(clip, moment, i);
        if (session_ != session || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animation::fireMoment(const AnimationClip& clip, const AnimationMoment& moment, std::size_t index) {
    // Handles, since an operation may add or destroy components.
    std::vector<Handle<Component>> targets;
    for (const auto& c : gameObject().components())
        if (!GameObject::isGoing(*c)) targets.emplace_back(c.get());

    bool answered = false;
    for (const Handle<Component>& h : targets) {
        Component* c = h.get();
        if (!c) continue;
        const OpInfo* op = c->type().op(moment.operation);
        if (!op) continue;
        answered = true;
        Value argument;
        if (op->parameter != ValueKind::none && !coerceValue(moment.argument, op->parameter, argument)) {
            reportOnce(clip, moment, index,
                       c->type().name + "." + moment.operation + " takes " + kindName(op->parameter) +
                           ", the moment gives " + describeValue(moment.argument));
            continue;
        }
        op->invoke(*c, argument);
    }
    if (!answered)
        reportOnce(clip, moment, index, "no component of the object has an operation '" + moment.operation + "'");
}

void Animation::reportOnce(const AnimationClip& clip, const AnimationMoment& moment, std::size_t index,
                           const std::string& problem) {
    if (!reported_.emplace(clip.name(), index, problem).second) return;
    Log::error("animation clip '" + clip.name() + "', moment '" + moment.operation + "' at " + seconds(moment.time) +
               ", on '" + gameObject().path() + "': " + problem);
}

} // namespace sw
