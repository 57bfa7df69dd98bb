/*
 * Turns a compiled scene into a byte string and builds a scene back from such bytes, so that the
 * text need not be parsed. SceneWriter walks the trees first, numbering objects, then writes
 * component fields, and last the type and asset lists that stand ahead of both in the file.
 * SceneLoader::CookedBuilder reads front to back and must meet objects, components and fields in
 * the order the writer met them, since numbers are given by position and not stored. CookedScene
 * wraps the two with the header: cook() goes through bytesOf() to a file, read() goes from a file
 * through fromBytes(). The folder is the one piece of state shared between calls.
 */
#include "engine/cooked_scene.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/component.h"
#include "engine/cooked_assets.h"
#include "engine/cooked_header.h"
#include "engine/cooked_stream.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/scene_loader.h"
#include "engine/whole_file.h"

namespace sw {

// The layout of a cooked file. Every number is in the executable's own byte order.
//   header: engine/cooked_header.h, with one source: the scene file's text
//   body:   the scene's own assets (engine/cooked_assets.h), its lighting (every field's bytes)
//           the component types named: name, field names
//           the assets named: kind, name
//           the trees: template count, root count, then each object depth first: name, tag,
//             active flag, local position, rotation and scale, components (type, enabled flag),
//             children
//           the survivors (root places)
//           every component's fields in tree order, each through its codec
// A handle is its target's place: object number + 1 (0 for none) and the part (0 the object,
// 1 its transform, 2 + i its component i). An operation is its type's number + 1 and its index.
namespace {

constexpr CookedFormat format = {{'S', 'W', 'C', 'O', 'O', 'K', 'E', 'D'}, 2, "a cooked scene"};
// Deeper trees are not cooked, so a corrupt file cannot nest the reader's calls without bound.
constexpr int deepestTree = 256;

// Asset numbers start at 1, which leaves 0 free for none. The number goes out through count(), so
// it takes four bytes in the file whatever the type of this constant.
constexpr uint8_t noAsset = 0;

// A static inside the function is built at the first call, so the folder may be set or read during
// start-up without depending on the order in which globals are built.
std::filesystem::path& cookedDirectory() {
    static std::filesystem::path directory;
    return directory;
}

// The index takes the high 32 bits and the generation the low ones: index 3 with generation 2
// gives 0x0000000300000002. With the generation in the key, two ids that share a slot index but
// differ in generation do not match.
uint64_t placeKey(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

// --- Writing ---------------------------------------------------------------------------------

class SceneWriter final : public CookedWriter {
public:
    // The base is built before trees_ is, which works because it keeps just the string's address
    // and nothing is appended until body() runs.
    explicit SceneWriter(const Scene& scene) : CookedWriter(trees_), scene_(scene) {}

    // Call it once for each writer: the numbers and the three strings grow from their starting
    // state and are not reset. The result is worthless if refused() is set afterwards, because a
    // refusal is noted and the writing goes on.
    std::string body() {
        std::vector<const GameObject*> trees;
        // Templates go before roots, and the reader builds them in that order too. Object numbers
        // run on from one list into the other, so swapping them on one side would shift the
        // handles.
        for (const auto& [name, tree] : scene_.templates()) trees.push_back(tree.get());
        for (const auto& root : scene_.roots()) trees.push_back(root.get());
        count(scene_.templates().size());
        count(scene_.roots().size());
        for (const GameObject* tree : trees) object(*tree, 0);
        count(scene_.survivors().size());
        for (const GameObject* survivor : scene_.survivors()) {
            // The survivor is written as its index among the roots, so the third root is written
            // as 2.
            const auto found = std::find_if(scene_.roots().begin(), scene_.roots().end(),
                                            [&](const auto& root) { return root.get() == survivor; });
            if (found == scene_.roots().end()) refuse("a survivor is not a root");
            count(static_cast<std::size_t>(found - scene_.roots().begin()));
        }
        // Fields wait until the walk of all trees is done, because a field may refer to an object
        // that comes later in the tree and its place must be known by then.
        writeTo(fields_);
        for (const Component* component : components_) fieldsOf(*component);

        std::string out;
        writeTo(out);
        writeCookedAssets(scene_.assets(), *this);
        bytesOf(scene_.lighting());
        // The list is complete only now: op() may have added a type while the fields were written,
        // even one that no object in the scene carries. The same holds for the assets below, which
        // asset() collects.
        count(types_.size());
        for (const TypeInfo* type : types_) {
            text(type->name);
            count(type->fields.size());
            for (const FieldInfo& f : type->fields) text(f.name);
        }
        count(assets_.size());
        for (const auto& [kind, asset] : assets_) {
            text(kind);
            text(asset->name());
        }
        // The tables were written last but go first, since the reader needs them to make sense of
        // the numbers in the trees and fields.
        return out + trees_ + fields_;
    }

    // A target that is unset or no longer exists is written as a single 0, with no part after it.
    // A live target must belong to one of the walked trees. The transform of object number 2, the
    // third one visited, is written as 3 and then 1.
    void handle(ObjectId target) override {
        if (target.generation == 0 || !Object::find(target)) return count(0);
        const auto found = places_.find(placeKey(target));
        if (found == places_.end()) {
            refuse("a reference leads out of the scene");
            return count(0);
        }
        count(found->second.object + 1);
        count(found->second.part);
    }

    void asset(std::string_view kind, const Asset* asset) override {
        if (!asset) return count(noAsset);
        const std::shared_ptr<Asset> named = scene_.assets().find(kind, asset->name());
        // The reader has nothing but the kind and name to go by, so looking them up must lead back
        // to this very asset. A different asset found under that name would silently replace it.
        if (named.get() != asset) refuse("the " + std::string(kind) + " '" + asset->name() + "' is not found by its name");
        // The size is taken before the list grows, so the first asset gets 1 and the next new one
        // 2. One met again keeps its number and is not listed twice.
        const auto [at, added] = assetNumbers_.emplace(asset, assets_.size() + 1);
        if (added) assets_.emplace_back(std::string(kind), asset);
        count(at->second);
    }

    void op(const OpInfo* op) override {
        if (!op) return count(0);
        for (const TypeInfo* type : TypeRegistry::all()) {
            // The operation is identified by its address: it belongs to the type whose operation
            // array spans it, and its distance from the start is its index. The third operation of
            // type number 0 is written as 1 and then 2.
            if (type->ops.empty() || op < type->ops.data() || op >= type->ops.data() + type->ops.size()) continue;
            count(typeNumber(*type) + 1);
            return count(static_cast<std::size_t>(op - type->ops.data()));
        }
        refuse("a bound operation belongs to no registered type");
        count(0);
    }

private:
    // The object number counts from 0 here; handle() adds the 1 that keeps 0 free in the file.
    struct Place {
        uint32_t object;
        uint32_t part;
    };

    // Writes one object and then its children. The number is taken before the children are
    // visited, so a parent comes before its descendants; the reader adds to its own list at the
    // matching point.
    void object(const GameObject& o, int depth) {
        // A template or root has depth 0, so the last depth accepted is 256, which makes 257
        // levels. The reader applies the same test.
        if (depth > deepestTree) refuse("a tree is deeper than " + std::to_string(deepestTree));
        const auto number = static_cast<uint32_t>(objects_++);
        places_[placeKey(o.id())] = {number, 0};
        places_[placeKey(o.transform().id())] = {number, 1};
        text(o.name());
        text(o.tag());
        bytesOf(static_cast<uint8_t>(o.activeSelf()));
        bytesOf(o.transform().localPosition());
        bytesOf(o.transform().localRotation());
        bytesOf(o.transform().localScale());
        count(o.components().size());
        // Parts 0 and 1 are the object and its transform, so the first component is part 2 and the
        // reader subtracts 2 to get back its index.
        uint32_t part = 2;
        for (const auto& c : o.components()) {
            places_[placeKey(c->id())] = {number, part++};
            count(typeNumber(c->type()));
            bytesOf(static_cast<uint8_t>(c->enabled()));
            // This order is the order in which the fields are written later. Fields carry no mark
            // of their owner, so it has to agree with the reader's own component list.
            components_.push_back(c.get());
        }
        count(o.childCount());
        for (std::size_t i = 0; i < o.childCount(); ++i) object(*o.child(i), depth + 1);
    }

    void fieldsOf(const Component& c) {
        // The described class's fields are read through the same view of the component.
        writeDescribed(c.type(), c.type().self(const_cast<Component&>(c)), *this);
    }

    // Gives a type its number at first use, counting from 0. A component stores that number as it
    // is, while op() stores it plus 1 because there 0 means none.
    std::size_t typeNumber(const TypeInfo& type) {
        const auto [at, added] = typeNumbers_.emplace(&type, types_.size());
        if (added) types_.push_back(&type);
        return at->second;
    }

    // The writer keeps a reference to the scene and plain pointers to its components, assets and
    // types, so the scene must outlive it and stay unchanged meanwhile.
    const Scene& scene_;
    std::string trees_;
    std::string fields_;
    std::size_t objects_ = 0;
    std::unordered_map<uint64_t, Place> places_;
    std::vector<const Component*> components_;
    std::vector<const TypeInfo*> types_;
    std::unordered_map<const TypeInfo*, std::size_t> typeNumbers_;
    std::vector<std::pair<std::string, const Asset*>> assets_;
    std::unordered_map<const Asset*, std::size_t> assetNumbers_;
};

} // namespace

// --- Reading ---------------------------------------------------------------------------------

// Builds the objects of a cooked scene onto a scene whose assets and lighting are built, as the
// loader's Builder does from text.
class SceneLoader::CookedBuilder final : public CookedReader {
public:
    // The reader walks the caller's bytes without copying them, so they must stay in place until
    // build() returns.
    CookedBuilder(std::string_view body, Scene& scene) : CookedReader(body), scene_(scene) {}

    // Each table is read before the part that needs it: types before the trees, and the whole
    // trees before the fields. On failure the scene is left partly filled, and the caller must ask
    // failed() and throw it away.
    void build() {
        readCookedAssets(*this, scene_.assets());
        readLighting();
        readTypes();
        readAssets();
        const std::size_t templates = count();
        const std::size_t roots = count();
        for (std::size_t i = 0; i < templates && !failed(); ++i) {
            std::unique_ptr<GameObject> tree = object(0);
            if (!tree) return;
            if (scene_.findTemplate(tree->name())) return fail("a second template named '" + tree->name() + "'");
            scene_.addTemplate(std::move(tree));
        }
        std::vector<GameObject*> rootList;
        for (std::size_t i = 0; i < roots && !failed(); ++i) {
            std::unique_ptr<GameObject> root = object(0);
            if (!root) return;
            rootList.push_back(&scene_.adoptRootQuietly(std::move(root)));
        }
        // A root place takes four bytes, so a count of 10 needs at least 40 bytes left in the
        // file; a larger claim fails before the loop starts.
        const std::size_t survivors = count(4);
        std::vector<GameObject*> marked;
        for (std::size_t i = 0; i < survivors && !failed(); ++i) {
            const std::size_t root = bytesOf<uint32_t>();
            if (root >= rootList.size()) return fail("a survivor's root " + std::to_string(root) + " is out of range");
            if (std::find(marked.begin(), marked.end(), rootList[root]) != marked.end())
                return fail("root " + std::to_string(root) + " survives twice");
            marked.push_back(rootList[root]);
        }
        // All objects exist by now, so handle() can resolve a reference forward as well as back.
        for (Component* c : components_) {
            if (failed()) return;
            readCookedDescribed(*c->type_, c->type_->self(*c), *this);
        }
        // This test has to come before the one on left(): a failure moves the reader to its end,
        // where left() is 0 and looks like a complete read.
        if (failed()) return;
        if (left() != 0) return fail("it has bytes after its last field");
        // Survivors are marked after the last check, so a file that turns out corrupt in its
        // fields never gets this far.
        for (GameObject* survivor : marked) scene_.markSurvivor(*survivor);
        keepCounts();
    }

    // The part is read only when the object number is not 0, just as the writer leaves it out for
    // none. A read that runs short gives 0 and so an empty id, with the error kept for build() to
    // find.
    ObjectId handle() override {
        const uint32_t object = bytesOf<uint32_t>();
        if (object == 0) return {};
        const uint32_t part = bytesOf<uint32_t>();
        if (object > objects_.size()) {
            fail("a reference to object " + std::to_string(object) + " is out of range");
            return {};
        }
        GameObject& target = *objects_[object - 1];
        if (part == 0) return target.id();
        if (part == 1) return target.transform().id();
        // The part is at least 2 here, so the subtraction cannot wrap. Part 4 means component 2
        // and needs an object with three or more components.
        if (part - 2 >= target.components().size()) {
            fail("a reference to component " + std::to_string(part - 2) + " of '" + target.name() + "' is out of range");
            return {};
        }
        return target.components()[part - 2]->id();
    }

    // A null result means either none or a failure, and failed() tells them apart. The kind is
    // compared at each use, so a wrong number cannot hand a codec an asset listed under another
    // kind.
    std::shared_ptr<Asset> asset(std::string_view kind) override {
        const uint32_t number = bytesOf<uint32_t>();
        if (number == noAsset) return nullptr;
        if (number > assets_.size()) {
            fail("asset " + std::to_string(number) + " is out of range");
            return nullptr;
        }
        const auto& [assetKind, found] = assets_[number - 1];
        if (assetKind != kind) {
            fail("asset " + std::to_string(number) + " is a " + assetKind + ", not a " + std::string(kind));
            return nullptr;
        }
        return found;
    }

    const OpInfo* op() override {
        const uint32_t type = bytesOf<uint32_t>();
        if (type == 0) return nullptr;
        const uint32_t index = bytesOf<uint32_t>();
        // Type numbers are stored plus 1, so the highest valid one equals the list's size, while
        // the index counts from 0 and must stay below the operation count.
        if (type > types_.size() || index >= types_[type - 1]->ops.size()) {
            fail("a bound operation is out of range");
            return nullptr;
        }
        return &types_[type - 1]->ops[index];
    }

private:
    void readLighting() {
        SceneLighting& lighting = scene_.lighting();
        lighting = bytesOf<SceneLighting>();
        // The lighting is copied as raw bytes, so the enum could hold a value that no enumerator
        // has. The test takes exponential as the highest mode; one added after it would be
        // rejected here. The lighting goes back to its defaults before the failure is reported.
        if (static_cast<uint32_t>(lighting.fog) > static_cast<uint32_t>(FogMode::exponential)) {
            lighting = {};
            fail("its fog mode is out of range");
        }
    }

    // The types named, each checked against the registry field by field.
    void readTypes() {
        // A type takes at least 8 bytes: four for the length of its name and four for its field
        // count.
        const std::size_t types = count(8);
        for (std::size_t i = 0; i < types && !failed(); ++i) {
            const std::string name = text();
            const TypeInfo* type = TypeRegistry::find(name);
            if (!type) return fail("unknown component type '" + name + "'");
            const std::size_t fields = count(4);
            if (fields != type->fields.size())
                return fail(name + " has " + std::to_string(type->fields.size()) + " fields, the file " + std::to_string(fields));
            // Names are compared in order, not just as a set, because the field values that follow
            // carry no names and are matched by position.
            for (const FieldInfo& f : type->fields)
                if (const std::string field = text(); field != f.name)
                    return fail(name + " has no field '" + field + "' at its place");
            types_.push_back(type);
        }
    }

    // The assets named, each found in the scene's library (its own, then the shared one).
    void readAssets() {
        // Two text lengths of four bytes each make 8 the least an asset can take.
        const std::size_t assets = count(8);
        for (std::size_t i = 0; i < assets && !failed(); ++i) {
            std::string kind = text();
            const std::string name = text();
            // This finds the scene's own assets only because they were read just before, and
            // shared ones only because fromBytes() set the fallback library before the build.
            std::shared_ptr<Asset> found = scene_.assets().find(kind, name);
            if (!found) return fail("no " + kind + " named '" + name + "' among the assets");
            assets_.emplace_back(std::move(kind), std::move(found));
        }
    }

    // The copy's sizes, counted from the lists made while reading, as the text build counts them
    // (Scene::builtSlots), so that no walk of the trees counts them again.
    void keepCounts() {
        // The slot count is one more than the highest handle index in use among objects,
        // transforms and components: a highest index of 41 gives 42.
        std::size_t slots = 0;
        for (const GameObject* o : objects_)
            slots = std::max<std::size_t>(slots, std::max(o->id().index, o->transform().id().index) + std::size_t{1});
        for (const Component* c : components_) slots = std::max<std::size_t>(slots, c->id().index + std::size_t{1});
        scene_.builtSlots_ = slots;
        scene_.builtComponents_ = components_.size();
    }

    // Reads one object with its subtree, or gives nullptr after a failure. The unfinished tree is
    // then destroyed while objects_ and components_ still point into it, so callers must stop at
    // once and not use those lists.
    std::unique_ptr<GameObject> object(int depth) {
        if (depth > deepestTree) {
            fail("a tree is deeper than " + std::to_string(deepestTree));
            return nullptr;
        }
        auto o = std::make_unique<GameObject>(text());
        // Added before the children are read, so that position n in this list is the object the
        // writer gave number n.
        objects_.push_back(o.get());
        if (std::string tag = text(); !tag.empty()) o->setTag(std::move(tag));
        o->activeSelf_ = flag();
        o->transform().setLocalPosition(bytesOf<Vec3>());
        o->transform().setLocalRotation(bytesOf<Quat>());
        o->transform().setLocalScale(bytesOf<Vec3>());
        // A component here is a four-byte type number and a one-byte flag, so three of them need
        // 15 bytes.
        const std::size_t components = count(5);
        for (std::size_t i = 0; i < components && !failed(); ++i) {
            const uint32_t number = bytesOf<uint32_t>();
            const bool enabled = flag();
            if (number >= types_.size()) {
                fail("component type " + std::to_string(number) + " is out of range");
                return nullptr;
            }
            const TypeInfo& type = *types_[number];
            if (!type.create) {
                fail(type.name + " cannot be placed in a scene");
                return nullptr;
            }
            std::unique_ptr<Component> made = type.create();
            made->owner_ = o.get();
            // The fields are read in a later pass that finds the description through type_, so it
            // must be set on each component made here.
            made->type_ = &type;
            made->enabled_ = enabled;
            components_.push_back(made.get());
            o->appendComponent(std::move(made));
        }
        // The least size is a loose lower bound. A child's two text lengths and two counts alone
        // take 16 bytes, and its active flag and transform come on top.
        const std::size_t children = count(20);
        for (std::size_t i = 0; i < children && !failed(); ++i) {
            std::unique_ptr<GameObject> child = object(depth + 1);
            if (!child) return nullptr;
            o->adoptChild(std::move(child));
        }
        // A read that runs short gives zeros instead of stopping, so the loops can end with a tree
        // built partly from zeros. It is dropped here.
        if (failed()) return nullptr;
        return o;
    }

    // The object and component lists hold plain pointers; the trees own the objects, and the scene
    // owns the trees once they are handed over.
    Scene& scene_;
    std::vector<const TypeInfo*> types_;
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> assets_;
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
};

// --- The public side -------------------------------------------------------------------------

void CookedScene::setDirectory(std::filesystem::path directory) { cookedDirectory() = std::move(directory); }

const std::filesystem::path& CookedScene::directory() { return cookedDirectory(); }

// Only the file name is kept and the ending is added to it: levels/first.scene becomes
// first.scene.cooked in the given folder.
std::filesystem::path CookedScene::fileFor(const std::filesystem::path& sceneFile, const std::filesystem::path& directory) {
    return directory / (sceneFile.filename().string() + ".cooked");
}

std::string_view CookedScene::executableIdentity() { return cooked_header::executableIdentity(); }

uint64_t CookedScene::hashOf(std::string_view text) { return cooked_header::hashOf(text); }

std::string CookedScene::bytesOf(const Scene& compiled, const std::string& text, const std::string& /*sceneFile*/,
                                 std::string& why) {
    const std::string_view identity = executableIdentity();
    if (identity.empty()) {
        why = "this executable has no build-id";
        return {};
    }
    SceneWriter writer(compiled);
    const std::string body = writer.body();
    // Refusals are looked at once, after the whole body is written. The reason reported is the
    // first one met.
    if (!writer.refused().empty()) {
        why = writer.refused();
        return {};
    }
    const CookedSource source = CookedSource::of(text);
    std::string bytes = cooked_header::headerOf(format, {&source, 1}) + body;
    // Sealing comes last because it records the size and hash of the body, which must not change
    // afterwards.
    seal(bytes);
    return bytes;
}

void CookedScene::seal(std::string& bytes) { cooked_header::seal(bytes, 1); }

bool CookedScene::cook(const std::filesystem::path& sceneFile, const std::filesystem::path& cookedFile,
                       const AssetLibrary* sharedAssets, std::vector<std::string>& errors) {
    std::error_code ignored;
    std::filesystem::remove(cookedFile, ignored); // a scene that does not cook leaves none behind
    // The caller's list may already hold messages about other scenes, so the test below is whether
    // it grew, not whether it is empty. A scene that compiles but adds a message is not cooked.
    const std::size_t errorsBefore = errors.size();
    const std::shared_ptr<const Scene> compiled = SceneLoader::compiled(sceneFile, sharedAssets, errors);
    if (!compiled || errors.size() != errorsBefore) return false;
    const std::optional<std::string> text = readWholeFile(sceneFile);
    if (!text) {
        errors.push_back(sceneFile.string() + ": cannot be read");
        return false;
    }
    std::string why;
    const std::string bytes = bytesOf(*compiled, *text, sceneFile.string(), why);
    if (bytes.empty()) {
        errors.push_back(sceneFile.string() + ": cannot be cooked: " + why);
        return false;
    }
    return writeWholeFile(cookedFile, bytes, errors);
}

std::unique_ptr<Scene> CookedScene::fromBytes(std::string_view bytes, const std::string& sceneFile, std::string_view text,
                                              const AssetLibrary* sharedAssets, std::string& why) {
    const CookedSource source = CookedSource::of(text);
    const std::optional<std::string_view> body = cooked_header::bodyOf(bytes, format, {&source, 1}, why);
    if (!body) return nullptr;
    auto scene = std::make_unique<Scene>(std::filesystem::path(sceneFile).stem().string(), -1);
    // Set before the build, since the asset names in the file may be those of shared assets.
    scene->assets().setFallback(sharedAssets);
    SceneLoader::CookedBuilder objects(*body, *scene);
    objects.build();
    // The error is copied out first; returning then destroys the half-built scene along with its
    // objects.
    if (objects.failed()) {
        why = objects.error();
        return nullptr;
    }
    return scene;
}

std::unique_ptr<Scene> CookedScene::read(const std::filesystem::path& sceneFile, std::string_view text,
                                         const AssetLibrary* sharedAssets) {
    // With no folder set, or no build-id to match against, no file is opened and the caller
    // compiles the text.
    if (directory().empty() || executableIdentity().empty()) return nullptr;
    const std::filesystem::path cooked = fileFor(sceneFile, directory());
    // The bytes are held here until fromBytes() returns, because the builder reads them through a
    // view.
    const std::optional<FileBytes> bytes = readWholeBytes(cooked);
    if (!bytes) return nullptr;
    std::string why;
    std::unique_ptr<Scene> scene = fromBytes(bytes->view(), sceneFile.string(), text, sharedAssets, why);
    // An empty reason means that the header did not match, which is normal after an edit to the
    // scene, so just the corrupt case is logged.
    if (!why.empty()) Log::error(cooked.string() + ": not used, read from the scene's text instead: " + why);
    return scene;
}

} // namespace sw
