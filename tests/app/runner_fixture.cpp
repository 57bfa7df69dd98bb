#include "tests/app/runner_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/application.h"
#include "engine/game_object.h"

namespace sw::app::testing {

SW_REGISTER_COMPONENT(Probe)

void Probe::quitNow() {
    record("quitNow");
    Application::quit();
}

namespace {

// Buttons and a slider bound to the probe; an inactive branch; a body under a moved parent; a
// root kept across loads; and two roots of one name, one of them kept across loads, so a path
// that names both is ambiguous only when every loaded scene is searched.
constexpr const char* sceneText = R"({
  "objects": [
    {"name": "Target", "components": [{"type": "Probe"}]},
    {"name": "HUD", "children": [
      {"name": "Status", "components": [{"type": "Text", "text": "Ready"}]},
      {"name": "Fill", "components": [{"type": "Image", "fillAmount": 0.5}]},
      {"name": "Open", "components": [{"type": "Button",
        "onClick": [{"target": "Target", "component": "Probe", "op": "ping"}]}]},
      {"name": "Hold", "components": [{"type": "Button",
        "onPress": [{"target": "Target", "component": "Probe", "op": "setCount", "arg": 1}],
        "onRelease": [{"target": "Target", "component": "Probe", "op": "setCount", "arg": 0}]}]},
      {"name": "Locked", "components": [{"type": "Button", "interactable": false}]},
      {"name": "Volume", "components": [{"type": "Slider",
        "onValueChanged": [{"target": "Target", "component": "Probe", "op": "setLevel"}]}]},
      {"name": "LockedSlider", "components": [{"type": "Slider", "interactable": false}]}
    ]},
    {"name": "Hidden", "active": false, "children": [
      {"name": "Child"},
      {"name": "Button", "components": [{"type": "Button"}]}
    ]},
    {"name": "Twin"},
    {"name": "Twin", "survive": true},
    {"name": "Rig", "position": [10, 0, 0], "children": [
      {"name": "Body", "components": [{"type": "Rigidbody", "useGravity": false, "velocity": [1, 2, 3]}]}
    ]},
    {"name": "Keeper", "survive": true}
  ]
})";

} // namespace

void loadTestScene(Runtime& runtime) {
    // One file per process: ctest runs the cases of this fixture in parallel processes.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("runner_test." + std::to_string(getpid()) + ".scene.json");
    std::ofstream(file) << sceneText;
    ASSERT_TRUE(runtime.scenes().loadFile("Test", file));
}

ScriptAction parseLine(const std::string& line) {
    InputScript script = parseText(line);
    EXPECT_EQ(script.actions.size(), 1u) << line;
    return script.actions.empty() ? ScriptAction{} : script.actions.front();
}

InputScript parseText(const std::string& text, double longestRun) {
    InputScript script;
    std::vector<std::string> errors;
    EXPECT_TRUE(parseScript(text, "test.script", longestRun, script, errors)) << (errors.empty() ? "" : errors[0]);
    return script;
}

Probe& target() { return *GameObject::find("Target")->getComponent<Probe>(); }

} // namespace sw::app::testing
