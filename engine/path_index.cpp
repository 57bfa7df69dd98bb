#include "engine/path_index.h"

#include <algorithm>

#include "engine/game_object.h"

namespace sw {

// The objects are gathered in hierarchy order, each with its parent (nullptr for a root), in two
// flat lists of pointers: half the memory of a list of keys over a large scene.
PathIndex::PathIndex(const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<const GameObject*> parents;
    std::vector<GameObject*> named;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        prefetchAhead(roots, i);
        parents.push_back(nullptr);
        named.push_back(roots[i].get());
        gather(*roots[i], parents, named);
    }
    index(parents, named);
}

PathIndex::PathIndex(const GameObject& root) {
    std::vector<const GameObject*> parents;
    std::vector<GameObject*> named;
    gather(root, parents, named);
    index(parents, named);
}

void PathIndex::gather(const GameObject& object, std::vector<const GameObject*>& parents,
                       std::vector<GameObject*>& named) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.child(i);
        parents.push_back(&object);
        named.push_back(child);
        gather(*child, parents, named);
    }
}

// Groups the objects by key, keeping their order within each group.
void PathIndex::index(const std::vector<const GameObject*>& parents, const std::vector<GameObject*>& named) {
    std::size_t size = 16;
    while (size < 2 * named.size()) size *= 2;
    table_.assign(size, 0);
    groups_.reserve(named.size()); // at most a group each: no copies as it grows
    std::vector<uint32_t> groupOf(named.size());
    constexpr std::size_t ahead = 8; // names asked for before they are hashed
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i + ahead < named.size()) __builtin_prefetch(&named[i + ahead]->name());
        const Key key{parents[i], named[i]->name()};
        const std::size_t hash = hashOf(key);
        const uint64_t tag = tagOf(hash);
        std::size_t at = hash & (size - 1);
        while (table_[at] != 0 && !(tagOf(table_[at]) == tag && groups_[placeIn(table_[at])].key == key))
            at = (at + 1) & (size - 1);
        if (table_[at] == 0) {
            groups_.push_back({key, 0, 0});
            table_[at] = tag | groups_.size();
        }
        groupOf[i] = placeIn(table_[at]);
        ++groups_[groupOf[i]].count;
    }
    uint32_t begin = 0;
    for (Group& g : groups_) {
        g.begin = begin;
        begin += g.count;
        g.count = 0; // counted again as the objects are placed
    }
    objects_.resize(named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        Group& g = groups_[groupOf[i]];
        objects_[g.begin + g.count++] = named[i];
    }
}

const PathIndex::Group* PathIndex::group(const Key& key) const {
    const std::size_t mask = table_.size() - 1;
    const std::size_t hash = hashOf(key);
    const uint64_t tag = tagOf(hash);
    for (std::size_t at = hash & mask; table_[at] != 0; at = (at + 1) & mask)
        if (tagOf(table_[at]) == tag && groups_[placeIn(table_[at])].key == key) return &groups_[placeIn(table_[at])];
    return nullptr;
}

// The same count as the walk of scene.cpp: a name shared along the way counts as often as it is
// shared once the rest of the path is found under any of them.
void PathIndex::collect(const GameObject* parent, std::string_view path, GameObject*& found, int& matches) const {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Group* g = group({parent, name});
    if (!g) return;
    const int before = matches;
    for (uint32_t i = g->begin; i < g->begin + g->count; ++i) {
        GameObject* candidate = objects_[i];
        if (rest.empty()) {
            found = candidate;
            ++matches;
        } else {
            collect(candidate, rest, found, matches);
        }
    }
    const int named = static_cast<int>(g->count);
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
