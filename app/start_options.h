#pragma once
// Choices the command line makes for the player before the first frame. The game registers what
// it can do; an option nobody registered is refused with a clear message.
#include <functional>
#include <string>

namespace sw::app {

class StartOptions {
public:
    // Chooses robot-mode level `level` and asks the start scene to start it, as the robot
    // selection's select button does. Called before the start scene is loaded (the scene reads
    // the choice when it loads), once the build list has been read. Returns false with `error`
    // set when the level cannot be started.
    using LevelStarter = std::function<bool(int level, std::string& error)>;

    static void setLevelStarter(LevelStarter starter);
    // Empty while the build has no robot levels.
    static const LevelStarter& levelStarter();
};

} // namespace sw::app
