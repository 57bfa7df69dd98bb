/*
 * Keeps an animator's parameters in one map per kind; a set adds the entry if it is new, a read
 * never does. Each set stores the value and then logs it in the history ring under the map's own
 * key. Both forms of setBool() meet in changeBool(), which also starts clips when the value
 * changed. The forms taking a parameter object go through place(), which keeps pointers into map
 * entries, so entries must not be erased.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace sw {

SW_REGISTER_COMPONENT(Animator)

namespace {

template <class Map>
typename Map::mapped_type valueOr(const Map& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

} // namespace

template <class T>
void Animator::History::add(std::string_view call, std::string_view name, T value) {
    if (ring_.size() < historyLimit) {
        ring_.push_back({call, name, Value(value)});
        return;
    }
    // Once the ring is full, `oldest_` is both the slot to overwrite and the start of the reading
    // order; from 255 the step below wraps it to 0.
    Change& slot = ring_[oldest_];
    slot.call = call;
    slot.name = name;
    slot.value = value; // in place when the slot held a T
    oldest_ = (oldest_ + 1) % historyLimit;
}

template <class T>
T* Animator::place(AnimatorParameter<T>& parameter, std::map<std::string, T, std::less<>>& map, bool add) const {
    if (parameter.animator_ == id()) {
        if (parameter.value_) return parameter.value_;
        // A miss is remembered with the map's size: entries are only added, so the same size means
        // the name is still absent. After a miss among 3 floats, the search is made again once
        // there are 4.
        if (!add && parameter.missedAt_ == map.size()) return nullptr; // nothing of the kind added since
    }
    parameter.animator_ = id();
    const auto it = add ? map.try_emplace(parameter.name_, T{}).first : map.find(parameter.name_);
    parameter.value_ = it == map.end() ? nullptr : &it->second;
    parameter.key_ = it == map.end() ? nullptr : &it->first;
    parameter.missedAt_ = map.size();
    return parameter.value_;
}

void Animator::setBool(const std::string& name, bool value) {
    // One look-up: the controller sets its parameters every physics step.
    const auto kept = bools_.try_emplace(name, false).first;
    changeBool(kept->second, kept->first, value);
}

void Animator::setBool(BoolParameter& parameter, bool value) {
    bool& kept = *place(parameter, bools_, true);
    changeBool(kept, *parameter.key_, value);
}

void Animator::changeBool(bool& kept, const std::string& key, bool value) {
    // Compared before the store. A new name starts as false, so a first set to false is no change
    // and starts no clip, while a first set to true is one.
    const bool changed = kept != value;
    kept = value;
    record("setBool", key, value);
    // Comes last, so that whatever the clip's start calls already reads the new value.
    if (changed) startRuleClips(key, value);
}

template <class T>
void Animator::setAndRecord(std::map<std::string, T, std::less<>>& map, const char* call, const std::string& name,
                            T value) {
    const auto kept = map.try_emplace(name, T{}).first;
    kept->second = value;
    record(call, kept->first, value);
}

void Animator::startRuleClips(const std::string& parameter, bool value) {
    for (const AnimatorClipRule& rule : clipRules) {
        if (rule.parameter != parameter || rule.value != value) continue;
        Animation* animation = getComponent<Animation>();
        if (!animation || !animation->play(rule.clip))
            Log::error("Animator on '" + gameObject().name() + "': no clip '" + rule.clip + "' to play for '" +
                       parameter + "'");
    }
}
bool Animator::getBool(const std::string& name) const { return valueOr(bools_, name); }

// The reads look up without adding, so the maps are only read through these casts.
bool Animator::getBool(BoolParameter& parameter) const {
    const bool* kept = place(parameter, const_cast<std::map<std::string, bool, std::less<>>&>(bools_), false);
    return kept && *kept;
}

void Animator::setFloat(const std::string& name, float value) { setAndRecord(floats_, "setFloat", name, value); }

void Animator::setFloat(FloatParameter& parameter, float value) {
    *place(parameter, floats_, true) = value;
    // place() has filled `key_` just above. The history holds only a view of the name, so it needs
    // the map's key, not a caller's string.
    record("setFloat", *parameter.key_, value);
}

float Animator::getFloat(const std::string& name) const { return valueOr(floats_, name); }

float Animator::getFloat(FloatParameter& parameter) const {
    const float* kept = place(parameter, const_cast<std::map<std::string, float, std::less<>>&>(floats_), false);
    return kept ? *kept : 0.0f;
}

void Animator::setInteger(const std::string& name, int value) { setAndRecord(integers_, "setInteger", name, value); }
int Animator::getInteger(const std::string& name) const { return valueOr(integers_, name); }

void Animator::setTrigger(const std::string& name) {
    // Counts calls, not raises: two sets before one consumeTrigger() count as 2 but are consumed
    // once.
    ++triggerCounts_[name];
    setAndRecord(triggers_, "setTrigger", name, true);
}

void Animator::resetTrigger(const std::string& name) { setAndRecord(triggers_, "resetTrigger", name, false); }

bool Animator::isTriggerSet(const std::string& name) const { return valueOr(triggers_, name); }

bool Animator::consumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    // Lowered without a history record, unlike resetTrigger(), and the entry stays in the map.
    it->second = false;
    return true;
}

int Animator::triggerCount(const std::string& name) const { return valueOr(triggerCounts_, name); }

} // namespace sw
