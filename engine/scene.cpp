#include "engine/scene.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/lifecycle.h"

namespace sw {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unload(); }

GameObject* Scene::root(std::size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
}

GameObject& Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    GameObject& raw = adoptRootQuietly(std::move(object));
    Lifecycle::activate(raw);
    return raw;
}

GameObject& Scene::adoptRootQuietly(std::unique_ptr<GameObject> object) {
    GameObject& raw = *object;
    raw.parent_ = nullptr;
    raw.siblingIndex_ = static_cast<uint32_t>(roots_.size());
    raw.setScene(this);
    roots_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    it = roots_.erase(it);
    for (; it != roots_.end(); ++it) (*it)->siblingIndex_ = static_cast<uint32_t>(it - roots_.begin());
    return owned;
}

void Scene::addTemplate(std::unique_ptr<GameObject> tree) {
    std::string name = tree->name();
    templates_[name] = std::move(tree);
}

const GameObject* Scene::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

GameObject* Scene::find(std::string_view path, int* matches) const { return findByPath(roots_, path, matches); }

void Scene::unload() {
    if (unloading_) return;
    unloading_ = true;
    // Index loops: onDisabled and onDestroyed may create objects, which join this scene and go
    // with it.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        prefetchAhead(roots_, i);
        Lifecycle::deactivate(*roots_[i]);
    }
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        prefetchAhead(roots_, i);
        Lifecycle::notifyDestroyed(*roots_[i]);
    }
    for (auto& [name, tree] : templates_) Lifecycle::notifyDestroyed(*tree);
    // Free in reverse order so later objects (which may refer to earlier ones) go first.
    freeRoots();
    templates_.clear();
    unloading_ = false;
}

// The last root first, each freed as its own pointer is: reading the list backwards, the objects
// twelve to four places before the one freed are asked for ahead (see prefetchAhead).
void Scene::freeRoots() {
    while (!roots_.empty()) {
        const std::size_t last = roots_.size() - 1;
        for (std::size_t ahead : {std::size_t{12}, std::size_t{4}})
            if (last >= ahead) {
                const char* object = reinterpret_cast<const char*>(roots_[last - ahead].get());
                __builtin_prefetch(object);
                __builtin_prefetch(object + 64);
            }
        roots_.pop_back();
    }
}

namespace {

// Splits off the first path segment.
std::string_view firstSegment(std::string_view path, std::string_view& rest) {
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

void collectBelow(const GameObject& from, std::string_view path, GameObject*& found, int& matches);

// Counts the objects `path` names among `count` candidates (`at(i)`) and below them. A name
// shared along the way counts as often as it is shared once the rest of the path is found under
// any of them, so a path through shared names never passes for unique.
template <class At>
void collect(std::size_t count, At at, std::string_view path, GameObject*& found, int& matches) {
    std::string_view rest;
    std::string_view name = firstSegment(path, rest);
    const int before = matches;
    int named = 0;
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* candidate = at(i);
        if (!candidate || candidate->name() != name) continue;
        ++named;
        if (rest.empty()) {
            found = candidate;
            ++matches;
        } else {
            collectBelow(*candidate, rest, found, matches);
        }
    }
    if (named > 1 && matches > before) matches = std::max(matches, before + named);
}

void collectBelow(const GameObject& from, std::string_view path, GameObject*& found, int& matches) {
    collect(from.childCount(), [&](std::size_t i) { return from.child(i); }, path, found, matches);
}

} // namespace

GameObject* findChildByPath(const GameObject& from, std::string_view path, int* matches) {
    GameObject* found = nullptr;
    int count = 0;
    if (!path.empty()) collectBelow(from, path, found, count);
    if (matches) *matches = count;
    return count == 1 ? found : nullptr;
}

GameObject* findByPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path, int* matches) {
    GameObject* found = nullptr;
    int count = 0;
    if (!path.empty()) collect(roots.size(), [&](std::size_t i) { return roots[i].get(); }, path, found, count);
    if (matches) *matches = count;
    return count == 1 ? found : nullptr;
}

} // namespace sw
