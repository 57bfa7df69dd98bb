#include "engine/scene_loader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/animation/animator_controller.h"
#include "engine/animation/curve_reader.h"
#include "engine/audio/audio_clip_reader.h"
#include "engine/component.h"
#include "engine/cooked_scene.h"
#include "engine/game_object.h"
#include "engine/json_document.h"
#include "engine/json_text.h"
#include "engine/path_index.h"
#include "engine/reflect.h"
#include "engine/render/lighting_reader.h"
#include "engine/render/material_look_reader.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_reader.h"
#include "engine/ui/rect_transform.h"
#include "engine/whole_file.h"

namespace sw {

namespace {

// Where in the file the loader is, for messages: "HUD/Button (Button) .onClick[0]". Entered and
// left once per field read, so the fields are kept as one text with the length before each (no
// string made or freed per field); the whole text is only put together for a message or a
// recorded reference.
class Place {
public:
    // At an object (its path), or one of its components ("components[2]", then its type).
    void at(std::string_view object, std::string_view component = {}) {
        object_.assign(object);
        component_.assign(component);
        fields_.clear();
        fieldStarts_.clear();
    }
    void setComponent(std::string_view component) { component_.assign(component); }
    // Into a field, a list element ("[3]") or a section ("assets"), and back out.
    void enter(std::string_view field) {
        fieldStarts_.push_back(fields_.size());
        if (fieldStarts_.size() > 1 && (field.empty() || field.front() != '[')) fields_ += '.';
        fields_ += field;
    }
    void leave() {
        fields_.resize(fieldStarts_.back());
        fieldStarts_.pop_back();
    }

    std::string text() const {
        std::string out;
        appendTo(out);
        return out;
    }

    void appendTo(std::string& out) const {
        if (object_.empty()) {
            out += "(top level)";
        } else {
            out += '\'';
            out += object_;
            out += '\'';
        }
        if (!component_.empty()) {
            out += " (";
            out += component_;
            out += ')';
        }
        if (!fieldStarts_.empty()) {
            out += ' ';
            out += fields_;
        }
    }

private:
    std::string object_;
    std::string component_;
    std::string fields_;                   // "onClick[0].target"
    std::vector<std::size_t> fieldStarts_; // where each entered field begins in fields_
};

// Where a recorded reference or call was read: its place's text in the loader's one buffer of
// them (a scene records thousands, and the text is only read for a message).
struct PlaceText {
    std::size_t at = 0;
    std::size_t length = 0;
};

// Its path is kept beside the places' texts too, so that a record is one cache line with no block
// of its own, however long the path.
struct PendingReference {
    PlaceText place;
    PlaceText path;
    GameObject* holder;
    TypeKey component;
    ObjectId* out;
    ReferenceKind kind;
};

struct PendingCall {
    PlaceText place;
    GameObject* holder;
    std::function<void(ReadContext&)> resolve;
};

class LoadContext final : public ReadContext {
public:
    LoadContext(std::string file, AssetLibrary& assets, std::vector<std::string>& errors)
        : file_(std::move(file)), assets_(assets), errors_(errors) {}

    // --- ReadContext
    void error(std::string_view message) override {
        errors_.push_back(file_ + ": " +
                          (resolving_ ? placeTexts_.substr(resolvingPlace_.at, resolvingPlace_.length) : place_.text()) + ": " +
                          std::string(message));
    }
    void enter(std::string_view place) override { place_.enter(place); }
    void leave() override { place_.leave(); }
    void deferReference(std::string path, ReferenceKind kind, TypeKey component, ObjectId* out) override {
        const PlaceText place = placeText();
        const PlaceText pathText{placeTexts_.size(), path.size()};
        placeTexts_ += path;
        references_.push_back({place, pathText, holder_, component, out, kind});
    }
    void defer(std::function<void(ReadContext&)> resolve) override {
        calls_.push_back({placeText(), holder_, std::move(resolve)});
    }
    GameObject* resolveObject(const std::string& path) override { return resolvePath(path, resolvingHolder_); }
    std::shared_ptr<Asset> findAsset(std::string_view kind, const std::string& name) override {
        std::shared_ptr<Asset> found = assets_.find(kind, name);
        if (!found) error("no " + std::string(kind) + " named '" + name + "' among the assets");
        return found;
    }

    // --- Loader side
    Place& place() { return place_; }
    void setHolder(GameObject* holder) { holder_ = holder; }
    std::size_t errorCount() const { return errors_.size(); }
    AssetLibrary& assets() { return assets_; }

    // Resolution scope: a template's own tree, or the scene's roots.
    void resolveWithin(GameObject* templateRoot, const std::vector<std::unique_ptr<GameObject>>* roots) {
        templateRoot_ = templateRoot;
        if (templateRoot) paths_.emplace(*templateRoot);
        else paths_.emplace(*roots);
        for (PendingReference& r : references_) {
            resolving_ = true;
            resolvingPlace_ = r.place;
            resolvingHolder_ = r.holder;
            resolveReference(r);
        }
        for (PendingCall& c : calls_) {
            resolving_ = true;
            resolvingPlace_ = c.place;
            resolvingHolder_ = c.holder;
            c.resolve(*this);
        }
        references_.clear();
        calls_.clear();
        placeTexts_.clear();
        resolving_ = false;
        resolvingHolder_ = nullptr;
        paths_.reset();
    }

private:
    PlaceText placeText() {
        const std::size_t at = placeTexts_.size();
        place_.appendTo(placeTexts_);
        return {at, placeTexts_.size() - at};
    }

    GameObject* resolvePath(std::string_view path, GameObject* holder) {
        int matches = 0;
        GameObject* found = nullptr;
        if (path.empty()) {
            error("an empty path names no object");
            return nullptr;
        }
        if (path == "." || path.starts_with("./") || path.starts_with("../")) {
            found = relative(path, holder, matches);
        } else if (templateRoot_) {
            std::string_view p = path;
            std::string_view first = p.substr(0, p.find('/'));
            if (first != templateRoot_->name()) {
                error("'" + std::string(path) + "': a template refers only to objects inside itself (start at '" +
                      templateRoot_->name() + "' or use ./ and ../)");
                return nullptr;
            }
            if (first.size() == p.size()) {
                found = templateRoot_;
                matches = 1;
            } else {
                found = paths_->findBelow(*templateRoot_, p.substr(first.size() + 1), &matches);
            }
        } else {
            found = paths_->findFromRoots(path, &matches);
        }
        if (matches == 0) error("no object at '" + std::string(path) + "'");
        else if (matches > 1)
            error("'" + std::string(path) + "' is ambiguous: " + std::to_string(matches) +
                  " objects share a name along it; names along a referenced path must be unique");
        return matches == 1 ? found : nullptr;
    }

    GameObject* relative(std::string_view path, GameObject* from, int& matches) {
        matches = 0;
        if (!from) return nullptr;
        GameObject* at = from;
        while (!path.empty()) {
            const std::string_view fromHere = path;
            std::size_t slash = path.find('/');
            std::string_view segment = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (segment == ".") continue;
            if (segment == "..") {
                at = at->parent();
                if (!at) return nullptr;
                continue;
            }
            // The rest of the path, this segment on, goes down from here.
            return paths_->findBelow(*at, fromHere, &matches);
        }
        matches = 1;
        return at;
    }

    void resolveReference(const PendingReference& r) {
        const std::string_view path = std::string_view(placeTexts_).substr(r.path.at, r.path.length);
        GameObject* object = resolvePath(path, r.holder);
        if (!object) return;
        switch (r.kind) {
        case ReferenceKind::object: *r.out = object->id(); return;
        case ReferenceKind::transform: *r.out = object->transform().id(); return;
        case ReferenceKind::component: break;
        }
        const TypeInfo* type = TypeRegistry::findByKey(r.component);
        if (!type) return error("'" + std::string(path) + "': the field's component type is not registered");
        Component* component = object->getComponent(*type);
        if (!component) return error("'" + std::string(path) + "' has no " + type->name);
        *r.out = component->id();
    }

    std::string file_;
    AssetLibrary& assets_;
    std::vector<std::string>& errors_;
    Place place_;
    GameObject* holder_ = nullptr;
    std::vector<PendingReference> references_;
    std::vector<PendingCall> calls_;
    std::string placeTexts_; // of the recorded references and calls, and the references' paths
    bool resolving_ = false;
    PlaceText resolvingPlace_;
    GameObject* resolvingHolder_ = nullptr;
    GameObject* templateRoot_ = nullptr;
    std::optional<PathIndex> paths_; // over the trees being resolved
};

// What a copy of a compiled scene needs to know of it before it starts: one past its highest
// object slot (the size of the copy's map) and its number of components (the copy's list of
// component pairs), counted as the build makes the objects (see Scene::builtSlots_).
struct SceneCounts {
    std::size_t slots = 0;
    std::size_t components = 0;

    void addObject(const GameObject& object) {
        slots = std::max<std::size_t>(slots, std::max(object.id().index, object.transform().id().index) + std::size_t{1});
    }
    void addComponent(const Component& component) {
        slots = std::max<std::size_t>(slots, component.id().index + std::size_t{1});
        ++components;
    }
    void addTree(const GameObject& tree) {
        addObject(tree);
        for (const auto& c : tree.components()) addComponent(*c);
        for (std::size_t i = 0; i < tree.childCount(); ++i) addTree(*tree.child(i));
    }
};

bool checkKeys(JsonValue j, std::initializer_list<std::string_view> allowed, LoadContext& ctx, const char* what) {
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        bool known = false;
        const std::string_view key = j.keyAt(i);
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) {
            ctx.error(std::string(what) + " has no '" + std::string(key) + "'");
            ok = false;
        }
    }
    return ok;
}

// Calls `visit` for what a range-for over the library's document visited: the elements of a list,
// the values of an object in key order, nothing for null and any other value itself.
template <class Visit>
void forEachElement(JsonValue j, Visit&& visit) {
    if (j.isArray())
        for (std::size_t i = 0; i < j.size(); ++i) visit(j.at(i));
    else if (j.isObject())
        for (std::size_t i = 0; i < j.size(); ++i) visit(j.valueAt(i));
    else if (j.present() && !j.isNull())
        visit(j);
}

// --- Assets ----------------------------------------------------------------------------------

JsonValue listIn(JsonValue section, const char* key, LoadContext& ctx) {
    const JsonValue list = section.member(key);
    if (!list.present()) return {};
    if (!list.isArray()) {
        ctx.error(std::string("assets.") + key + " must be a list");
        return {};
    }
    return list;
}

std::string assetName(JsonValue entry, LoadContext& ctx) {
    if (entry.isString()) return std::string(entry.asString());
    if (entry.member("name").isString()) return std::string(entry.member("name").asString());
    ctx.error("an asset needs a name");
    return {};
}

float numberOr(JsonValue entry, const char* key, float fallback, LoadContext& ctx) {
    const JsonValue number = entry.member(key);
    if (!number.present()) return fallback;
    if (!number.isNumber()) {
        ctx.error(std::string("'") + key + "' must be a number");
        return fallback;
    }
    return number.as<float>();
}

// One entry of assets.animations.
void readAnimation(JsonValue e, LoadContext& ctx) {
    std::string name = assetName(e, ctx);
    if (name.empty()) return;
    const JsonValue loop = e.member("loop");
    if (loop.present() && !loop.isBool()) ctx.error("animation '" + name + "': 'loop' must be true or false");
    auto clip = std::make_shared<AnimationClip>(name, numberOr(e, "length", 1.0f, ctx), loop.asBool());
    if (const JsonValue moments = e.member("moments"); moments.present()) {
        forEachElement(moments, [&](JsonValue m) {
            AnimationMoment moment;
            moment.time = numberOr(m, "time", 0.0f, ctx);
            if (!m.member("op").isString()) {
                ctx.error("animation '" + name + "': a moment needs 'op'");
                return;
            }
            moment.operation = std::string(m.member("op").asString());
            if (const JsonValue a = m.member("arg"); a.present()) {
                if (a.isBool()) moment.argument = a.asBool();
                else if (a.isInteger()) moment.argument = a.as<int>();
                else if (a.isNumber()) moment.argument = a.as<float>();
                else if (a.isString()) moment.argument = std::string(a.asString());
            }
            clip->moments.push_back(std::move(moment));
        });
        std::stable_sort(clip->moments.begin(), clip->moments.end(),
                         [](const AnimationMoment& a, const AnimationMoment& b) { return a.time < b.time; });
    }
    if (const JsonValue curves = e.member("curves"); curves.present()) {
        PlaceScope place(ctx, "animations[" + name + "]");
        readCurves(SceneValue(curves.node()), clip->length, clip->curves, ctx);
    }
    ctx.assets().add(AnimationClip::assetKind, clip);
}

void readAssets(JsonValue section, LoadContext& ctx) {
    ctx.place().at("");
    ctx.place().enter("assets");
    if (!section.isObject()) return ctx.error("must be an object");
    checkKeys(section, {"audio", "textures", "materials", "animations", "controllers", "meshes", "models"}, ctx, "assets");
    AssetLibrary& library = ctx.assets();
    if (const JsonValue list = listIn(section, "audio", ctx); list.present()) {
        PlaceScope audio(ctx, "audio");
        for (std::size_t i = 0; i < list.size(); ++i)
            if (auto clip = readAudioClip(SceneValue(list.at(i).node()), i, ctx)) library.add(AudioClip::assetKind, clip);
    }
    forEachElement(listIn(section, "textures", ctx), [&](JsonValue e) {
            std::string name = assetName(e, ctx);
            if (name.empty()) return;
            auto texture = std::make_shared<Texture>(name);
            PlaceScope place(ctx, "textures[" + name + "]");
            readTextureLook(SceneValue(e.node()), *texture, ctx);
            library.add(Texture::assetKind, texture);
        });
    forEachElement(listIn(section, "controllers", ctx), [&](JsonValue e) {
        std::string name = assetName(e, ctx);
        if (!name.empty()) library.add(AnimatorController::assetKind, std::make_shared<AnimatorController>(name));
    });
    // Materials after textures, since they name one.
    forEachElement(listIn(section, "materials", ctx), [&](JsonValue e) {
        std::string name = assetName(e, ctx);
        if (name.empty()) return;
        auto material = std::make_shared<Material>(name);
        if (e.isObject()) {
            SceneValue colour(e.member("color").node());
            if (colour.present()) FieldCodec<Color>::read(colour, material->color, ctx);
            if (const JsonValue texture = e.member("texture"); texture.present())
                material->mainTexture = std::static_pointer_cast<Texture>(
                    ctx.findAsset(Texture::assetKind, std::string(texture.asString())));
            PlaceScope place(ctx, "materials[" + name + "]");
            readMaterialLook(SceneValue(e.node()), *material, ctx);
        }
        library.add(Material::assetKind, material);
    });
    readShapeAssets(SceneValue(section.node()), library, ctx); // meshes and models name materials

    forEachElement(listIn(section, "animations", ctx), [&](JsonValue e) { readAnimation(e, ctx); });
}

} // namespace

// --- Objects ---------------------------------------------------------------------------------

class SceneLoader::Builder {
public:
    Builder(LoadContext& ctx, Scene& scene) : ctx_(ctx), scene_(scene) {}

    std::unique_ptr<GameObject> object(JsonValue j, const std::string& parentPath, bool isRoot) {
        // Each key is read once, in one pass: a scene has thousands of objects.
        const ObjectMembers m = membersOf(j);
        std::string name(m.name.asString());
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (path.empty()) ctx_.place().at(parentPath + "/?");
        else ctx_.place().at(path);
        if (!j.isObject()) {
            ctx_.error("an object must be a JSON object");
            return nullptr;
        }
        if (m.unknownKeys)
            checkKeys(j, {"name", "tag", "active", "survive", "position", "rotation", "scale", "rect", "components", "children", "template"},
                      ctx_, "an object");

        std::unique_ptr<GameObject> built;
        if (const JsonValue t = m.templateName; t.present()) {
            const GameObject* source = t.isString() ? scene_.findTemplate(std::string(t.asString())) : nullptr;
            if (!source) {
                ctx_.error("no template named " + toLibraryJson(t).dump());
                return nullptr;
            }
            built = GameObject::cloneDetached(*source);
            if (!name.empty()) built->setName(name);
            counts_.addTree(*built);
        } else {
            if (name.empty()) ctx_.error("an object needs a 'name'");
            built = std::make_unique<GameObject>(std::move(name));
            counts_.addObject(*built);
        }
        GameObject& o = *built;
        if (const JsonValue tag = m.tag; tag.present()) {
            if (tag.isString()) o.setTag(std::string(tag.asString()));
            else ctx_.error("'tag' must be a string");
        }
        if (const JsonValue active = m.active; active.present()) {
            if (active.isBool()) o.activeSelf_ = active.asBool();
            else ctx_.error("'active' must be true or false");
        }
        if (const JsonValue survive = m.survive; survive.present()) {
            if (!isRoot) ctx_.error("only a root object can survive scene loads");
            else if (!survive.isBool()) ctx_.error("'survive' must be true or false");
            else if (survive.asBool()) survivors_.push_back(&o);
        }
        readTransform(m, o);
        if (m.rect.present()) readRect(m.rect, o, path);
        if (m.components.present()) components(m.components, o, path);
        if (const JsonValue children = m.children; children.present()) {
            if (!children.isArray()) {
                ctx_.error("'children' must be a list");
            } else {
                for (std::size_t i = 0; i < children.size(); ++i) {
                    std::unique_ptr<GameObject> child = object(children.at(i), path, false);
                    if (child) o.adoptChild(std::move(child));
                }
            }
        }
        return built;
    }

    const std::vector<GameObject*>& survivors() const { return survivors_; }
    // Of every object and component made so far.
    const SceneCounts& counts() const { return counts_; }

private:
    // The members an object entry may have, and whether it has any other.
    struct ObjectMembers {
        JsonValue name, tag, active, survive, position, rotation, scale, rect, components, children, templateName;
        bool unknownKeys = false;
    };

    // One pass over the keys of `j` (nothing for a value that is not an object).
    static ObjectMembers membersOf(JsonValue j) {
        ObjectMembers m;
        if (!j.isObject()) return m;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string_view key = j.keyAt(i);
            JsonValue* slot = memberSlot(m, key);
            if (slot) *slot = j.valueAt(i);
            else m.unknownKeys = true;
        }
        return m;
    }

    static JsonValue* memberSlot(ObjectMembers& m, std::string_view key) {
        if (key.empty()) return nullptr;
        switch (key.front()) {
        case 'n': return key == "name" ? &m.name : nullptr;
        case 't': return key == "tag" ? &m.tag : key == "template" ? &m.templateName : nullptr;
        case 'a': return key == "active" ? &m.active : nullptr;
        case 's': return key == "survive" ? &m.survive : key == "scale" ? &m.scale : nullptr;
        case 'p': return key == "position" ? &m.position : nullptr;
        case 'r': return key == "rotation" ? &m.rotation : key == "rect" ? &m.rect : nullptr;
        case 'c': return key == "components" ? &m.components : key == "children" ? &m.children : nullptr;
        default: return nullptr;
        }
    }

    void readTransform(const ObjectMembers& m, GameObject& o) {
        Vec3 v{};
        Quat q{};
        if (const JsonValue position = m.position; position.present()) {
            PlaceScope p(ctx_, "position");
            v = o.transform().localPosition();
            FieldCodec<Vec3>::read(SceneValue(position.node()), v, ctx_);
            o.transform().setLocalPosition(v);
        }
        if (const JsonValue rotation = m.rotation; rotation.present()) {
            PlaceScope p(ctx_, "rotation");
            q = o.transform().localRotation();
            FieldCodec<Quat>::read(SceneValue(rotation.node()), q, ctx_);
            o.transform().setLocalRotation(q);
        }
        if (const JsonValue scale = m.scale; scale.present()) {
            PlaceScope p(ctx_, "scale");
            v = o.transform().localScale();
            FieldCodec<Vec3>::read(SceneValue(scale.node()), v, ctx_);
            o.transform().setLocalScale(v);
        }
    }

    void components(JsonValue list, GameObject& o, const std::string& path) {
        if (!list.isArray()) return ctx_.error("'components' must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const JsonValue c = list.at(i);
            ctx_.place().at(path, componentPlace(i));
            const JsonValue typeValue = c.member("type");
            if (!typeValue.isString()) {
                ctx_.error("a component needs a 'type'");
                continue;
            }
            const std::string_view typeName = typeValue.asString();
            ctx_.place().setComponent(typeName);
            const TypeInfo* type = typeNamed(typeName);
            if (!type) {
                ctx_.error("unknown component type '" + std::string(typeName) + "'");
                continue;
            }
            if (!type->create) {
                ctx_.error(std::string(typeName) + " cannot be placed in a scene (it is only a base of others)");
                continue;
            }
            std::unique_ptr<Component> made = type->create();
            made->owner_ = &o;
            made->type_ = type;
            readFields(c, o, *made);
            counts_.addComponent(*made);
            o.appendComponent(std::move(made));
        }
    }

    // Every key of `c` but "type" is a field of `made` (or its "enabled" flag).
    void readFields(JsonValue c, GameObject& o, Component& made) {
        const TypeInfo& type = *made.type_;
        ctx_.setHolder(&o);
        void* self = type.self(made);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const std::string_view key = c.keyAt(i);
            const JsonValue value = c.valueAt(i);
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.isBool()) made.enabled_ = value.asBool();
                else ctx_.error("'enabled' must be true or false");
                continue;
            }
            const FieldInfo* f = type.field(key);
            PlaceScope field(ctx_, key);
            if (!f) {
                ctx_.error(type.name + " has no field '" + std::string(key) + "'" + knownFields(type));
                continue;
            }
            f->read(self, SceneValue(value.node()), ctx_);
        }
        ctx_.setHolder(nullptr);
    }

    // The object's "rect" entry: the fields of its RectTransform, which comes first among its
    // components (a copy of a template keeps the template's and changes it).
    void readRect(JsonValue rect, GameObject& o, const std::string& path) {
        ctx_.place().at(path, "rect");
        if (!rect.isObject()) return ctx_.error("'rect' must be an object such as {\"anchor\": [0.5, 0.5], \"size\": [200, 80]}");
        Component* target = o.getComponent<RectTransform>();
        if (!target) {
            const TypeInfo& type = typeInfoOf<RectTransform>();
            std::unique_ptr<Component> made = type.create();
            made->owner_ = &o;
            made->type_ = &type;
            target = made.get();
            counts_.addComponent(*made);
            o.insertFirstComponent(std::move(made));
        }
        readFields(rect, o, *target);
    }

    // The registered type of that name. A scene names a few types over and over (a renderer and a
    // collider on object after object), so the last ones found are asked first.
    const TypeInfo* typeNamed(std::string_view name) {
        for (const TypeInfo* recent : recentTypes_)
            if (recent && recent->name == name) return recent;
        const TypeInfo* found = TypeRegistry::find(name);
        if (found) {
            std::move_backward(recentTypes_.begin(), recentTypes_.end() - 1, recentTypes_.end());
            recentTypes_.front() = found;
        }
        return found;
    }

    // "components[i]", written into a buffer of the builder's own.
    std::string_view componentPlace(std::size_t i) {
        char* const end = componentPlace_ + sizeof componentPlace_;
        char* at = std::copy_n("components[", 11, componentPlace_);
        at = std::to_chars(at, end, i).ptr;
        *at++ = ']';
        return {componentPlace_, static_cast<std::size_t>(at - componentPlace_)};
    }

    static std::string knownFields(const TypeInfo& type) {
        if (type.fields.empty()) return " (it has none)";
        std::string out = " (fields: ";
        for (std::size_t i = 0; i < type.fields.size(); ++i) out += (i ? ", " : "") + type.fields[i].name;
        return out + ")";
    }

    LoadContext& ctx_;
    Scene& scene_;
    std::vector<GameObject*> survivors_;
    SceneCounts counts_;
    char componentPlace_[40] = {};
    std::array<const TypeInfo*, 4> recentTypes_{};
};

namespace {

// Whether `file` still reads exactly `text`, compared a piece at a time, so that an unchanged file
// costs no copy of its text.
bool readsAs(const std::filesystem::path& file, std::string_view text) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() != static_cast<std::streamoff>(text.size())) return false;
    in.seekg(0);
    std::array<char, 1 << 16> piece;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t want = std::min(piece.size(), text.size() - at);
        if (!in.read(piece.data(), static_cast<std::streamsize>(want))) return false;
        if (text.compare(at, want, piece.data(), want) != 0) return false;
        at += want;
    }
    return true;
}

// --- Copies of a compiled scene ----------------------------------------------------------------

// The scene's own assets copied for a new load, so that what play changes in one (a material's
// colour or texture offset) never reaches the next load. What they name among themselves (a
// material's texture, a mesh part's material) points to the copies; shared assets stay shared.
class AssetCopies {
public:
    void copyInto(const AssetLibrary& from, AssetLibrary& to) {
        from.forEachOwn([&](const std::string& kind, const std::shared_ptr<Asset>& asset) {
            std::shared_ptr<Asset> copy = copyOf(kind, *asset);
            if (!copy) copy = asset; // a kind nothing may change
            copies_.emplace(asset.get(), copy);
            to.add(kind, std::move(copy));
        });
        for (auto& [source, copy] : copies_) relink(*copy);
    }

    std::shared_ptr<Asset> remap(const std::shared_ptr<Asset>& source) const {
        auto it = copies_.find(source.get());
        return it == copies_.end() ? source : it->second;
    }

private:
    static std::shared_ptr<Asset> copyOf(const std::string& kind, const Asset& asset) {
        if (kind == Material::assetKind) return std::make_shared<Material>(static_cast<const Material&>(asset));
        if (kind == Texture::assetKind) return std::make_shared<Texture>(static_cast<const Texture&>(asset));
        if (kind == Mesh::assetKind) return std::make_shared<Mesh>(static_cast<const Mesh&>(asset));
        if (kind == AudioClip::assetKind) return std::make_shared<AudioClip>(static_cast<const AudioClip&>(asset));
        if (kind == AnimationClip::assetKind)
            return std::make_shared<AnimationClip>(static_cast<const AnimationClip&>(asset));
        if (kind == AnimatorController::assetKind)
            return std::make_shared<AnimatorController>(static_cast<const AnimatorController&>(asset));
        return nullptr;
    }

    template <class A>
    void relinkPointer(std::shared_ptr<A>& p) const {
        if (p) p = std::static_pointer_cast<A>(remap(p));
    }

    void relink(Asset& copy) const {
        if (auto* material = dynamic_cast<Material*>(&copy)) relinkPointer(material->mainTexture);
        if (auto* mesh = dynamic_cast<Mesh*>(&copy))
            for (MeshPart& part : mesh->parts) relinkPointer(part.material);
    }

    std::unordered_map<const Asset*, std::shared_ptr<Asset>> copies_;
};

// The copy of an object of a compiled scene, in a table by the source's slot.
struct CopySlot {
    uint32_t generation = 0;
    ObjectId copy;
};

// Source object to copy for a whole compiled scene, in a table by object slot: the compiled
// scene's objects keep their slots for the run, so a look-up is an index and a generation check.
// The table may be the one of the last copy of the same compiled scene, kept to spare a large
// allocation per load: its entries name only objects of that scene, which live as long as it
// does, and a copy writes the entry of every one of them before it looks any up.
class SceneCopyMap final : public TreeCopy::Map {
public:
    SceneCopyMap(const AssetCopies& assets, std::vector<CopySlot>& slots) : assets_(assets), slots_(slots) {}

    void add(const Object& source, const Object& copy) override {
        const ObjectId from = source.id();
        if (from.index >= slots_.size()) slots_.resize(from.index + 1);
        slots_[from.index] = {from.generation, copy.id()};
    }
    ObjectId remap(ObjectId source) const override {
        if (source.index >= slots_.size()) return source;
        const CopySlot& slot = slots_[source.index];
        return slot.generation == source.generation && source.generation != 0 ? slot.copy : source;
    }
    std::shared_ptr<Asset> remapAsset(const std::shared_ptr<Asset>& source) const override {
        return assets_.remap(source);
    }

private:
    const AssetCopies& assets_;
    std::vector<CopySlot>& slots_;
};

SceneCounts countsOf(const Scene& scene) {
    if (scene.builtSlots() != 0) return {scene.builtSlots(), scene.builtComponents()};
    SceneCounts counts;
    for (const auto& [name, tree] : scene.templates()) counts.addTree(*tree);
    for (const auto& root : scene.roots()) counts.addTree(*root);
    return counts;
}

// A new scene exactly as a build of the compiled scene's file gives it: the same assets (copied),
// lighting, templates, roots in order with their active flags and fields, and survivors; every
// reference into the compiled scene points to the copy.
std::unique_ptr<Scene> copyScene(const Scene& compiled, SceneCounts counts, std::vector<CopySlot>& table,
                                 const std::string& name, int buildIndex, const AssetLibrary* sharedAssets) {
    auto scene = std::make_unique<Scene>(name, buildIndex);
    scene->assets().setFallback(sharedAssets);
    AssetCopies assets;
    assets.copyInto(compiled.assets(), scene->assets());
    scene->lighting() = compiled.lighting();

    SceneCopyMap map(assets, table);
    TreeCopy copy(map);
    copy.reserve(counts.components);
    for (const auto& [templateName, tree] : compiled.templates()) scene->addTemplate(copy.copy(*tree));
    const std::vector<std::unique_ptr<GameObject>>& roots = compiled.roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        prefetchAhead(roots, i);
        scene->adoptRootQuietly(copy.copy(*roots[i]));
    }
    copy.finish();
    for (GameObject* survivor : compiled.survivors())
        if (Object* found = Object::find(map.remap(survivor->id())))
            scene->markSurvivor(static_cast<GameObject&>(*found));
    return scene;
}

// Scene files as compiled, by path: the text (to tell an unchanged file from a rewritten one),
// the shared assets they were built on, and the built, never activated scene later loads copy.
// The parse is not kept: once compiled, nothing reads it.
struct CompiledFile {
    std::string text;
    const AssetLibrary* sharedAssets = nullptr;
    std::shared_ptr<const Scene> scene;
    SceneCounts counts; // of the compiled scene
    std::vector<CopySlot> copyTable; // the table of the last copy, for the next (see SceneCopyMap)
    bool copying = false;            // its table is in use
    FileBytes cookedText;            // read cooked: the text's bytes, kept in place of `text`
    bool readCooked = false;

    std::string_view source() const { return readCooked ? cookedText.view() : std::string_view(text); }
};

std::map<std::string, CompiledFile>& compiledFiles() {
    static std::map<std::string, CompiledFile> files;
    return files;
}

} // namespace

std::unique_ptr<Scene> SceneLoader::loadText(const std::string& name, int buildIndex, const std::string& text,
                                             const std::string& file, const AssetLibrary* sharedAssets,
                                             std::vector<std::string>& errors) {
    const std::optional<JsonDocument> document = JsonDocument::read(text, file, errors);
    if (!document) return nullptr;
    return build(name, buildIndex, document->root(), file, sharedAssets, errors);
}

std::unique_ptr<Scene> SceneLoader::build(const std::string& name, int buildIndex, JsonValue document,
                                          const std::string& file, const AssetLibrary* sharedAssets,
                                          std::vector<std::string>& errors) {
    const std::size_t errorsBefore = errors.size();
    auto scene = std::make_unique<Scene>(name, buildIndex);
    scene->assets().setFallback(sharedAssets);
    LoadContext ctx(file, scene->assets(), errors);
    if (!document.isObject()) {
        ctx.error("a scene file is a JSON object with 'assets', 'templates' and 'objects'");
        return nullptr;
    }
    checkKeys(document, {"assets", "lighting", "templates", "objects"}, ctx, "a scene file");
    if (const JsonValue assets = document.member("assets"); assets.present()) readAssets(assets, ctx);
    if (const JsonValue lighting = document.member("lighting"); lighting.present())
        readLighting(SceneValue(lighting.node()), scene->lighting(), ctx);

    Builder builder(ctx, *scene);
    if (const JsonValue templates = document.member("templates"); templates.present()) {
        if (!templates.isArray()) ctx.error("'templates' must be a list");
        else
            for (std::size_t i = 0; i < templates.size(); ++i) {
                std::unique_ptr<GameObject> tree = builder.object(templates.at(i), "", false);
                if (!tree) continue;
                ctx.resolveWithin(tree.get(), nullptr);
                if (scene->findTemplate(tree->name())) {
                    ctx.place().at(tree->name());
                    ctx.error("a second template named '" + tree->name() + "'");
                    continue;
                }
                scene->addTemplate(std::move(tree));
            }
    }

    if (const JsonValue objects = document.member("objects"); objects.present()) {
        if (!objects.isArray()) ctx.error("'objects' must be a list");
        else
            for (std::size_t i = 0; i < objects.size(); ++i) {
                std::unique_ptr<GameObject> root = builder.object(objects.at(i), "", true);
                if (root) scene->adoptRootQuietly(std::move(root));
            }
    }
    // References and bindings are resolved once every object exists.
    ctx.resolveWithin(nullptr, &scene->roots());
    if (errors.size() != errorsBefore) return nullptr;
    for (GameObject* survivor : builder.survivors()) scene->markSurvivor(*survivor);
    scene->builtSlots_ = builder.counts().slots;
    scene->builtComponents_ = builder.counts().components;
    return scene;
}

namespace {

// The compiled form of `file`, compiled now unless it reads as it did (on the same shared assets).
const CompiledFile* compiledFile(const std::filesystem::path& file, const AssetLibrary* sharedAssets,
                                 std::vector<std::string>& errors,
                                 const std::function<std::unique_ptr<Scene>(JsonValue, const std::string&)>& build) {
    const std::string where = file.string();
    auto found = compiledFiles().find(where);
    if (found != compiledFiles().end() && found->second.sharedAssets == sharedAssets &&
        readsAs(file, found->second.source()))
        return &found->second;
    compiledFiles().erase(where);
    std::optional<std::string> text;
    if (!CookedScene::directory().empty()) {
        // Only looked at, unless the cooked file is not used: then the text is parsed from a copy.
        std::optional<FileBytes> bytes = readWholeBytes(file);
        if (!bytes) {
            errors.push_back(where + ": cannot be read");
            return nullptr;
        }
        if (std::shared_ptr<const Scene> cooked = CookedScene::read(file, bytes->view(), sharedAssets)) {
            const SceneCounts counts = countsOf(*cooked);
            return &(compiledFiles()[where] = CompiledFile{{}, sharedAssets, cooked, counts, {}, false, std::move(*bytes), true});
        }
        text.emplace(bytes->view());
    } else if (!(text = readWholeFile(file))) {
        errors.push_back(where + ": cannot be read");
        return nullptr;
    }
    std::optional<JsonDocument> document = JsonDocument::read(std::move(*text), where, errors);
    if (!document) return nullptr;
    std::shared_ptr<const Scene> scene = build(document->root(), where);
    if (!scene) return nullptr;
    const SceneCounts counts = countsOf(*scene);
    return &(compiledFiles()[where] = CompiledFile{document->takeText(), sharedAssets, scene, counts, {}, false, {}, false});
}

} // namespace

std::shared_ptr<const Scene> SceneLoader::compiled(const std::filesystem::path& file, const AssetLibrary* sharedAssets,
                                                    std::vector<std::string>& errors) {
    // The compiled scene is never activated: its name and build index are never seen, since each
    // copy takes its own.
    const CompiledFile* found = compiledFile(file, sharedAssets, errors, [&](JsonValue document, const std::string& where) {
        return build(file.stem().string(), -1, document, where, sharedAssets, errors);
    });
    return found ? found->scene : nullptr;
}

std::unique_ptr<Scene> SceneLoader::load(const std::string& name, int buildIndex, const std::filesystem::path& file,
                                         const AssetLibrary* sharedAssets, std::vector<std::string>& errors) {
    // Held here, so that a load started from inside this one cannot free it under us.
    const std::shared_ptr<const Scene> scene = compiled(file, sharedAssets, errors);
    return scene ? copy(*scene, name, buildIndex, sharedAssets) : nullptr;
}

std::unique_ptr<Scene> SceneLoader::copy(const Scene& compiled, const std::string& name, int buildIndex,
                                         const AssetLibrary* sharedAssets) {
    for (auto& [path, file] : compiledFiles()) {
        if (file.scene.get() != &compiled || file.copying) continue;
        file.copyTable.resize(std::max(file.copyTable.size(), file.counts.slots));
        file.copying = true;
        std::unique_ptr<Scene> scene = copyScene(compiled, file.counts, file.copyTable, name, buildIndex, sharedAssets);
        file.copying = false;
        return scene;
    }
    const SceneCounts counts = countsOf(compiled); // a compiled scene no longer kept
    std::vector<CopySlot> table(counts.slots);
    return copyScene(compiled, counts, table, name, buildIndex, sharedAssets);
}

void SceneLoader::forgetParsedFiles() { compiledFiles().clear(); }

void SceneLoader::forgetFilesBuiltOn(const AssetLibrary* sharedAssets) {
    std::erase_if(compiledFiles(), [&](const auto& entry) { return entry.second.sharedAssets == sharedAssets; });
}

bool SceneLoader::loadAssets(const std::filesystem::path& file, AssetLibrary& library, std::vector<std::string>& errors) {
    const std::size_t errorsBefore = errors.size();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<JsonDocument> document = JsonDocument::read(std::move(text).str(), file.string(), errors);
    if (!document) return false;
    LoadContext ctx(file.string(), library, errors);
    readAssets(document->root(), ctx);
    return errors.size() == errorsBefore;
}

} // namespace sw
