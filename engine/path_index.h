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
    static uint64_t tagOf(std::size_t hash) { return static_cast<uint64_t>(hash) & ~uint64_t{0xffffffff}; }
    static uint32_t placeIn(uint64_t entry) { return static_cast<uint32_t>(entry) - 1; }
    static void gather(const GameObject& object, std::vector<const GameObject*>& parents,
                       std::vector<GameObject*>& named);
    void index(const std::vector<const GameObject*>& parents, const std::vector<GameObject*>& named);
    const Group* group(const Key& key) const;
    void collect(const GameObject* parent, std::string_view path, GameObject*& found, int& matches) const;
    GameObject* find(const GameObject* parent, std::string_view path, int* matches) const;

    // Flat, so that an index over a hundred thousand objects is a few arrays rather than a node
    // and a list each: the groups, an open-addressed table of them by key, and every object.
    std::vector<Group> groups_;
    // A group's place + 1 in the low half (0 for none), the high half of its key's hash in the
    // high half, so that a probe reads a group, and its name in the object, only when the hashes
    // agree: past the caches, each read of a name is a miss. Its size is a power of two.
    std::vector<uint64_t> table_;
    std::vector<GameObject*> objects_;
};

} // namespace sw
