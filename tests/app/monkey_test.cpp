// Random play finds a game left frozen with no dialog open, and the script it keeps plays the same
// run again up to the same failure; a freeze behind a dialog is the game's own pause, not a fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless_runner.h"
#include "app/monkey.h"
#include "app/script_runner.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace sw::app::testing {
namespace {

namespace fs = std::filesystem;

// The scene texts below name this type and its operations as strings, so a rename here has to be
// made there too.
class Freezer final : public Component {
public:
    // Filled from the scene's "HUD/PauseDialog" path. The stuck scene gives no dialog, hence the
    // null checks before use.
    Handle<GameObject> dialog;
    void freeze() { Time::setTimeScale(0.0f); }
    // Stops time exactly as freeze does; the shown dialog is the one difference, and the two tests
    // turn on it.
    void pause() {
        Time::setTimeScale(0.0f);
        if (GameObject* d = dialog.get()) d->setActive(true);
    }
    void resume() {
        Time::setTimeScale(1.0f);
        if (GameObject* d = dialog.get()) d->setActive(false);
    }
    SW_COMPONENT(Freezer, SW_FIELD(dialog), SW_OP(freeze), SW_OP(pause), SW_OP(resume))
};
SW_REGISTER_COMPONENT(Freezer)

// `withStuckButton`: a button that freezes the game with nothing on screen to undo it; else a
// pause button whose dialog resumes.
std::string sceneText(bool withStuckButton) {
    // Stuck is the scene's only button, so once it is tapped nothing can set the time scale back
    // to 1.
    if (withStuckButton)
        return R"({"objects": [{"name": "Game", "components": [{"type": "Freezer"}]},
          {"name": "Stuck", "components": [{"type": "Button", "onClick": [{"target": "Game", "component": "Freezer", "op": "freeze"}]}]}]})";
    // The dialog starts inactive, so Resume comes into play only after Pause has run, and resuming
    // hides it again.
    return R"({"objects": [
      {"name": "Game", "components": [{"type": "Freezer", "dialog": "HUD/PauseDialog"}]},
      {"name": "HUD", "children": [
        {"name": "Pause", "components": [{"type": "Button", "onClick": [{"target": "Game", "component": "Freezer", "op": "pause"}]}]},
        {"name": "PauseDialog", "active": false, "children": [
          {"name": "Resume", "components": [{"type": "Button", "onClick": [{"target": "Game", "component": "Freezer", "op": "resume"}]}]}]}]}]})";
}

class MonkeyTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    MonkeyTest() : dir_(fs::temp_directory_path() / ("steelwing-monkey-" + std::to_string(getpid()))) {
        Log::setEcho(false);
        fs::create_directories(dir_);
    }
    ~MonkeyTest() override { fs::remove_all(dir_); }

    void load(Runtime& runtime, bool withStuckButton) {
        const fs::path file = dir_ / "monkey.scene.json";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the scene is loaded.
        std::ofstream(file) << sceneText(withStuckButton);
        runtime.scenes().setBuild({{"Monkey", file}});
        ASSERT_TRUE(runtime.scenes().loadNow(0));
    }

    // Plays at random until the events run out or something goes wrong; returns what did.
    static std::string play(Runtime& runtime, Monkey& monkey) {
        // Time is the frame count times the frame length, not a running sum, so rounding errors do
        // not pile up. A frame numbered n is given n * frame before it runs and (n + 1) * frame
        // after.
        uint64_t frames = 0;
        const double frame = runtime.options().frameSeconds;
        while (!monkey.done()) {
            monkey.beforeFrame(static_cast<double>(frames) * frame);
            runtime.runFrame();
            ++frames;
            const std::string violation = monkey.afterFrame(runtime, static_cast<double>(frames) * frame);
            if (!violation.empty()) return violation;
        }
        return {};
    }

    fs::path dir_;
};

TEST_F(MonkeyTest, AFreezeWithNoDialogIsCaughtAndItsScriptReplaysIt) {
    const fs::path script = dir_ / "failure.script";
    {
        // This block destroys the first runtime before the replay makes its own, so only the
        // script file carries over.
        Runtime runtime;
        load(runtime, true);
        Monkey monkey(5000, 3);
        const std::string violation = play(runtime, monkey);
        ASSERT_NE(violation.find("frozen (time scale 0)"), std::string::npos) << violation;
        ASSERT_TRUE(writeMonkeyScript(script.string(), monkey, "steelwing --headless ...", violation));
    }
    InputScript replay;
    std::vector<std::string> errors;
    ASSERT_TRUE(loadScript(script, 1e6, replay, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_FALSE(replay.actions.empty());
    // The script ends with the expectation that the frozen game breaks; the actions before it lead
    // up to the freeze.
    EXPECT_EQ(replay.actions.back().kind, ActionKind::expectTimescale);

    Runtime runtime;
    load(runtime, true);
    ScriptRunner runner(replay);
    runFrames(runtime, &runner, 1e6);
    // A second failure would mean that an earlier line also went wrong, so the replay had left the
    // path of the random run.
    EXPECT_EQ(runner.failed(), 1) << "the replay fails where the random run did, and only there";
    ASSERT_FALSE(runner.failures().empty());
    EXPECT_NE(runner.failures().back().find("expected time scale 1, found 0"), std::string::npos);
}

TEST_F(MonkeyTest, APauseBehindItsDialogIsNoFault) {
    Runtime runtime;
    load(runtime, false);
    Monkey monkey(3000, 3);
    EXPECT_EQ(play(runtime, monkey), "");
    // Confirms that the run ended because all its events were spent.
    EXPECT_EQ(monkey.eventsDone(), 3000u);
}

} // namespace
} // namespace sw::app::testing
