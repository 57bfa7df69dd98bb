#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace sw {

Component::Component() = default;

Component::~Component() {
    // A component freed without the lifecycle (a scene that failed to load) owns no sequences;
    // otherwise onDestroyed already stopped them.
    if (!sequences_.empty() && Runtime::exists()) Runtime::current().sequences().stopAll(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled) Lifecycle::enable(*this);
    else Lifecycle::disable(*this);
}

// Only a live component is in the lists; another only keeps the wish until it is enabled.
void Component::goToSleep() {
    if (live_) Runtime::current().frameLists().sleep(*this);
    else asleep_ = true;
}

void Component::wakeUp() {
    if (live_) Runtime::current().frameLists().wake(*this);
    else asleep_ = false;
}

std::string Component::describe() const {
    return (type_ ? type_->name : std::string("component")) + " on '" + (owner_ ? owner_->path() : "?") + "'";
}

SequenceHandle Component::startSequence(Sequence sequence) {
    if (destroyed_ || !enabled_ || !owner_ || !owner_->activeInHierarchy()) {
        Log::error("cannot start a timed sequence on " + describe() + ": it is not active");
        return {};
    }
    return Runtime::current().sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle& handle) {
    handle.stop();
    handle = {};
}

void Component::stopAllSequences() {
    if (!sequences_.empty()) Runtime::current().sequences().stopAll(*this);
}

namespace {
Sequence callLater(float seconds, std::function<void()> action) {
    co_await wait(seconds);
    action();
}
} // namespace

SequenceHandle Component::callAfter(float seconds, std::function<void()> action) {
    return startSequence(callLater(seconds, std::move(action)));
}

} // namespace sw
