#include "engine/path_index.h"

#include <algorithm>

#include "engine/game_object.h"

namespace sw {

PathIndex::PathIndex(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (const auto& root : roots) {
        named_[{nullptr, root->name()}].push_back(root.get());
        addTree(*root);
    }
}

PathIndex::PathIndex(const GameObject& root) { addTree(root); }

void PathIndex::addTree(const GameObject& object) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.child(i);
        named_[{&object, child->name()}].push_back(child);
        addTree(*child);
    }
}

// The same count as the walk of scene.cpp: a name shared along the way counts as often as it is
// shared once the rest of the path is found under any of them.
void PathIndex::collect(const GameObject* parent, std::string_view path, GameObject*& found, int& matches) const {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto it = named_.find({parent, name});
    if (it == named_.end()) return;
    const int before = matches;
    for (GameObject* candidate : it->second) {
        if (rest.empty()) {
            found = candidate;
            ++matches;
        } else {
            collect(candidate, rest, found, matches);
        }
    }
    const int named = static_cast<int>(it->second.size());
    if (named > 1 && matches > before) matches = std::max(matches, before + named);
}

GameObject* PathIndex::find(const GameObject* parent, std::string_view path, int* matches) const {
    GameObject* found = nullptr;
    int count = 0;
    if (!path.empty()) collect(parent, path, found, count);
    if (matches) *matches = count;
    return count == 1 ? found : nullptr;
}

GameObject* PathIndex::findFromRoots(std::string_view path, int* matches) const { return find(nullptr, path, matches); }

GameObject* PathIndex::findBelow(const GameObject& from, std::string_view path, int* matches) const {
    return find(&from, path, matches);
}

} // namespace sw
