/*
 * Plays random input into the running game and checks a set of rules between frames. beforeFrame()
 * either counts down a wait or spends one event through act(), whose helpers build a ScriptAction
 * and hand it to apply(), which records the ones that took effect. afterFrame() runs violation(),
 * which returns the first broken rule and, where a script line can express it, stores an
 * expectation that writeMonkeyScript() puts after the events. One random generator serves every
 * choice, so changing the number or order of draws changes what a given seed plays.
 */
#include "app/monkey.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>

#include "app/script_runner.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace sw::app {
namespace {

// holdAxis() draws over the array's own size, so a name added here is played at once, but existing
// seeds then play differently.
constexpr const char* axes[] = {"Horizontal", "Vertical", "Horizontal_Touch"};
// Saved counts: none of them may go below 0.
constexpr const char* savedCounts[] = {"coins", "XP", "LevelsUnlocked", "RateIt", "SnowLevel", "SnowLevelSelected",
                                       "ChapterLevel", "robot1", "robot2", "TermsShown"};
// The highest count still accepted: 16 passes violation(), 17 does not.
constexpr int mostLevelsUnlocked = 16;

// `word` must be given in lower case, since only `text` is lowered: "OnExitClicked" mentions
// "exit".
bool mentions(const std::string& text, std::string_view word) {
    std::string lower = text;
    // tolower() is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

// Judges a button by the names of the operations bound to its click, not by its label or object
// name. A binding with no operation is passed over.
bool quits(const Button& button) {
    for (const Binding& binding : button.onClick)
        if (binding.op && (mentions(binding.op->name, "quit") || mentions(binding.op->name, "exit"))) return true;
    return false;
}

// Visits parents before their children, inactive objects included, so a visitor has to test for
// activity itself. The visiting order is also the order of pickTarget()'s list, which makes it
// part of what a seed plays.
void eachObject(Runtime& runtime, const std::function<void(GameObject&)>& visit) {
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        visit(object);
        for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i));
    };
    for (Scene* scene : runtime.scenes().loadedScenes())
        for (const auto& root : scene->roots()) walk(*root);
}

// A path a script can name the object by: it must name this object alone.
bool uniquelyNamed(Runtime& runtime, const GameObject& object, std::string& path) {
    // Two siblings with the same name share a path and give a total of 2, so neither is offered;
    // the script runner's findObject() refuses such a path too.
    path = object.path();
    int total = 0;
    for (Scene* scene : runtime.scenes().loadedScenes()) {
        int matches = 0;
        findByPath(scene->roots(), path, &matches);
        total += matches;
    }
    return total == 1;
}

ScriptAction actionAt(double clock, ActionKind kind) {
    ScriptAction action;
    action.at = clock;
    action.kind = kind;
    return action;
}

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A dialog is open when an object whose name says it is a dialog is up (the flying mode's pause
// and out-of-fuel dialogs freeze the game on purpose).
bool dialogOpen(Runtime& runtime) {
    bool open = false;
    eachObject(runtime, [&](GameObject& object) {
        if (!open && object.activeInHierarchy() &&
            (mentions(object.name(), "dialog") || mentions(object.name(), "dialoug") || mentions(object.name(), "pause")))
            open = true;
    });
    return open;
}

} // namespace

Monkey::Monkey(uint64_t events, uint32_t seed) : random_(seed), eventsLeft_(events) {}

// A wait of 3 skips the next three calls and the fourth acts again. The wait was paid for as one
// event when it was drawn; the skipped frames cost none.
void Monkey::beforeFrame(double clock) {
    clock_ = clock;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    if (eventsLeft_ == 0) return;
    --eventsLeft_;
    ++eventsDone_;
    act(clock);
}

// Out of 100 rolls, 0-39 tap, 40-49 press or release, 50-57 drag, 58-69 move an axis, 70-72 press
// back and 73-99 wait. A choice that finds nothing to act on falls through to the later tests,
// which the same roll also passes: a roll of 10 with no button on screen tries a hold, then a
// slider, and ends at holdAxis(), which needs no object.
void Monkey::act(double clock) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    if (roll < 40 && tap(clock)) return;
    if (roll < 50 && holdOrLetGo(clock)) return;
    if (roll < 58 && drag(clock)) return;
    if (roll < 70) return holdAxis(clock);
    if (roll < 73) {
        return apply(actionAt(clock, ActionKind::keyBack));
    }
    framesToWait_ = std::uniform_int_distribution<int>(1, 40)(random_);
}

// One of the objects `usable` accepts that a script line can name, at random; false when none is.
bool Monkey::pickTarget(const std::function<bool(GameObject&)>& usable, std::string& target) {
    Runtime& runtime = Runtime::current();
    std::vector<std::string> paths;
    eachObject(runtime, [&](GameObject& object) {
        std::string path;
        // `usable` runs first, even for objects whose path is then rejected. tap()'s test may draw
        // a random number, so swapping the two would change the run of a seed.
        if (usable(object) && uniquelyNamed(runtime, object, path)) paths.push_back(path);
    });
    if (paths.empty()) return false;
    target = paths[std::uniform_int_distribution<std::size_t>(0, paths.size() - 1)(random_)];
    return true;
}

// True means a button was chosen, not that the click was accepted; the event is spent either way.
bool Monkey::tap(double clock) {
    ScriptAction click = actionAt(clock, ActionKind::click);
    const bool found = pickTarget(
        [this](GameObject& object) {
            const Button* button = object.getComponent<Button>();
            if (!button || !button->whyNotTappable().empty()) return false;
            // Drawn once per walk for each tappable quitting button. A button that gets through
            // only joins the list, where it still competes with the others.
            return !quits(*button) || std::uniform_int_distribution<int>(1, quitTapOdds)(random_) == 1;
        },
        click.target);
    if (found) apply(click);
    return found;
}

// Lets go of a held control, or presses one that takes presses.
bool Monkey::holdOrLetGo(double clock) {
    ScriptAction action = actionAt(clock, ActionKind::press);
    // The coin is tossed only while something is held; with nothing held the event goes straight
    // to pressing.
    if (!held_.empty() && std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
        action.kind = ActionKind::release;
        action.target = held_.back();
        // Forgotten before it is looked up, so a control that is gone is not tried again. The
        // false returned for it sends act() on to drag().
        held_.pop_back();
        GameObject* object = nullptr;
        for (Scene* scene : Runtime::current().scenes().loadedScenes())
            if (!object) object = findByPath(scene->roots(), action.target, nullptr);
        if (!object || !object->activeInHierarchy()) return false; // gone with its screen
        apply(action);
        return true;
    }
    const bool found = pickTarget(
        [](GameObject& object) {
            const Button* button = object.getComponent<Button>();
            return button && !button->onPress.empty() && button->whyNotTappable().empty();
        },
        action.target);
    if (!found) return false;
    held_.push_back(action.target);
    apply(action);
    return true;
}

bool Monkey::drag(double clock) {
    ScriptAction action = actionAt(clock, ActionKind::slider);
    const bool found = pickTarget(
        [](GameObject& object) {
            // The script runner's drag() asks for the same three things, so a slider picked here
            // is not refused there.
            const Slider* slider = object.getComponent<Slider>();
            return slider && slider->enabled() && slider->interactable && object.activeInHierarchy();
        },
        action.target);
    if (!found) return false;
    // Whole hundredths, so the script line carries the value exactly.
    action.number = std::uniform_int_distribution<int>(0, 100)(random_) / 100.0;
    apply(action);
    return true;
}

void Monkey::holdAxis(double clock) {
    ScriptAction action = actionAt(clock, ActionKind::axis);
    action.target = axes[std::uniform_int_distribution<std::size_t>(0, std::size(axes) - 1)(random_)];
    const int step = std::uniform_int_distribution<int>(-4, 4)(random_);
    // Quarter steps from -1 to 1: a step of -3 gives -0.75, and 0 centres the axis. Quarters are
    // exact in binary.
    action.number = step / 4.0;
    apply(action);
}

// Applied as a script line is, and kept only when it took effect, so the script replays cleanly.
void Monkey::apply(ScriptAction action) {
    if (!applyLine(action).empty()) return;
    // Numbered from 1 in the order kept, so the size has to be read before the push.
    action.line = static_cast<int>(events_.size()) + 1;
    events_.push_back(std::move(action));
}

std::string Monkey::afterFrame(Runtime& runtime, double clock) {
    if (runtime.hasShutDown()) return {};
    return violation(runtime, clock);
}

// Stamped with the time the latest beforeFrame() was given, which is also the time carried by an
// event of that frame.
void Monkey::expect(ScriptAction expectation) {
    expectation.at = clock_;
    expectation_.push_back(std::move(expectation));
}

// Objects come first, then saved counts, the distance and the freeze. An earlier finding returns
// before the freeze clock is touched. A bad position or distance is reported without an
// expectation.
std::string Monkey::violation(Runtime& runtime, double clock) {
    std::string found;
    eachObject(runtime, [&](GameObject& object) {
        if (!found.empty()) return;
        if (!isFinite(object.transform().localPosition())) {
            found = "'" + object.path() + "' is at a position that is not a number";
            return;
        }
        if (const Image* image = object.getComponent<Image>()) {
            const float fill = image->fillAmount();
            // Written as a negation so that NaN, which fails both comparisons, is caught as well.
            if (!(fill >= 0.0f && fill <= 1.0f)) {
                found = "'" + object.path() + "' shows a fill of " + std::to_string(fill);
                ScriptAction e;
                e.kind = ActionKind::expectFill;
                e.target = object.path();
                // The bound on the side that was crossed: a fill of 1.4 expects 1 and a fill of
                // -0.2 expects 0. NaN also gets 0, which it can never match.
                e.number = fill > 1.0f ? 1.0 : 0.0;
                expect(e);
            }
        }
    });
    if (!found.empty()) return found;

    const SaveStore& saves = runtime.saves();
    // A key that was never saved reads as the default 0 and passes.
    for (const char* key : savedCounts)
        if (saves.getInt(key, 0) < 0) {
            ScriptAction e;
            e.kind = ActionKind::expectSaveInt;
            e.target = key;
            expect(e);
            return "saved count \"" + std::string(key) + "\" is " + std::to_string(saves.getInt(key));
        }
    if (const int unlocked = saves.getInt("LevelsUnlocked", 0); unlocked > mostLevelsUnlocked) {
        ScriptAction e;
        e.kind = ActionKind::expectSaveInt;
        e.target = "LevelsUnlocked";
        // The store holds more than this, so expecting exactly the limit fails on replay.
        e.integer = mostLevelsUnlocked;
        expect(e);
        return "\"LevelsUnlocked\" is " + std::to_string(unlocked) + ", above " + std::to_string(mostLevelsUnlocked);
    }
    if (const float distance = saves.getFloat("distanceTravelled", 0.0f); !(distance >= 0.0f))
        return "saved distance is " + std::to_string(distance);

    // Running time or an open dialog restarts the count, and -1 marks a game that is not frozen.
    // Frozen since 12.0 s, the game still passes at 17.0 s and fails at the first check after
    // that.
    if (runtime.timeScale() > 0.0f || dialogOpen(runtime)) {
        frozenSince_ = -1.0;
        return {};
    }
    if (frozenSince_ < 0.0) frozenSince_ = clock;
    if (clock - frozenSince_ <= longestFreeze) return {};
    ScriptAction e;
    e.kind = ActionKind::expectTimescale;
    e.number = 1.0;
    expect(e);
    return "the game has been frozen (time scale 0) for " + std::to_string(clock - frozenSince_) +
           " s with no dialog open, in scene '" + runtime.scenes().activeScene().name() + "'";
}

// The expectations go after the events so that they are the last lines of the script. If the file
// cannot be opened, the stream stays failed, the writes do nothing and the result is false.
bool writeMonkeyScript(const std::string& file, const Monkey& monkey, const std::string& replayCommand,
                       const std::string& violation) {
    std::ofstream out(file);
    out << "# Random play that went wrong: " << violation << "\n"
        << "# Replay: " << replayCommand << "\n";
    for (const ScriptAction& event : monkey.events()) out << describe(event) << "\n";
    for (const ScriptAction& expectation : monkey.failingExpectation()) out << describe(expectation) << "\n";
    return static_cast<bool>(out);
}

} // namespace sw::app
