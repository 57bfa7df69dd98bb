#pragma once
// The game's scenes in build order, the loaded scene, and the objects kept across loads.
// A load asked for during a frame takes effect at the end of that frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/event.h"
#include "engine/scene.h"

namespace sw {

struct SceneLoadError;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Reads the build list ("build.json" in `dataDir`): the scene files in order and the shared
    // asset files. Returns false with the problems logged (file and place named).
    bool readBuild(const std::filesystem::path& dataDir);
    // For tests: a build list given directly (names and files).
    void setBuild(std::vector<std::pair<std::string, std::filesystem::path>> scenes);
    AssetLibrary& sharedAssets() { return sharedAssets_; }

    std::size_t buildCount() const { return build_.size(); }
    const std::string& buildName(std::size_t index) const { return build_[index].first; }
    const std::filesystem::path& buildFile(std::size_t index) const { return build_[index].second; }
    int buildIndexOf(const std::string& name) const;

    // Raised at the end of a frame whose asked-for load failed (the problems are in the log and
    // the scene stayed as it was), with the scene's name.
    using LoadFailed = void(const std::string& scene);
    static inline Event<LoadFailed> OnLoadFailed;

    // Requests a load at the end of the frame. Unknown names and indexes are logged and ignored.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

    // Loads now (used at start-up and at the end of a frame). On failure the scene stays as it
    // was, the problems are logged and false is returned.
    bool loadNow(int buildIndex);
    // Loads a scene from a file outside the build (tests, tools).
    bool loadFile(const std::string& name, const std::filesystem::path& file);
    // Runs a pending load; called by the runtime at the end of the frame.
    bool applyPendingLoad();

    // The scene that was loaded last; an empty scene before the first load.
    Scene& activeScene() { return *active_; }
    // The active scene and the scene of the objects kept across loads.
    std::vector<Scene*> loadedScenes();
    void keepAcrossLoads(GameObject& root);

    // Problems of the last failed load, one line each.
    const std::vector<std::string>& lastErrors() const { return lastErrors_; }

    // Unloads everything (end of the run).
    void unloadAll();

private:
    bool loadCompiled(const std::string& name, int buildIndex, const std::filesystem::path& file);
    bool replaceActive(std::unique_ptr<Scene> next);

    std::vector<std::pair<std::string, std::filesystem::path>> build_;
    AssetLibrary sharedAssets_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::optional<int> pending_;
    std::vector<std::string> lastErrors_;
};

} // namespace sw
