#pragma once
// The parameters of a state-machine animator and its current controller. Headless: there is no
// state machine, so the parameters are the behaviour; each keeps the last value set.
//
// Clip rules stand in for the state machine's one-shot states: when a bool parameter changes to
// the rule's value, the rule's clip starts on the object's Animation, whose moments then call the
// object's components (a pick-up clip reporting the hand-over, a landing clip its dust). Setting a
// bool to the value it already has starts nothing.
//
// Unknown names read false / 0. A trigger is a flag apart from the bools: setTrigger raises it,
// consumeTrigger reads it true once (and lowers it), resetTrigger lowers it. Parameters are kept
// when the component is disabled, and a parameter once set is never taken away.
//
// A caller that sets or reads the same parameters every step (the character controller, the
// robot's look) names them with a Parameter, which keeps where one animator holds the value: the
// look-up by name is made again only for another animator, or, for a name not set yet, once a
// parameter of that kind has been added.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/value.h"

namespace sw {

struct AnimatorClipRule {
    std::string parameter; // a bool parameter
    bool value = true;     // the value that starts the clip
    std::string clip;      // a clip of the object's Animation
    SW_STRUCT(AnimatorClipRule, SW_FIELD(parameter), SW_FIELD(value), SW_FIELD(clip))
};

class Animator;

// A parameter's name with the place one animator keeps its value of kind T (bool or float), found
// at the first ask. The animator's maps never drop an entry and their entries never move, so the
// place stands as long as the animator (whose id no other object ever has); a name the animator
// did not have is asked for again once its map has grown.
template <class T>
class AnimatorParameter {
public:
    explicit AnimatorParameter(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    friend class Animator;
    std::string name_;
    ObjectId animator_{};       // whose place is kept; none at first
    T* value_ = nullptr;        // null: the animator had no such parameter
    const std::string* key_ = nullptr; // the animator's own copy of the name, beside value_
    std::size_t missedAt_ = 0;  // how many parameters of the kind it had then
};

class Animator final : public Component {
public:
    using BoolParameter = AnimatorParameter<bool>;
    using FloatParameter = AnimatorParameter<float>;

    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    std::vector<AnimatorClipRule> clipRules;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    // The same, through a kept parameter.
    void setBool(BoolParameter& parameter, bool value);
    bool getBool(BoolParameter& parameter) const;
    void setFloat(FloatParameter& parameter, float value);
    float getFloat(FloatParameter& parameter) const;

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    // True while raised and not yet consumed.
    bool isTriggerSet(const std::string& name) const;
    // True once per raise.
    bool consumeTrigger(const std::string& name);

    // The controller's name, empty when none.
    std::string controllerName() const {
        return runtimeAnimatorController ? runtimeAnimatorController->name() : std::string();
    }

    // Records for tests: every set call, newest last, the last `historyLimit` kept.
    struct Change {
        std::string_view call; // "setBool", "setFloat", "setInteger", "setTrigger", "resetTrigger"
        std::string_view name; // the animator's own copy (its map's key, which lives as long as it)
        Value value;           // the value set (true / false for triggers)
    };
    static constexpr std::size_t historyLimit = 256;
    // A ring of at most `historyLimit` changes, oldest first. Once full, each new change is
    // written over the oldest in place, so a controller that sets its parameters every step
    // allocates nothing for them.
    class History {
    public:
        std::size_t size() const { return ring_.size(); }
        bool empty() const { return ring_.empty(); }
        const Change& operator[](std::size_t i) const { return ring_[(oldest_ + i) % ring_.size()]; }
        const Change& front() const { return (*this)[0]; }
        const Change& back() const { return (*this)[ring_.size() - 1]; }
        // A change to a bool, float or integer: a full ring writes it over the oldest change in
        // place. `name` must live as long as the history (one of the animator's keys).
        template <class T>
        void add(std::string_view call, std::string_view name, T value);

    private:
        std::vector<Change> ring_;
        std::size_t oldest_ = 0; // where the next change goes once the ring is full
    };
    const History& history() const { return history_; }
    // Times setTrigger(name) was called.
    int triggerCount(const std::string& name) const;

    SW_COMPONENT(Animator, SW_FIELD(runtimeAnimatorController), SW_FIELD(clipRules), SW_OP(setTrigger), SW_OP(resetTrigger))

private:
    // `key` is the name as this animator keeps it, the key of the parameter's map entry.
    template <class T>
    void record(const char* call, const std::string& key, T value) {
        history_.add(call, key, value);
    }
    void startRuleClips(const std::string& parameter, bool value);
    void changeBool(bool& kept, const std::string& key, bool value);
    // Sets the entry of `name` in `map`, added if it is new, and records the change.
    template <class T>
    void setAndRecord(std::map<std::string, T, std::less<>>& map, const char* call, const std::string& name, T value);
    // Where this animator keeps `parameter` in `map`, one of its own (added when `add`), or null.
    template <class T>
    T* place(AnimatorParameter<T>& parameter, std::map<std::string, T, std::less<>>& map, bool add) const;

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> triggerCounts_;
    History history_;
};

} // namespace sw
