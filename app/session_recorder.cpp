/*
 * Turns a windowed session into a replayable script. Input calls append actions to a list in
 * memory, stamped with the runtime's real clock, and nothing reaches the disk until finish. That
 * method reads the scene and the saves as they stand when it is called, turns them into
 * expectations, and writes header, actions, expectations and a quit in one go.
 */
#include "app/session_recorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/number_text.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/scene.h"

namespace sw::app {
namespace {

// A line is applied before the first frame that starts at or after its time, so a time rounded
// down to the microsecond (never past the frame's start, never back to the previous frame's)
// keeps every action in the frame it reached.
double scriptTime(double clock) { return std::floor(clock * 1e6) / 1e6; }

// The kind picks both the expectation and the getter, so a value is read back as the type it was
// stored under. The time is left unset here; finish stamps it.
ScriptAction savedExpectation(const SaveStore& saves, const std::string& key, SavedKind kind) {
    ScriptAction a;
    a.target = key;
    switch (kind) {
    case SavedKind::integer:
        a.kind = ActionKind::expectSaveInt;
        a.integer = saves.getInt(key);
        break;
    case SavedKind::real:
        a.kind = ActionKind::expectSaveFloat;
        a.number = static_cast<double>(saves.getFloat(key));
        break;
    case SavedKind::text:
        a.kind = ActionKind::expectSaveString;
        a.text = saves.getString(key);
        break;
    }
    return a;
}

} // namespace

// Whether the save is fresh has to be judged now: by the time finish writes the header, the
// session may have added entries of its own.
SessionRecorder::SessionRecorder(std::filesystem::path file, const CommandLine& options, Runtime& runtime,
                                 std::vector<std::string> ownKeys)
    : file_(std::move(file)), options_(replayOptions(options)), runtime_(runtime), ownKeys_(std::move(ownKeys)),
      freshSave_(runtime.saves().entries().empty()) {}

// The seed is written even at its default, the rest only when it differs or was given. Seed 3 and
// level 2 at the default frame duration give "--seed 3 --level 2".
std::string SessionRecorder::replayOptions(const CommandLine& options) {
    std::string words = "--seed " + std::to_string(options.seed);
    if (options.frameSeconds != CommandLine{}.frameSeconds) words += " --dt " + formatNumber(options.frameSeconds);
    if (options.scene) words += " --scene " + *options.scene;
    if (options.level) words += " --level " + std::to_string(*options.level);
    return words;
}

// The reference points into actions_, so it holds only until the next add, which may move the
// list. Callers fill in their extra fields at once.
ScriptAction& SessionRecorder::add(ActionKind kind, const std::string& target) {
    ScriptAction& a = actions_.emplace_back();
    // A clock of 1.2345678 is stored as 1.234567.
    a.at = scriptTime(runtime_.realClock());
    a.kind = kind;
    a.target = target;
    return a;
}

void SessionRecorder::click(const std::string& path) { add(ActionKind::click, path); }
void SessionRecorder::press(const std::string& path) { add(ActionKind::press, path); }
void SessionRecorder::release(const std::string& path) { add(ActionKind::release, path); }
void SessionRecorder::slider(const std::string& path, float value) {
    add(ActionKind::slider, path).number = static_cast<double>(value);
}
void SessionRecorder::axis(const std::string& name, float value) {
    add(ActionKind::axis, name).number = static_cast<double>(value);
}
void SessionRecorder::call(const std::string& path, const std::string& type, const std::string& operation,
                           const Value& argument) {
    ScriptAction& a = add(ActionKind::call, path);
    a.typeName = type;
    a.operation = operation;
    a.argument = argument;
}
void SessionRecorder::back() { add(ActionKind::keyBack, {}); }
// The recording ends with a quit whoever ends the session, so the player's own needs no line.
void SessionRecorder::quit() {}

bool SessionRecorder::finish(std::string& error) {
    // The closing expectations are checked where the player stopped: at the next frame's start.
    const std::string scene = runtime_.scenes().activeScene().name();
    std::vector<ScriptAction> closing;
    ScriptAction sceneCheck;
    sceneCheck.kind = ActionKind::expectScene;
    sceneCheck.target = scene;
    closing.push_back(sceneCheck);
    // Keys the window writes are skipped here, since a headless replay would fail on them.
    for (const auto& [key, kind] : runtime_.saves().entries())
        if (std::find(ownKeys_.begin(), ownKeys_.end(), key) == ownKeys_.end())
            closing.push_back(savedExpectation(runtime_.saves(), key, kind));
    ScriptAction end;
    end.kind = ActionKind::quit;
    closing.push_back(end);
    // One time serves the whole closing block. It comes from the same clock and rounding as the
    // actions.
    const double at = scriptTime(runtime_.realClock());

    // Opening truncates a file already there.
    std::ofstream out(file_);
    if (!out) {
        error = "cannot write the recording to " + file_.string();
        return false;
    }
    out << "# A session recorded in the window. Replay it with:\n"
        << "#   steelwing --headless " << options_ << " --script " << file_.filename().string() << "\n"
        << "# options: " << options_ << "\n"
        << (freshSave_ ? "# It started on a fresh save; replay it on a fresh one.\n"
                       : "# It started on a save that held progress: replay it on a copy of that save as it was.\n");
    for (const ScriptAction& a : actions_) out << describe(a) << "\n";
    // The closing lines stay out of actions_, so actions() still counts only what the player did.
    for (ScriptAction& a : closing) {
        a.at = at;
        out << describe(a) << "\n";
    }
    // Buffered text may not have been written yet. Flushing before the check lets a full disk, for
    // instance, be reported instead of going unnoticed when the stream closes.
    out.flush();
    if (!out) {
        error = "cannot write the recording to " + file_.string();
        return false;
    }
    return true;
}

} // namespace sw::app
