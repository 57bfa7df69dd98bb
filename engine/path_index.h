#pragma once
// Path look-ups through names: every object of a set of trees listed under its parent and its
// name, so that a path costs one hash look-up a segment instead of a pass over every root and
// sibling. It counts matches exactly as findByPath does (scene.h), ambiguous names included.
// Built over trees that do not change while it is used (a scene being loaded).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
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
    // The objects of one parent and name: objects_[begin, begin + count), in child order.
    struct Group {
        Key key;
        uint32_t begin = 0;
        uint32_t count = 0;
    };

    static std::size_t hashOf(const Key& k) {
        return std::hash<const void*>{}(k.parent) * 31u ^ std::hash<std::string_view>{}(k.name);
    }
    static void gather(const GameObject& object, std::vector<const GameObject*>& parents,
                       std::vector<GameObject*>& named);
    void index(const std::vector<const GameObject*>& parents, const std::vector<GameObject*>& named);
    const Group* group(const Key& key) const;
    void collect(const GameObject* parent, std::string_view path, GameObject*& found, int& matches) const;
    GameObject* find(const GameObject* parent, std::string_view path, int* matches) const;

    // Flat, so that an index over a hundred thousand objects is a few arrays rather than a node
    // and a list each: the groups, an open-addressed table of them by key, and every object.
    std::vector<Group> groups_;
    std::vector<uint32_t> table_; // a group's place + 1, or 0 for none; its size a power of two
    std::vector<GameObject*> objects_;
};

} // namespace sw
