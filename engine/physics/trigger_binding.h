#pragma once
// Calls scene-bound operations when a body enters this object's trigger volume (`onEnter`) and when
// it leaves it again (`onExit`): how a scene wires a place in a level to an operation that no code
// calls (a hand-over point, a door, a stretch of slow motion). Bodies whose object does not carry
// `tag` are ignored; an empty tag lets every body through. With `once`, only the first entry after
// the scene loads counts, and only the exit that follows it.
#include <string>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"

namespace sw {

class TriggerBinding final : public Component {
public:
    std::string tag;
    bool once = false;
    std::vector<Binding> onEnter;
    std::vector<Binding> onExit;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    SW_COMPONENT(TriggerBinding, SW_FIELD(tag), SW_FIELD(once), SW_FIELD(onEnter), SW_FIELD(onExit))

private:
    bool counts(const Collider& other) const;

    bool fired_ = false;
    bool exited_ = false;
};

} // namespace sw
