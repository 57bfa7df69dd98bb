#pragma once
// What the player did, as the game took it: the input mapper reports each action it applies,
// in the terms of an input script, so a session can be written down and replayed.
#include <string>

#include "engine/value.h"

namespace sw::frontend {

class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    virtual void click(const std::string& path) = 0;
    virtual void press(const std::string& path) = 0;
    virtual void release(const std::string& path) = 0;
    virtual void slider(const std::string& path, float value) = 0;
    virtual void axis(const std::string& name, float value) = 0;
    // An operation called on a component, as `call PATH TYPE OPERATION [ARG]` does.
    virtual void call(const std::string& path, const std::string& type, const std::string& operation,
                      const Value& argument) = 0;
    virtual void back() = 0;
    virtual void quit() = 0;
};

} // namespace sw::frontend
