#pragma once
// A small scene for the runner's tests, and a probe component whose operations record how and
// when a script reached them.
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/component.h"
#include "engine/runtime.h"

namespace sw::app::testing {

class Probe final : public Component {
public:
    // Shared by every probe and cleared by the fixture: what the operations saw, in order, as
    // "operation@frame".
    static inline std::vector<std::string> calls;
    static inline int quitNotices = 0;

    int count = 0;
    float level = 0.0f;
    bool flag = false;
    std::string name;

    void ping() { record("ping"); }
    void setCount(int value) {
        count = value;
        record("setCount " + std::to_string(value));
    }
    void setLevel(float value) {
        level = value;
        record("setLevel");
    }
    void setFlag(bool value) { flag = value; }
    void setName(std::string value) { name = std::move(value); }
    void quitNow();
    void onApplicationQuit() override { ++quitNotices; }

    SW_COMPONENT(Probe, SW_OP(ping), SW_OP(setCount), SW_OP(setLevel), SW_OP(setFlag), SW_OP(setName),
                 SW_OP(quitNow))

private:
    void record(const std::string& what) { calls.push_back(what + "@" + std::to_string(Runtime::current().frameCount())); }
};

// Loads the test scene ("Test") into `runtime`; fails the test if it does not load.
void loadTestScene(Runtime& runtime);

// The one line of `line` parsed (with a generous run length); fails the test if it does not parse.
ScriptAction parseLine(const std::string& line);
// The whole `text` parsed as "test.script".
InputScript parseText(const std::string& text, double longestRun = 600.0);

// The probe on the scene's "Target" object.
Probe& target();

} // namespace sw::app::testing
