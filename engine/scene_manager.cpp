#include "engine/scene_manager.h"

#include <fstream>
#include <sstream>

#include "engine/cooked_asset_file.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/json_document.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/scene_loader.h"

namespace sw {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1)), survivors_(std::make_unique<Scene>("(kept across loads)", -1)) {}

SceneManager::~SceneManager() {
    unloadAll();
    SceneLoader::forgetFilesBuiltOn(&sharedAssets_); // they name assets of this library
}

bool SceneManager::readBuild(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "build.json";
    std::ifstream in(file);
    if (!in) {
        Log::error(file.string() + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> syntax;
    const std::optional<JsonDocument> parsed = JsonDocument::read(std::move(text).str(), file.string(), syntax);
    if (!parsed) {
        for (const std::string& e : syntax) Log::error(e);
        return false;
    }
    const JsonValue build = parsed->root();
    auto fail = [&](const std::string& why) {
        Log::error(file.string() + ": " + why);
        return false;
    };
    const JsonValue scenes = build.member("scenes");
    if (!scenes.isArray()) return fail("needs \"scenes\": a list of {\"name\", \"file\"}");
    build_.clear();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const JsonValue s = scenes.at(i);
        if (!s.member("name").isString() || !s.member("file").isString())
            return fail("scenes[" + std::to_string(i) + "] needs \"name\" and \"file\" strings");
        build_.emplace_back(std::string(s.member("name").asString()), dataDir / s.member("file").asString());
    }
    if (const JsonValue assets = build.member("assets"); assets.present()) {
        SceneLoader::forgetFilesBuiltOn(&sharedAssets_); // built on the assets as they were
        if (!assets.isArray()) return fail("\"assets\" must be a list of files");
        std::vector<std::string> errors;
        SharedAssetReader reader(sharedAssets_); // each file cooked when it can be, else its text
        for (std::size_t i = 0; i < assets.size(); ++i) {
            const JsonValue a = assets.at(i);
            if (!a.isString()) return fail("\"assets\" must be a list of files");
            reader.read(dataDir / a.asString(), errors);
        }
        reader.finish();
        for (const std::string& e : errors) Log::error(e);
        if (!errors.empty()) return false;
    }
    return true;
}

void SceneManager::setBuild(std::vector<std::pair<std::string, std::filesystem::path>> scenes) {
    build_ = std::move(scenes);
}

int SceneManager::buildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].first == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::loadScene(const std::string& name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("no scene named '" + name + "' in the build");
        return;
    }
    pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= build_.size()) {
        Log::error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

bool SceneManager::applyPendingLoad() {
    if (!pending_) return true;
    int index = *pending_;
    pending_.reset();
    if (loadNow(index)) return true;
    // The player stays where they were; whatever covered the screen for the load goes away.
    OnLoadFailed.raise(build_[static_cast<std::size_t>(index)].first);
    return false;
}

bool SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= build_.size()) {
        lastErrors_ = {"no scene with build index " + std::to_string(buildIndex)};
        Log::error(lastErrors_.front());
        return false;
    }
    const auto& [name, file] = build_[static_cast<std::size_t>(buildIndex)];
    return loadCompiled(name, buildIndex, file);
}

bool SceneManager::loadFile(const std::string& name, const std::filesystem::path& file) {
    return loadCompiled(name, buildIndexOf(name), file);
}

bool SceneManager::loadCompiled(const std::string& name, int buildIndex, const std::filesystem::path& file) {
    lastErrors_.clear();
    // Held here, so that a load started from inside this one cannot free it under us.
    const std::shared_ptr<const Scene> compiled = SceneLoader::compiled(file, &sharedAssets_, lastErrors_);
    if (!compiled) return replaceActive(nullptr);
    // The file is good, and a copy cannot fail: the old scene goes first, so the new one's
    // components never meet the old ones, and the copy reuses the memory the old one frees.
    active_->unload();
    return replaceActive(SceneLoader::copy(*compiled, name, buildIndex, &sharedAssets_));
}

bool SceneManager::replaceActive(std::unique_ptr<Scene> next) {
    if (!next) {
        for (const std::string& e : lastErrors_) Log::error(e);
        return false;
    }
    // The old scene goes first, so the new one's components never meet the old ones.
    active_->unload();
    active_ = std::move(next);
    // Activate root by root, in file order. A root may move itself to the survivors as it comes up
    // (shifting the roots behind it) or take another root down, so the list is taken first.
    std::vector<Handle<GameObject>> roots;
    roots.reserve(active_->rootCount());
    for (std::size_t i = 0; i < active_->rootCount(); ++i) roots.emplace_back(active_->root(i));
    for (std::size_t i = 0; i < roots.size(); ++i) {
        prefetchAhead(active_->roots(), i); // a hint: the roots may have shifted since
        if (GameObject* object = roots[i].get()) Lifecycle::activate(*object);
    }
    for (GameObject* survivor : active_->takeSurvivors()) keepAcrossLoads(*survivor);
    return true;
}

std::vector<Scene*> SceneManager::loadedScenes() { return {active_.get(), survivors_.get()}; }

void SceneManager::keepAcrossLoads(GameObject& root) {
    Scene* from = root.scene();
    if (!from || from == survivors_.get()) return;
    std::unique_ptr<GameObject> owned = from->releaseRoot(root);
    if (owned) survivors_->adoptRootQuietly(std::move(owned));
}

void SceneManager::unloadAll() {
    active_->unload();
    survivors_->unload();
}

} // namespace sw
