#pragma once
// Random play: `steelwing --headless --monkey EVENTS` plays the part of a careless player. Before
// each frame it may do one thing a player could do right then: tap a button that is tappable at
// that moment, hold or let go of a hold control, drag a slider, hold an axis, press back, or wait
// a random number of frames. Buttons that quit the game are tapped rarely, so a run lasts.
//
// After every frame it checks what must always hold: no meter fill outside 0..1 or not a number,
// no position that is not a number, no saved count below 0, "LevelsUnlocked" never above 16, and
// never time scale 0 for more than a few seconds with no dialog open. The first violation stops
// the run; the events so far are kept as an input script that plays the same run again.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/input_script.h"

namespace sw {
class GameObject;
class Runtime;
}

namespace sw::app {

class Monkey {
public:
    // Real seconds the game may stay at time scale 0 with no dialog open.
    static constexpr double longestFreeze = 5.0;
    // One tap in this many on a button that quits the game is let through.
    static constexpr int quitTapOdds = 50;

    Monkey(uint64_t events, uint32_t seed);

    // Called before the frame that starts at real time `clock`: does the next thing, unless the
    // last one was a wait that has not run out.
    void beforeFrame(double clock);
    // Checks the game after a frame that ended at real time `clock`; returns what went wrong, or
    // an empty string.
    std::string afterFrame(Runtime& runtime, double clock);

    bool done() const { return eventsLeft_ == 0; }
    uint64_t eventsDone() const { return eventsDone_; }
    // The events applied so far, as input-script lines.
    const std::vector<ScriptAction>& events() const { return events_; }
    // An expectation that fails on the violation found, when one can say it (appended to the
    // script so that its replay fails where this run did), else nothing.
    const std::vector<ScriptAction>& failingExpectation() const { return expectation_; }

private:
    void act(double clock);
    bool pickTarget(const std::function<bool(GameObject&)>& usable, std::string& target);
    bool tap(double clock);
    bool holdOrLetGo(double clock);
    bool drag(double clock);
    void holdAxis(double clock);
    void apply(ScriptAction action);
    std::string violation(Runtime& runtime, double clock);
    void expect(ScriptAction expectation);

    std::mt19937 random_;
    uint64_t eventsLeft_;
    uint64_t eventsDone_ = 0;
    int framesToWait_ = 0;
    std::vector<std::string> held_;  // hold controls pressed and not let go yet
    std::vector<ScriptAction> events_;
    std::vector<ScriptAction> expectation_;
    double frozenSince_ = -1.0;      // real time the game has been frozen with no dialog since
    double clock_ = 0.0;
};

// Writes `monkey`'s events as an input script to `file`, headed by the command that replays it.
bool writeMonkeyScript(const std::string& file, const Monkey& monkey, const std::string& replayCommand,
                       const std::string& violation);

} // namespace sw::app
