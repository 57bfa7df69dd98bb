#pragma once
// Input scripts: the player's part of a headless run, one timed action or expectation a line.
//
//   # comment
//   at 1.0 click HUD/OpenButton
//   at 2.6 expect text HUD/Status "Open"
//
// Every line starts with `at T`, T in seconds of real time, never decreasing. A path, name or text
// with spaces is written in double quotes (\" and \\ inside). The whole script is checked before
// the run starts; every problem is reported as "FILE:LINE: message".
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/value.h"

namespace sw::app {

enum class ActionKind {
    click,
    tap,
    press,
    release,
    slider,
    axis,
    keyBack,
    call,
    move,
    expectActive,
    expectInactive,
    expectText,
    expectFill,
    expectSaveInt,
    expectSaveFloat,
    expectSaveString,
    expectScene,
    expectTimescale,
    expectLog,
    screenshot,
    quit,
};

struct ScriptAction {
    int line = 0;
    double at = 0.0;           // real time, seconds since the start
    ActionKind kind = ActionKind::quit;
    std::string target;        // object path; the axis name, save key or scene name
    std::string typeName;      // call: component type
    std::string operation;     // call: bindable operation
    std::string text;          // expected text, log text, save string; screenshot: the file
    double number = 0.0;       // slider, axis, fill, save float, time scale
    int32_t integer = 0;       // save int
    Vec3 position{};           // move; tap: x and y in reference pixels
    Value argument;            // call: the optional argument

    bool isExpectation() const;
};

struct InputScript {
    std::string file;          // as the messages name it
    std::vector<ScriptAction> actions;
};

// Parses `text`. `file` names the script in messages; `longestRun` is the run's bound in seconds
// (a line due later cannot run). Returns false when any line is wrong, with one message per problem.
bool parseScript(std::string_view text, const std::string& file, double longestRun, InputScript& out,
                 std::vector<std::string>& errors);
// Reads and parses the file at `path`.
bool loadScript(const std::filesystem::path& path, double longestRun, InputScript& out,
                std::vector<std::string>& errors);

// Every action's form, one a line ("  at T tap X Y"), for the runner's help.
std::string actionForms();

// The line in its written form, numbers in shortest form and texts quoted:
// `at 2.6 expect text HUD/Status "Open"`.
std::string describe(const ScriptAction& action);

} // namespace sw::app
