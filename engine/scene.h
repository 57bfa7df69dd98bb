#pragma once
// A loaded scene: its root objects in order, its templates and its assets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/render/lighting.h"

namespace sw {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Adds `object` (detached) as the last root; it joins the active hierarchy if active.
    GameObject& adoptRoot(std::unique_ptr<GameObject> object);
    // The same without lifecycle calls; the caller settles the active state.
    GameObject& adoptRootQuietly(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);

    // Templates: object trees kept out of the hierarchy, copied by GameObject::instantiate.
    void addTemplate(std::unique_ptr<GameObject> tree);
    const GameObject* findTemplate(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<GameObject>>& templates() const { return templates_; }

    AssetLibrary& assets() { return assets_; }
    const AssetLibrary& assets() const { return assets_; }
    // Sun, ambient, sky and fog (the file's "lighting" section, or the defaults).
    SceneLighting& lighting() { return lighting_; }
    const SceneLighting& lighting() const { return lighting_; }

    // Roots the file marks to survive scene loads; the scene manager moves them once active.
    void markSurvivor(GameObject& root) { survivors_.push_back(&root); }
    std::vector<GameObject*> takeSurvivors() { return std::move(survivors_); }
    const std::vector<GameObject*>& survivors() const { return survivors_; }

    // Object by path from a root; `matches` counts how many objects the path names.
    GameObject* find(std::string_view path, int* matches = nullptr) const;

    // Runs disabled and destroyed for everything and frees it.
    void unload();

    // What the scene loader's build counted as it made the scene (see builtSlots_ below).
    std::size_t builtSlots() const { return builtSlots_; }
    std::size_t builtComponents() const { return builtComponents_; }

private:
    friend class SceneLoader;

    void freeRoots();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
    AssetLibrary assets_;
    SceneLighting lighting_;
    std::vector<GameObject*> survivors_;
    bool unloading_ = false;
    // Counted by the scene loader's build (from text or from a cooked file) as it makes the
    // objects: one past the highest object slot of the scene's objects, transforms and
    // components, and the number of components, so that a copy of a compiled scene is sized
    // without a walk of its own. Zero for a scene made any other way (the loader then counts by
    // a walk). Sizes only: objects added later grow the copy's table as it goes.
    std::size_t builtSlots_ = 0;
    std::size_t builtComponents_ = 0;
};

// Path look-up shared by scenes, templates and the script runner: the names from `roots` down,
// joined by '/'. Counts every match so that ambiguous paths can be refused.
GameObject* findByPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path,
                       int* matches);
GameObject* findChildByPath(const GameObject& from, std::string_view path, int* matches);

} // namespace sw
