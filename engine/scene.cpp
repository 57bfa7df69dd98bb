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
    raw.setScene(this);
    roots_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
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
    for (auto& root : roots_) Lifecycle::deactivate(*root);
    for (auto& root : roots_) Lifecycle::notifyDestroyed(*root);
    for (auto& [name, tree] : templates_) Lifecycle::notifyDestroyed(*tree);
    // Free in reverse order so later objects (which may refer to earlier ones) go first.
    while (!roots_.empty()) roots_.pop_back();
    templates_.clear();
    unloading_ = false;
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

void collect(const GameObject& from, std::string_view path, GameObject*& found, int& matches) {
    std::string_view rest;
    std::string_view name = firstSegment(path, rest);
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        GameObject* child = from.child(i);
        if (child->name() != name) continue;
        if (rest.empty()) {
            found = child;
            ++matches;
        } else {
            collect(*child, rest, found, matches);
        }
    }
}

} // namespace

GameObject* findChildByPath(const GameObject& from, std::string_view path, int* matches) {
    GameObject* found = nullptr;
    int count = 0;
    if (!path.empty()) collect(from, path, found, count);
    if (matches) *matches = count;
    return count == 1 ? found : nullptr;
}

GameObject* findByPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path, int* matches) {
    GameObject* found = nullptr;
    int count = 0;
    std::string_view rest;
    std::string_view name = path.empty() ? std::string_view() : firstSegment(path, rest);
    for (const auto& root : roots) {
        if (path.empty() || root->name() != name) continue;
        if (rest.empty()) {
            found = root.get();
            ++count;
        } else {
            collect(*root, rest, found, count);
        }
    }
    if (matches) *matches = count;
    return count == 1 ? found : nullptr;
}

} // namespace sw
