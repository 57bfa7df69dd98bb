#pragma once
// Path look-ups through names: every object of a set of trees listed under its parent and its
// name, so that a path costs one hash look-up a segment instead of a pass over every root and
// sibling. It counts matches exactly as findByPath does (scene.h), ambiguous names included.
// Built over trees that do not change while it is used (a scene being loaded).
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sw {

class GameObject;

class PathIndex {
public:
    // Every object of the trees under `roots`.
    explicit PathIndex(const std::vector<std::unique_ptr<GameObject>>& roots);
    // Every object of the tree under `root` (the root itself is not named by paths).
    explicit PathIndex(const GameObject& root);

    // Like findByPath over the roots given at construction.
    GameObject* findFromRoots(std::string_view path, int* matches) const;
    // Like findChildByPath, for `from` inside the indexed trees.
    GameObject* findBelow(const GameObject& from, std::string_view path, int* matches) const;

private:
    struct Key {
        const GameObject* parent; // nullptr: the roots
        std::string_view name;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.parent) * 31u ^ std::hash<std::string_view>{}(k.name);
        }
    };

    void addTree(const GameObject& object);
    void collect(const GameObject* parent, std::string_view path, GameObject*& found, int& matches) const;
    GameObject* find(const GameObject* parent, std::string_view path, int* matches) const;

    // Objects of each parent and name, in child order.
    std::unordered_map<Key, std::vector<GameObject*>, KeyHash> named_;
};

} // namespace sw
