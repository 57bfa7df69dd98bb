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
// when the component is disabled.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/component.h"
#include "engine/value.h"

namespace sw {

struct AnimatorClipRule {
    std::string parameter; // a bool parameter
    bool value = true;     // the value that starts the clip
    std::string clip;      // a clip of the object's Animation
    SW_STRUCT(AnimatorClipRule, SW_FIELD(parameter), SW_FIELD(value), SW_FIELD(clip))
};

class Animator final : public Component {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    std::vector<AnimatorClipRule> clipRules;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;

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
        std::string name;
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
        void add(std::string_view call, const std::string& name, Value value);

    private:
        std::vector<Change> ring_;
        std::size_t oldest_ = 0; // where the next change goes once the ring is full
    };
    const History& history() const { return history_; }
    // Times setTrigger(name) was called.
    int triggerCount(const std::string& name) const;

    SW_COMPONENT(Animator, SW_FIELD(runtimeAnimatorController), SW_FIELD(clipRules), SW_OP(setTrigger), SW_OP(resetTrigger))

private:
    void record(const char* call, const std::string& name, Value value);
    void startRuleClips(const std::string& parameter, bool value);

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> triggerCounts_;
    History history_;
};

} // namespace sw
