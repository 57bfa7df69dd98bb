/*
 * Holds the registry of component types and the non-template part of the field codecs. Types enter
 * through add() and are found again by name or key; their field lists then drive scene reading,
 * text output and the cooked form, and copying where no compiled copier exists. Scene readers
 * report bad input to the ReadContext, while paths to objects are handed to it for resolving
 * later. The cooked functions here emit no field names, so writer and reader depend on walking the
 * same fields in the same order.
 */
#include "engine/reflect.h"

#include "engine/component.h"
#include "engine/game_object.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <initializer_list>
#include <map>
#include <string_view>
#include <unordered_map>

namespace sw {
namespace {

// byName owns the descriptions and the other two maps only point at them. Nothing is ever removed,
// and each TypeInfo sits in its own allocation, so the pointers handed out stay good as the maps
// grow.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName; // in name order, for all()
    std::unordered_map<std::string_view, const TypeInfo*> byNameHashed;   // for find(): one per component read
    std::map<TypeKey, const TypeInfo*> byKey;
};

// Built on first use, because registrations run during static initialisation in many .cpp files,
// whose order relative to this one is not fixed. A plain global could be used before its
// constructor had run.
Registry& registry() {
    static Registry instance;
    return instance;
}

// `out` needs room for maxCount values. Elements are written as they are checked, so a failure can
// leave it half filled; callers pass a local array and assign the real field only on true. Slots
// beyond the list's length keep what the caller put there.
bool readNumbers(const SceneValue& v, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& ctx,
                 const char* what) {
    if (!v.isArray() || v.size() < minCount || v.size() > maxCount) {
        ctx.error(std::string("expected ") + what + ", found " + v.text());
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v.at(i).isNumber()) {
            ctx.error(std::string("expected ") + what + ", found " + v.text());
            return false;
        }
        out[i] = static_cast<float>(v.at(i).asNumber());
    }
    return true;
}

} // namespace

// --- Registry --------------------------------------------------------------------------------

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& r = registry();
    auto it = r.byNameHashed.find(name);
    return it == r.byNameHashed.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::findByKey(TypeKey key) {
    auto& r = registry();
    auto it = r.byKey.find(key);
    // A null result is what makes typeInfoOf register the type on its first use.
    return it == r.byKey.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, info] : registry().byName) types.push_back(info.get());
    return types;
}

const TypeInfo& TypeRegistry::add(TypeInfo info) {
    auto& r = registry();
    // Checked before any map changes: overwriting the byName entry would destroy the earlier
    // TypeInfo and leave the other maps pointing at freed memory.
    if (r.byName.count(info.name)) {
        std::fprintf(stderr, "component type '%s' is registered twice\n", info.name.c_str());
        std::abort();
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    const TypeInfo* raw = owned.get();
    r.byKey[raw->key] = raw;
    // The key is a view into the stored TypeInfo's own string, not into the parameter `info`,
    // which is gone after this call.
    r.byNameHashed[raw->name] = raw; // the name lives as long as the type
    r.byName[raw->name] = std::move(owned);
    return *raw;
}

// The first match wins, and the result points into `fields`, so it holds only while that vector is
// unchanged.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName) const {
    for (const OpInfo& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

// --- Described records -----------------------------------------------------------------------

void readDescribed(const TypeInfo& info, void* owner, const SceneValue& v, ReadContext& ctx) {
    if (!v.isObject()) {
        ctx.error("expected an object with the fields of " + info.name + ", found " + v.typeName());
        return;
    }
    // Walks the keys the scene gives, not the described fields, so a field the scene leaves out
    // keeps its present value.
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string_view name = v.keyAt(i);
        const FieldInfo* f = info.field(name);
        // Entered before the lookup result is tested, so the unknown-field error is also reported
        // at this key; the scope leaves again on `continue`.
        PlaceScope place(ctx, name);
        if (!f) {
            ctx.error(info.name + " has no field '" + std::string(name) + "'");
            continue;
        }
        f->read(owner, v.valueAt(i), ctx);
    }
}

void copyDescribed(const TypeInfo& info, const void* source, void* target, const CloneMap& map) {
    if (info.copyFields) return info.copyFields(source, target, map);
    for (const FieldInfo& f : info.fields) f.copy(source, target, map);
}

// Anything after the opening brace means an earlier field was written, which decides the comma:
// two fields give {speed: 1, open: true}.
std::string describedText(const TypeInfo& info, const void* owner) {
    std::string out = "{";
    for (const FieldInfo& f : info.fields)
        out += (out.size() > 1 ? ", " : "") + f.name + ": " + (f.show ? f.show(owner) : std::string("?"));
    return out + "}";
}

void writeDescribed(const TypeInfo& info, const void* owner, CookedWriter& out) {
    for (const FieldInfo& f : info.fields) {
        // Stops at the first field without a writer, when the fields before it have already been
        // written to `out`.
        if (!f.write) return out.refuse(info.name + "." + f.name + " has no cooked form");
        f.write(owner, out);
    }
}

void readCookedDescribed(const TypeInfo& info, void* owner, CookedReader& in) {
    for (const FieldInfo& f : info.fields) {
        if (!f.readCooked) return in.fail(info.name + "." + f.name + " has no cooked form");
        f.readCooked(owner, in);
    }
}

// An object or transform shows as its path alone; any other component adds its type, as in
// "Level/Gate (Door)".
std::string referenceText(ObjectId id) {
    const Object* target = Object::find(id);
    if (!target) return "none";
    if (const auto* object = dynamic_cast<const GameObject*>(target)) return object->path();
    if (const auto* transform = dynamic_cast<const Transform*>(target)) return transform->gameObject().path();
    if (const auto* component = dynamic_cast<const Component*>(target))
        return component->gameObject().path() + " (" + component->type().name + ")";
    return "?";
}

void readReference(const SceneValue& v, ReferenceKind kind, TypeKey component, ObjectId* out, ReadContext& ctx) {
    if (v.isNull()) {
        *out = {};
        return;
    }
    if (!v.isString()) {
        ctx.error("expected a path to an object, found " + v.typeName());
        return;
    }
    // The id is written later through this pointer, so the field must keep its address until then.
    // The list codec sizes its vector before reading the elements, which keeps their addresses
    // fixed.
    ctx.deferReference(v.asString(), kind, component, out);
}

// --- Value codecs ----------------------------------------------------------------------------

void FieldCodec<bool>::read(const SceneValue& v, bool& out, ReadContext& ctx) {
    if (!v.isBool()) return ctx.error("expected true or false, found " + v.text());
    out = v.asBool();
}

void FieldCodec<int>::read(const SceneValue& v, int& out, ReadContext& ctx) {
    if (!v.isInteger()) return ctx.error("expected an integer, found " + v.text());
    int64_t value = v.asInteger();
    // Compared in 64 bits before narrowing, so 2147483648 is reported instead of wrapping to a
    // negative number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return ctx.error("integer " + v.text() + " does not fit in 32 bits");
    out = static_cast<int>(value);
}

void FieldCodec<int64_t>::read(const SceneValue& v, int64_t& out, ReadContext& ctx) {
    if (!v.isInteger()) return ctx.error("expected an integer, found " + v.text());
    out = v.asInteger();
}

void FieldCodec<float>::read(const SceneValue& v, float& out, ReadContext& ctx) {
    if (!v.isNumber()) return ctx.error("expected a number, found " + v.text());
    double value = v.asNumber();
    // Tested before the cast, since converting a double beyond float's range is undefined: 1e39 is
    // finite as a double but is rejected here.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return ctx.error("number " + v.text() + " is out of range");
    out = static_cast<float>(value);
}

void FieldCodec<std::string>::read(const SceneValue& v, std::string& out, ReadContext& ctx) {
    if (!v.isString()) return ctx.error("expected a string, found " + v.text());
    out = v.asString();
}

void FieldCodec<Vec2>::read(const SceneValue& v, Vec2& out, ReadContext& ctx) {
    float n[2];
    if (readNumbers(v, n, 2, 2, ctx, "[x, y]")) out = {n[0], n[1]};
}

void FieldCodec<Vec3>::read(const SceneValue& v, Vec3& out, ReadContext& ctx) {
    float n[3];
    if (readNumbers(v, n, 3, 3, ctx, "[x, y, z]")) out = {n[0], n[1], n[2]};
}

void FieldCodec<Quat>::read(const SceneValue& v, Quat& out, ReadContext& ctx) {
    float n[3];
    // Angles are only the scene and display form; the cooked form stores the Quat itself.
    if (readNumbers(v, n, 3, 3, ctx, "[pitch, yaw, roll] in degrees")) out = Quat::fromEuler({n[0], n[1], n[2]});
}

void FieldCodec<Color>::read(const SceneValue& v, Color& out, ReadContext& ctx) {
    // The fourth slot supplies alpha when the scene gives three numbers: [0.5, 0, 0] becomes {0.5,
    // 0, 0, 1}.
    float n[4] = {1, 1, 1, 1};
    if (readNumbers(v, n, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) out = {n[0], n[1], n[2], n[3]};
}

namespace {
// Keeps four significant digits, so 3.14159 shows as 3.142 and 12345.6 as 1.235e+04. The text is
// for inspection and does not preserve the exact value.
std::string numberText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    return buffer;
}
std::string numbersText(std::initializer_list<float> values) {
    std::string out = "[";
    for (float v : values) out += (out.size() > 1 ? ", " : "") + numberText(static_cast<double>(v));
    return out + "]";
}
} // namespace

std::string FieldCodec<bool>::text(const bool& value) { return value ? "true" : "false"; }
std::string FieldCodec<int>::text(const int& value) { return std::to_string(value); }
std::string FieldCodec<int64_t>::text(const int64_t& value) { return std::to_string(value); }
std::string FieldCodec<float>::text(const float& value) { return numberText(static_cast<double>(value)); }
std::string FieldCodec<std::string>::text(const std::string& value) { return "\"" + value + "\""; }
std::string FieldCodec<Vec2>::text(const Vec2& v) { return numbersText({v.x, v.y}); }
std::string FieldCodec<Vec3>::text(const Vec3& v) { return numbersText({v.x, v.y, v.z}); }
std::string FieldCodec<Quat>::text(const Quat& q) {
    const Vec3 e = q.toEuler();
    return numbersText({e.x, e.y, e.z});
}
std::string FieldCodec<Color>::text(const Color& c) { return numbersText({c.r, c.g, c.b, c.a}); }

// --- Cooked forms of the value codecs --------------------------------------------------------

void FieldCodec<bool>::write(const bool& value, CookedWriter& out) { out.bytesOf(static_cast<uint8_t>(value)); }
void FieldCodec<bool>::readCooked(CookedReader& in, bool& out) { out = in.flag(); }
void FieldCodec<std::string>::write(const std::string& value, CookedWriter& out) { out.text(value); }
void FieldCodec<std::string>::readCooked(CookedReader& in, std::string& out) { out = in.text(); }

// The rest are all bytes.
#define SW_COOKED_AS_BYTES(Type)                                                                   \
    void FieldCodec<Type>::write(const Type& value, CookedWriter& out) { out.bytesOf(value); }     \
    void FieldCodec<Type>::readCooked(CookedReader& in, Type& out) { out = in.bytesOf<Type>(); }
// Each use defines both directions for one type, which keeps them matched. A type that owns
// memory, such as std::string, needs its own pair as above, because its bytes would hold a pointer
// instead of the contents.
SW_COOKED_AS_BYTES(int)
SW_COOKED_AS_BYTES(int64_t)
SW_COOKED_AS_BYTES(float)
SW_COOKED_AS_BYTES(Vec2)
SW_COOKED_AS_BYTES(Vec3)
SW_COOKED_AS_BYTES(Quat)
SW_COOKED_AS_BYTES(Color)
#undef SW_COOKED_AS_BYTES

} // namespace sw
