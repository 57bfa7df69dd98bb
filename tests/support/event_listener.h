#pragma once
// Test helper: subscribes a handler to a static event for the listener's lifetime, so a test never
// leaves a handler behind on an event that outlives it.
#include <functional>

#include "engine/event.h"

namespace sw::testing {

template <class Signature>
class Listener {
public:
    Listener(Event<Signature>& event, std::function<Signature> handler)
        : event_(event), token_(event.add(std::move(handler))) {}
    ~Listener() { event_.remove(token_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Event<Signature>& event_;
    typename Event<Signature>::Token token_;
};

} // namespace sw::testing
