/*
 * Finds out which level numbers a scene of the build holds, and writes such a list as short text.
 * robotLevelsInBuild looks the scene up, reads its compiled form and collects the records under
 * the first LevelHandler it meets. Each failure returns an empty list and sets error; an empty
 * list with error untouched means that the handler was found but has no records.
 */
#include "robot/level_records.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/scene_manager.h"
#include "robot/level_handler.h"
#include "robot/level_model.h"

namespace steelwing {

std::vector<int> robotLevelsInBuild(sw::SceneManager& scenes, const std::string& sceneName, std::string& error) {
    const int index = scenes.buildIndexOf(sceneName);
    if (index < 0) {
        error = "the build has no scene '" + sceneName + "'";
        return {};
    }
    std::vector<std::string> problems;
    // The compiled scene is read, not built again: the load that follows copies it.
    const std::shared_ptr<const sw::Scene> scene =
        sw::SceneLoader::compiled(scenes.buildFile(static_cast<std::size_t>(index)), &scenes.sharedAssets(), problems);
    if (!scene) {
        error = "scene '" + sceneName + "' does not load" + (problems.empty() ? "" : ": " + problems.front());
        return {};
    }
    for (std::size_t r = 0; r < scene->rootCount(); ++r) {
        const LevelHandler* handler = scene->root(r)->getComponentInChildren<LevelHandler>(true);
        if (!handler) continue;
        std::vector<int> levels;
        const sw::GameObject& holder = handler->gameObject();
        // The child index is the level number, just as LevelHandler::recordOf uses it, so gaps are
        // kept: records on children 0, 1 and 3 give 0, 1, 3.
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (holder.child(i)->getComponent<LevelModel>()) levels.push_back(static_cast<int>(i));
        return levels;
    }
    error = "scene '" + sceneName + "' has no LevelHandler";
    return {};
}

std::string describeLevels(const std::vector<int>& levels) {
    std::string text;
    // Each pass writes one run of consecutive numbers and jumps past it: 0, 1, 2, 5, 7, 8 becomes
    // "0-2, 5, 7-8". Runs are found only in ascending input, which is the order robotLevelsInBuild
    // produces.
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t last = i;
        while (last + 1 < levels.size() && levels[last + 1] == levels[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(levels[i]);
        if (last > i) text += "-" + std::to_string(levels[last]);
        i = last + 1;
    }
    return text.empty() ? "none" : text;
}

} // namespace steelwing
