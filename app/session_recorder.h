#pragma once
// Writes what the player does in the window as an input script: each action at the real-time
// clock of the frame it reaches, in the script's own words, with the run's start options in the
// header and, at the end, expectations for the scene and every saved value, so the recording
// replays headless to the same end:
//
//   steelwing --headless $(sed -n 's/^# options: //p' FILE) --script FILE
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/input_script.h"
#include "frontend/input/input_recorder.h"

namespace sw {
class Runtime;
}

namespace sw::app {

class SessionRecorder final : public frontend::InputRecorder {
public:
    // `ownKeys` are saved keys the window itself writes (its size); a headless replay never has
    // them, so they are left out of the closing expectations.
    SessionRecorder(std::filesystem::path file, const CommandLine& options, Runtime& runtime,
                    std::vector<std::string> ownKeys = {});

    void click(const std::string& path) override;
    void press(const std::string& path) override;
    void release(const std::string& path) override;
    void slider(const std::string& path, float value) override;
    void axis(const std::string& name, float value) override;
    void call(const std::string& path, const std::string& type, const std::string& operation,
              const Value& argument) override;
    void back() override;
    void quit() override;

    // Writes the file: the header, the actions, the closing expectations and a quit. Returns false
    // with the reason when the file cannot be written.
    bool finish(std::string& error);
    const std::vector<ScriptAction>& actions() const { return actions_; }

    // The start options a replay needs, as command-line words ("--seed 3 --scene GamePlay").
    static std::string replayOptions(const CommandLine& options);

private:
    ScriptAction& add(ActionKind kind, const std::string& target);

    std::filesystem::path file_;
    std::string options_;
    Runtime& runtime_;
    std::vector<std::string> ownKeys_;
    std::vector<ScriptAction> actions_;
    bool freshSave_ = false;
};

} // namespace sw::app
