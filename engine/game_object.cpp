#include "engine/game_object.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace sw {

GameObject::GameObject(std::string name)
    : componentStamp_(++lastComponentStamp_), name_(std::move(name)), transform_(*this) {}

// Children go first, then components, each in reverse order of creation.
GameObject::~GameObject() {
    unindexTag();
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::create(std::string name, Transform* parent) {
    return attach(std::make_unique<GameObject>(std::move(name)), parent);
}

std::string GameObject::path() const {
    std::string result = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) result = p->name_ + "/" + result;
    return result;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (active) Lifecycle::activate(*this);
    else Lifecycle::deactivate(*this);
}

Component* GameObject::addComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    Component* raw = component.get();
    raw->owner_ = this;
    raw->type_ = &type;
    appendComponent(std::move(component));
    // A new body is nearer than whatever the colliders below found before.
    if (&type == &typeInfoOf<Rigidbody>()) Collider::forgetAttachedBodies(*this);
    if (activeInHierarchy_) Lifecycle::enable(*raw);
    return raw;
}

void GameObject::appendComponent(std::unique_ptr<Component> component) {
    components_.push_back(std::move(component));
    componentsChanged();
}

void GameObject::insertFirstComponent(std::unique_ptr<Component> component) {
    // Added at the end and turned to the front (an insert at the front trips a false warning of
    // a null dereference in the standard library).
    components_.push_back(std::move(component));
    std::rotate(components_.begin(), components_.end() - 1, components_.end());
    componentsChanged();
}

void GameObject::markComponentGoing(Component& component) {
    component.pendingDestroy_ = true;
    componentsChanged();
}

void GameObject::eraseComponent(const Component& component) {
    for (auto at = components_.begin(); at != components_.end(); ++at)
        if (at->get() == &component) {
            // Taken out first, so that the list holds no empty place while it is destroyed.
            std::unique_ptr<Component> going = std::move(*at);
            components_.erase(at);
            break;
        }
    componentsChanged();
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->pendingDestroy_ && type.isInstance && type.isInstance(*c)) return c.get();
    return nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
    int matches = 0;
    GameObject* found = findChildByPath(*this, path, &matches);
    return matches == 1 ? found : nullptr;
}

// --- Destruction -----------------------------------------------------------------------------

void GameObject::destroy(GameObject* object, float delay) {
    if (!object) return;
    Runtime::current().scheduleDestroy(object, delay);
}

void GameObject::destroy(Component* component, float delay) {
    if (!component) return;
    Runtime::current().scheduleDestroy(component, delay);
}

void GameObject::surviveSceneLoads(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Runtime::current().scenes().keepAcrossLoads(*root);
}

// --- Look-ups --------------------------------------------------------------------------------

namespace {

template <class Visit>
bool visitActive(const GameObject& object, Visit& visit) {
    if (!object.activeInHierarchy()) return true;
    if (!visit(object)) return false;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (!visitActive(*object.child(i), visit)) return false;
    return true;
}

template <class Visit>
void visitLoaded(Visit visit) {
    for (Scene* scene : Runtime::current().scenes().loadedScenes())
        for (const auto& root : scene->roots())
            if (!visitActive(*root, visit)) return;
}

struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// The active objects of each tag, in no order (a look-up puts them in hierarchy order).
using TagIndex = std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>>;

TagIndex& tagIndex() {
    static TagIndex index;
    return index;
}

// The last few tags looked up, with their lists. Enemies ask for the same tag every step, and a
// compare of a short string costs less than hashing it. The index never erases a tag (an emptied
// list stays) and its nodes never move, so a kept list stays the tag's own; misses are not kept,
// since the tag may be indexed later.
struct RecentTag {
    std::string tag;
    const std::vector<GameObject*>* list = nullptr;
};

const std::vector<GameObject*>* taggedObjects(std::string_view tag) {
    static RecentTag recent[4];
    static unsigned next = 0;
    for (const RecentTag& r : recent)
        if (r.list && r.tag == tag) return r.list;
    const TagIndex& index = tagIndex();
    auto it = index.find(tag);
    if (it == index.end()) return nullptr;
    RecentTag& slot = recent[next++ % 4];
    slot.tag.assign(tag);
    slot.list = &it->second;
    return slot.list;
}

// Where an object stands in the hierarchy, as the places from its scene down to it: comparing
// two of these orders objects as a walk of the loaded scenes meets them.
using HierarchyKey = std::vector<uint32_t>;

HierarchyKey hierarchyKey(const GameObject& object) {
    HierarchyKey key;
    const GameObject* top = &object;
    for (const GameObject* at = &object; at; at = at->parent()) {
        key.push_back(at->siblingIndex());
        top = at;
    }
    key.push_back(top->scene() == &Runtime::current().scenes().activeScene() ? 0u : 1u);
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace

void GameObject::indexTag() {
    if (tag_.empty() || tagSlot_ != notIndexed) return;
    TagIndex& index = tagIndex();
    auto it = index.find(std::string_view(tag_));
    if (it == index.end()) it = index.emplace(tag_, std::vector<GameObject*>{}).first;
    tagSlot_ = static_cast<uint32_t>(it->second.size());
    it->second.push_back(this);
}

void GameObject::unindexTag() {
    if (tagSlot_ == notIndexed) return;
    auto it = tagIndex().find(std::string_view(tag_));
    if (it == tagIndex().end() || tagSlot_ >= it->second.size()) {
        tagSlot_ = notIndexed;
        return;
    }
    std::vector<GameObject*>& list = it->second;
    GameObject* last = list.back();
    list[tagSlot_] = last;
    last->tagSlot_ = tagSlot_;
    list.pop_back();
    tagSlot_ = notIndexed;
}

void GameObject::setTag(std::string tag) {
    unindexTag();
    tag_ = std::move(tag);
    if (activeInHierarchy_) indexTag();
}

namespace {

// The first of a tag's objects in hierarchy order, leaving out those whose destruction is under way.
GameObject* firstInHierarchy(const std::vector<GameObject*>& tagged) {
    if (tagged.size() == 1) return tagged[0]->pendingDestroy() ? nullptr : tagged[0];
    GameObject* found = nullptr;
    HierarchyKey foundKey;
    for (GameObject* o : tagged) {
        if (o->pendingDestroy()) continue;
        if (!found) {
            found = o;
            continue;
        }
        if (foundKey.empty()) foundKey = hierarchyKey(*found);
        HierarchyKey key = hierarchyKey(*o);
        if (key < foundKey) {
            found = o;
            foundKey = std::move(key);
        }
    }
    return found;
}

} // namespace

GameObject* GameObject::findWithTag(std::string_view tag) {
    if (tag.empty()) {
        GameObject* found = nullptr;
        visitLoaded([&](const GameObject& o) {
            if (!o.tag_.empty() || o.pendingDestroy_) return true;
            found = const_cast<GameObject*>(&o);
            return false;
        });
        return found;
    }
    const std::vector<GameObject*>* tagged = taggedObjects(tag);
    return tagged ? firstInHierarchy(*tagged) : nullptr;
}

TagLookup::TagLookup(std::string tag) : tag_(std::move(tag)) {}

GameObject* TagLookup::firstOfAny() const {
    if (tag_.empty()) return GameObject::findWithTag(tag_);
    if (!list_) {
        // Not kept until the tag is indexed: it may be later.
        const TagIndex& index = tagIndex();
        auto it = index.find(std::string_view(tag_));
        if (it == index.end()) return nullptr;
        list_ = &it->second;
    }
    return firstInHierarchy(*list_);
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    if (tag.empty()) {
        visitLoaded([&](const GameObject& o) {
            if (o.tag_.empty() && !o.pendingDestroy_) found.push_back(const_cast<GameObject*>(&o));
            return true;
        });
        return found;
    }
    const std::vector<GameObject*>* tagged = taggedObjects(tag);
    if (!tagged) return found;
    std::vector<std::pair<HierarchyKey, GameObject*>> ordered;
    for (GameObject* o : *tagged)
        if (!o->pendingDestroy_) ordered.emplace_back(hierarchyKey(*o), o);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    found.reserve(ordered.size());
    for (auto& [key, o] : ordered) found.push_back(o);
    return found;
}

GameObject* GameObject::find(std::string_view path) {
    int total = 0;
    GameObject* found = nullptr;
    for (Scene* scene : Runtime::current().scenes().loadedScenes()) {
        int matches = 0;
        GameObject* hit = scene->find(path, &matches);
        total += matches;
        if (hit) found = hit;
    }
    return total == 1 ? found : nullptr;
}

// --- Copies ----------------------------------------------------------------------------------

namespace {

class TreeCloneMap final : public TreeCopy::Map {
public:
    ObjectId remap(ObjectId source) const override {
        auto it = map_.find(key(source));
        return it == map_.end() ? source : it->second;
    }
    void add(const Object& source, const Object& copy) override { map_[key(source.id())] = copy.id(); }

private:
    static uint64_t key(ObjectId id) { return (uint64_t{id.generation} << 32) | id.index; }
    std::unordered_map<uint64_t, ObjectId> map_;
};

std::unique_ptr<GameObject> cloneTree(const GameObject& source) {
    TreeCloneMap map;
    TreeCopy copy(map);
    std::unique_ptr<GameObject> tree = copy.copy(source);
    copy.finish();
    return tree;
}

} // namespace

// Copies in three passes: objects, then components (so every reference target exists), then field
// values with references into the copied trees redirected to the copies. Only then do the copies
// join the hierarchy, so the copied components see finished field values in onCreated.
std::unique_ptr<GameObject> TreeCopy::copy(const GameObject& source) {
    auto copy = std::make_unique<GameObject>(source.name_);
    copy->tag_ = source.tag_;
    copy->activeSelf_ = source.activeSelf_;
    copy->transform_.setLocalPosition(source.transform_.localPosition());
    copy->transform_.setLocalRotation(source.transform_.localRotation());
    copy->transform_.setLocalScale(source.transform_.localScale());
    map_.add(source, *copy);
    map_.add(source.transform_, copy->transform_);
    copy->components_.reserve(source.components_.size());
    for (const auto& c : source.components_) {
        if (c->pendingDestroy_) continue;
        std::unique_ptr<Component> made = c->type().create();
        made->owner_ = copy.get();
        made->type_ = &c->type();
        map_.add(*c, *made);
        components_.push_back({c.get(), made.get()});
        copy->appendComponent(std::move(made));
    }
    copy->children_.reserve(source.children_.size());
    for (std::size_t i = 0; i < source.children_.size(); ++i) {
        prefetchAhead(source.children_, i);
        const GameObject& child = *source.children_[i];
        if (child.pendingDestroy_) continue;
        copy->adoptChild(this->copy(child));
    }
    return copy;
}

void TreeCopy::finish() {
    constexpr std::size_t ahead = 8; // pairs whose components are asked for before they are copied
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (i + ahead < components_.size()) {
            __builtin_prefetch(components_[i + ahead].source);
            __builtin_prefetch(components_[i + ahead].copy);
        }
        const Pair& pair = components_[i];
        const TypeInfo& type = pair.source->type();
        void* target = type.self(*pair.copy);
        const void* from = type.self(const_cast<Component&>(*pair.source));
        copyDescribed(type, from, target, map_);
        pair.copy->setEnabled(pair.source->enabled()); // the copy is not in the hierarchy yet
    }
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::cloneDetached(const GameObject& source) { return cloneTree(source); }

GameObject* GameObject::instantiate(const GameObject& source, Transform* parent) {
    return attach(cloneTree(source), parent);
}

GameObject* GameObject::instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
    // Placed before it joins the hierarchy, so its components see where they are when created.
    std::unique_ptr<GameObject> copy = cloneTree(source);
    Transform& t = copy->transform_;
    t.setLocalPosition(parent ? parent->inverseTransformPoint(position) : position);
    t.setLocalRotation(parent ? normalized(inverse(parent->rotation()) * rotation) : rotation);
    return attach(std::move(copy), parent);
}

GameObject* GameObject::attach(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    if (!parent) {
        Runtime::current().scenes().activeScene().adoptRoot(std::move(object));
        return raw;
    }
    GameObject& p = parent->gameObject();
    p.adoptChild(std::move(object));
    raw->setScene(p.scene_);
    Lifecycle::activate(*raw);
    return raw;
}

void GameObject::adoptChild(std::unique_ptr<GameObject> child) {
    ++layoutStamp_;
    child->parent_ = this;
    child->siblingIndex_ = static_cast<uint32_t>(children_.size());
    child->transform_.markWorldChanged();
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::releaseChild(GameObject& child) {
    if (child.parent_ != this || child.siblingIndex_ >= children_.size() ||
        children_[child.siblingIndex_].get() != &child)
        return nullptr;
    ++layoutStamp_;
    std::unique_ptr<GameObject> owned = std::move(children_[child.siblingIndex_]);
    children_.erase(children_.begin() + child.siblingIndex_);
    for (std::size_t i = child.siblingIndex_; i < children_.size(); ++i)
        children_[i]->siblingIndex_ = static_cast<uint32_t>(i);
    return owned;
}

void GameObject::setScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->setScene(scene);
}

} // namespace sw
