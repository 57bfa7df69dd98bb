#pragma once
// The robot levels a build can start: the children of the robot scene's LevelHandler that carry a
// LevelModel, read from the scene file without bringing the scene up. Used to refuse a level
// with no record before the game starts.
#include <string>
#include <vector>

namespace sw {
class SceneManager;
}

namespace steelwing {

// The level numbers with a record in the build's scene `sceneName`, in order; empty with `error`
// set when the scene is not in the build, does not load or has no LevelHandler.
std::vector<int> robotLevelsInBuild(sw::SceneManager& scenes, const std::string& sceneName, std::string& error);

// "0-18, 20" for {0, 1, ..., 18, 20}.
std::string describeLevels(const std::vector<int>& levels);

} // namespace steelwing
