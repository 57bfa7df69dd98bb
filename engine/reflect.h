#pragma once
// The component description: each component type lists, next to its fields, the fields a scene
// may set and the operations a scene may bind. The scene loader, bindings, the script runner's
// `call` and tools all read this one description.
//
//   class Door : public sw::Component {
//   public:
//       float speed = 1.0f;
//       sw::Handle<sw::GameObject> panel;
//       void openClicked();
//       SW_COMPONENT(Door, SW_FIELD(speed), SW_FIELD(panel), SW_OP(openClicked))
//   };
//   SW_REGISTER_COMPONENT(Door);   // once, in door.cpp
//
// Plain structs held in fields (records, settings) use SW_STRUCT the same way and need no
// registration.
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/cooked_stream.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/scene_value.h"
#include "engine/value.h"

namespace sw {

class Component;
class GameObject;
class Transform;
class Asset;
struct TypeInfo;

// A key per C++ type that needs no complete type, so a field may hold a handle to a component
// whose class is only declared.
using TypeKey = const void*;
template <class T>
inline constexpr char typeKeyTag = 0;
template <class T>
constexpr TypeKey typeKey() { return &typeKeyTag<T>; }

// ---------------------------------------------------------------------------------------------
// Reading scene values into fields

enum class ReferenceKind { object, transform, component };

// What a field reader may ask of the loader. Errors are reported against the current place.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual void error(std::string_view message) = 0;
    virtual void enter(std::string_view place) = 0; // nested field, list index, ...
    virtual void leave() = 0;
    // Resolves `path` once every object of the scene exists, and writes the target's id
    // through `out` (left empty when the path is null).
    virtual void deferReference(std::string path, ReferenceKind kind, TypeKey component, ObjectId* out) = 0;
    // Runs `resolve` once every object exists; it may call error() and resolveObject().
    virtual void defer(std::function<void(ReadContext&)> resolve) = 0;
    // Only valid inside a deferred call: the object at `path`, or nullptr with an error reported.
    virtual GameObject* resolveObject(const std::string& path) = 0;
    virtual std::shared_ptr<Asset> findAsset(std::string_view kind, const std::string& name) = 0;
};

// Keeps enter/leave balanced.
class PlaceScope {
public:
    PlaceScope(ReadContext& ctx, std::string_view place) : ctx_(ctx) { ctx_.enter(place); }
    // A list element: "[index]", written without a string of its own.
    PlaceScope(ReadContext& ctx, std::size_t index) : ctx_(ctx) {
        char text[24] = {'['};
        char* end = std::to_chars(text + 1, text + sizeof text - 1, index).ptr;
        *end++ = ']';
        ctx_.enter(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    ~PlaceScope() { ctx_.leave(); }
    PlaceScope(const PlaceScope&) = delete;
    PlaceScope& operator=(const PlaceScope&) = delete;

private:
    ReadContext& ctx_;
};

// Maps the objects of a copied tree to their copies, so references inside the tree point into
// the copy and references outside it stay as they were. A copy of a whole scene also copies the
// scene's own assets (game code may change a material), and maps those too.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual ObjectId remap(ObjectId source) const = 0;
    virtual std::shared_ptr<Asset> remapAsset(const std::shared_ptr<Asset>& source) const { return source; }
};

struct HandleAccess {
    template <class T>
    static ObjectId* idOf(Handle<T>& h) { return &h.id_; }
    template <class T>
    static void assign(Handle<T>& h, ObjectId id) { h.id_ = id; }
};

// How one C++ type is read from a scene value and copied into a clone, and written to and read
// from a cooked scene (engine/cooked_stream.h). Specialised below for the engine's value types;
// described structs, lists, handles and assets are generic.
template <class T, class Enable = void>
struct FieldCodec;

#define SW_DECLARE_CODEC(Type, Kind)                                                             \
    template <>                                                                                  \
    struct FieldCodec<Type> {                                                                    \
        static constexpr const char* kind = Kind;                                                \
        static void read(const SceneValue& v, Type& out, ReadContext& ctx);                      \
        static void copy(const Type& src, Type& dst, const CloneMap&) { dst = src; }             \
        static std::string text(const Type& value);                                              \
        static void write(const Type& value, CookedWriter& out);                                 \
        static void readCooked(CookedReader& in, Type& out);                                     \
    };

SW_DECLARE_CODEC(bool, "bool")
SW_DECLARE_CODEC(int, "int")
SW_DECLARE_CODEC(int64_t, "int64")
SW_DECLARE_CODEC(float, "float")
SW_DECLARE_CODEC(std::string, "string")
SW_DECLARE_CODEC(Vec2, "vector2 [x, y]")
SW_DECLARE_CODEC(Vec3, "vector3 [x, y, z]")
SW_DECLARE_CODEC(Quat, "rotation [pitch, yaw, roll] in degrees")
SW_DECLARE_CODEC(Color, "colour [r, g, b] or [r, g, b, a]")

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enum (integer)";
    static void read(const SceneValue& v, E& out, ReadContext& ctx) {
        int raw = static_cast<int>(out);
        FieldCodec<int>::read(v, raw, ctx);
        out = static_cast<E>(raw);
    }
    static void copy(const E& src, E& dst, const CloneMap&) { dst = src; }
    static std::string text(const E& value) { return std::to_string(static_cast<int>(value)); }
    static void write(const E& value, CookedWriter& out) { out.bytesOf(static_cast<int32_t>(value)); }
    static void readCooked(CookedReader& in, E& out) { out = static_cast<E>(in.bytesOf<int32_t>()); }
};

// A field's value as text, for inspection (the debug overlay); a codec without a text form
// shows its kind.
template <class T>
std::string fieldText(const T& value) {
    if constexpr (requires { FieldCodec<T>::text(value); }) return FieldCodec<T>::text(value);
    else return FieldCodec<T>::kind;
}

// The types whose codec copies with a plain assignment: numbers, flags, enums and the math
// value types. A list of them is copied whole.
template <class T>
inline constexpr bool copiesByAssignment = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Vec2> ||
                                           std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> || std::is_same_v<T, Color>;

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static void read(const SceneValue& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.isArray()) {
            ctx.error("expected a list, found " + v.typeName());
            return;
        }
        out.assign(v.size(), T{});
        for (std::size_t i = 0; i < out.size(); ++i) {
            PlaceScope place(ctx, i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::read(v.at(i), b, ctx);
                out[i] = b;
            } else {
                FieldCodec<T>::read(v.at(i), out[i], ctx);
            }
        }
    }
    static void copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        if constexpr (copiesByAssignment<T>) {
            dst = src;
        } else {
            dst.assign(src.size(), T{});
            for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(src[i], dst[i], map);
        }
    }
    static std::string text(const std::vector<T>& list) {
        std::string out = "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i == 8) return out + ", ... (" + std::to_string(list.size()) + ")]";
            if constexpr (std::is_same_v<T, bool>) out += std::string(i ? ", " : "") + (list[i] ? "true" : "false");
            else out += (i ? ", " : "") + fieldText<T>(list[i]);
        }
        return out + "]";
    }
    static void write(const std::vector<T>& list, CookedWriter& out) {
        out.count(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) out.bytesOf(static_cast<uint8_t>(list[i]));
            else FieldCodec<T>::write(list[i], out);
        }
    }
    static void readCooked(CookedReader& in, std::vector<T>& out) {
        out.assign(in.count(0), T{});
        for (std::size_t i = 0; i < out.size() && !in.failed(); ++i) {
            if constexpr (std::is_same_v<T, bool>) out[i] = in.flag();
            else FieldCodec<T>::readCooked(in, out[i]);
        }
    }
};

// References: a path string (or null for none).
void readReference(const SceneValue& v, ReferenceKind kind, TypeKey component, ObjectId* out,
                   ReadContext& ctx);
// "Path/To/Object", or "none" when the handle reads empty.
std::string referenceText(ObjectId id);

template <class T>
struct FieldCodec<Handle<T>> {
    static constexpr const char* kind = "reference";
    static constexpr ReferenceKind referenceKind() {
        if constexpr (std::is_same_v<T, GameObject>) return ReferenceKind::object;
        else if constexpr (std::is_same_v<T, Transform>) return ReferenceKind::transform;
        else return ReferenceKind::component;
    }
    static void read(const SceneValue& v, Handle<T>& out, ReadContext& ctx) {
        readReference(v, referenceKind(), typeKey<T>(), HandleAccess::idOf(out), ctx);
    }
    static void copy(const Handle<T>& src, Handle<T>& dst, const CloneMap& map) {
        HandleAccess::assign(dst, map.remap(src.id()));
    }
    static std::string text(const Handle<T>& handle) { return referenceText(handle.id()); }
    static void write(const Handle<T>& handle, CookedWriter& out) { out.handle(handle.id()); }
    static void readCooked(CookedReader& in, Handle<T>& out) { HandleAccess::assign(out, in.handle()); }
};

// Assets (clips, textures, materials) are shared by name: `std::shared_ptr<AudioClip>` etc.
// Each asset class names its kind in a static `assetKind`.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr const char* kind = "asset";
    static void read(const SceneValue& v, std::shared_ptr<A>& out, ReadContext& ctx) {
        if (v.isNull()) {
            out.reset();
            return;
        }
        if (!v.isString()) {
            ctx.error(std::string("expected the name of a ") + A::assetKind + ", found " + v.typeName());
            return;
        }
        out = std::static_pointer_cast<A>(ctx.findAsset(A::assetKind, v.asString()));
    }
    static void copy(const std::shared_ptr<A>& src, std::shared_ptr<A>& dst, const CloneMap& map) {
        dst = src ? std::static_pointer_cast<A>(map.remapAsset(src)) : nullptr;
    }
    static std::string text(const std::shared_ptr<A>& asset) { return asset ? asset->name() : "none"; }
    static void write(const std::shared_ptr<A>& asset, CookedWriter& out) { out.asset(A::assetKind, asset.get()); }
    static void readCooked(CookedReader& in, std::shared_ptr<A>& out) {
        out = std::static_pointer_cast<A>(in.asset(A::assetKind));
    }
};

// ---------------------------------------------------------------------------------------------
// Descriptions

struct FieldInfo {
    std::string name;
    const char* kind;
    // `owner` is the described object (the component or struct) as void*.
    std::function<void(void* owner, const SceneValue&, ReadContext&)> read;
    std::function<void(const void* source, void* target, const CloneMap&)> copy;
    // The value now, as text (for inspection); empty for fields described without one.
    std::function<std::string(const void* owner)> show;
    // The value into a cooked scene and back (engine/cooked_stream.h); empty for fields described
    // without them, which keeps their scene from being cooked.
    std::function<void(const void* owner, CookedWriter&)> write;
    std::function<void(void* owner, CookedReader&)> readCooked;
};

struct OpInfo {
    std::string name;
    ValueKind parameter = ValueKind::none;
    std::function<void(Component&, const Value&)> invoke;
};

enum Phase : unsigned {
    phasePhysics = 1u << 0,
    phaseFrame = 1u << 1,
    phaseLateFrame = 1u << 2,
    phaseAll = phasePhysics | phaseFrame | phaseLateFrame,
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    unsigned phases = phaseAll;
    TypeKey key = nullptr;
    // Component types only.
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component&) = nullptr;
    void* (*self)(Component&) = nullptr; // the component as the described class, as void*

    // Copies every described field of `source` into `target` (both the described class, as
    // void*) exactly as the fields' own `copy`, one after another in the order described, would:
    // one call made from the description at compile time (see FieldCopier), where the fields'
    // copies are a call each. Null for a description built by hand; copyDescribed() then goes
    // field by field.
    void (*copyFields)(const void* source, void* target, const CloneMap& map) = nullptr;

    const FieldInfo* field(std::string_view fieldName) const;
    const OpInfo* op(std::string_view opName) const;
};

template <class C, class T>
struct FieldDecl {
    const char* name;
    T C::*member;
};
template <class C, class F>
struct OpDecl {
    const char* name;
    F fn;
};
template <class B>
struct BaseDecl {};
// A value reached through a getter and a setter, so the setter's rules (clamping) apply to scene
// values too.
template <class C, class T>
struct PropertyDecl {
    const char* name;
    T (C::*get)() const;
    void (C::*set)(T);
};
template <class C, class T>
constexpr PropertyDecl<C, T> describeProperty(const char* name, T (C::*get)() const, void (C::*set)(T)) {
    return {name, get, set};
}

template <class T, class C>
constexpr FieldDecl<C, T> describeField(const char* name, T C::*member) { return {name, member}; }
// The class comes from the member pointer (it cannot be deduced from an OpDecl's F alone).
template <class C, class R, class... P>
constexpr OpDecl<C, R (C::*)(P...)> describeOp(const char* name, R (C::*fn)(P...)) { return {name, fn}; }

template <class P>
constexpr ValueKind parameterKind() {
    using Plain = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<Plain, bool>) return ValueKind::boolean;
    else if constexpr (std::is_same_v<Plain, int>) return ValueKind::integer;
    else if constexpr (std::is_same_v<Plain, float>) return ValueKind::number;
    else if constexpr (std::is_same_v<Plain, std::string>) return ValueKind::text;
    else static_assert(sizeof(P) == 0, "a bound operation takes nothing, a bool, an int, a float or a string");
}

template <class Self>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class... Items>
    void items(Items... items) { (add(items), ...); }

    template <class C, class T>
    void add(FieldDecl<C, T> decl) {
        T Self::*member = decl.member;
        info_.fields.push_back(FieldInfo{
            decl.name, FieldCodec<T>::kind,
            [member](void* owner, const SceneValue& v, ReadContext& ctx) {
                FieldCodec<T>::read(v, static_cast<Self*>(owner)->*member, ctx);
            },
            [member](const void* source, void* target, const CloneMap& map) {
                FieldCodec<T>::copy(static_cast<const Self*>(source)->*member,
                                    static_cast<Self*>(target)->*member, map);
            },
            [member](const void* owner) { return fieldText<T>(static_cast<const Self*>(owner)->*member); },
            [member](const void* owner, CookedWriter& out) {
                FieldCodec<T>::write(static_cast<const Self*>(owner)->*member, out);
            },
            [member](void* owner, CookedReader& in) { FieldCodec<T>::readCooked(in, static_cast<Self*>(owner)->*member); }});
    }

    template <class C, class T>
    void add(PropertyDecl<C, T> decl) {
        auto get = decl.get;
        auto set = decl.set;
        info_.fields.push_back(FieldInfo{
            decl.name, FieldCodec<T>::kind,
            [get, set](void* owner, const SceneValue& v, ReadContext& ctx) {
                C& self = *static_cast<Self*>(owner);
                T value = (self.*get)();
                FieldCodec<T>::read(v, value, ctx);
                (self.*set)(value);
            },
            [get, set](const void* source, void* target, const CloneMap&) {
                (static_cast<Self*>(target)->*set)((static_cast<const Self*>(source)->*get)());
            },
            [get](const void* owner) { return fieldText<T>((static_cast<const Self*>(owner)->*get)()); },
            [get](const void* owner, CookedWriter& out) { FieldCodec<T>::write((static_cast<const Self*>(owner)->*get)(), out); },
            [get, set](void* owner, CookedReader& in) {
                C& self = *static_cast<Self*>(owner);
                T value = (self.*get)();
                FieldCodec<T>::readCooked(in, value);
                (self.*set)(value);
            }});
    }

    template <class C, class R>
    void add(OpDecl<C, R (C::*)()> decl) {
        auto fn = decl.fn;
        info_.ops.push_back(OpInfo{decl.name, ValueKind::none, [fn](Component& c, const Value&) {
                                       (static_cast<C&>(c).*fn)();
                                   }});
    }

    template <class C, class R, class P>
    void add(OpDecl<C, R (C::*)(P)> decl) {
        auto fn = decl.fn;
        info_.ops.push_back(OpInfo{decl.name, parameterKind<P>(), [fn](Component& c, const Value& v) {
                                       using Plain = std::remove_cvref_t<P>;
                                       (static_cast<C&>(c).*fn)(std::get<Plain>(v));
                                   }});
    }

    // A described base class: its fields and operations come first.
    template <class B>
    void add(BaseDecl<B>) {
        TypeInfo base;
        TypeBuilder<B> builder(base);
        B::describeFields(builder);
        // Base members are reached through the base class, so adjust the owner pointer.
        for (FieldInfo& f : base.fields) {
            info_.fields.push_back(FieldInfo{
                f.name, f.kind,
                [read = f.read](void* owner, const SceneValue& v, ReadContext& ctx) {
                    read(static_cast<B*>(static_cast<Self*>(owner)), v, ctx);
                },
                [copy = f.copy](const void* s, void* t, const CloneMap& map) {
                    copy(static_cast<const B*>(static_cast<const Self*>(s)),
                         static_cast<B*>(static_cast<Self*>(t)), map);
                },
                [show = f.show](const void* owner) {
                    return show ? show(static_cast<const B*>(static_cast<const Self*>(owner))) : std::string();
                },
                f.write ? std::function<void(const void*, CookedWriter&)>(
                              [write = f.write](const void* owner, CookedWriter& out) {
                                  write(static_cast<const B*>(static_cast<const Self*>(owner)), out);
                              })
                        : nullptr,
                f.readCooked ? std::function<void(void*, CookedReader&)>([readCooked = f.readCooked](void* owner, CookedReader& in) {
                                   readCooked(static_cast<B*>(static_cast<Self*>(owner)), in);
                               })
                             : nullptr});
        }
        for (OpInfo& o : base.ops) info_.ops.push_back(std::move(o));
    }

private:
    TypeInfo& info_;
};

// Runs through a description (`describeFields`) as a TypeBuilder does, but copies each field
// from one object to another on the way, with the field's codec, in the order described: a
// property through its getter and setter, a base's fields first through the base. A copy of a
// component is one call, with the fields' copies inlined, instead of a call per field.
template <class Self>
class FieldCopier {
public:
    FieldCopier(const Self& source, Self& target, const CloneMap& map) : source_(source), target_(target), map_(map) {}

    template <class... Items>
    void items(Items... items) { (add(items), ...); }

    template <class C, class T>
    void add(FieldDecl<C, T> decl) {
        T Self::*member = decl.member;
        FieldCodec<T>::copy(source_.*member, target_.*member, map_);
    }
    template <class C, class T>
    void add(PropertyDecl<C, T> decl) {
        (target_.*decl.set)((source_.*decl.get)());
    }
    template <class C, class F>
    void add(OpDecl<C, F>) {}
    template <class B>
    void add(BaseDecl<B>) {
        FieldCopier<B> base(source_, target_, map_);
        B::describeFields(base);
    }

private:
    const Self& source_;
    Self& target_;
    const CloneMap& map_;
};

// A TypeInfo's `copyFields` for a described class.
template <class Self>
void copyDescribedFields(const void* source, void* target, const CloneMap& map) {
    FieldCopier<Self> copier(*static_cast<const Self*>(source), *static_cast<Self*>(target), map);
    Self::describeFields(copier);
}

// Described plain structs read field by field, and copy as their description says.
template <class S>
const TypeInfo& structInfo() {
    static const TypeInfo info = [] {
        TypeInfo built;
        TypeBuilder<S> builder(built);
        S::describeFields(builder);
        built.name = S::typeName();
        built.copyFields = &copyDescribedFields<S>;
        return built;
    }();
    return info;
}

void readDescribed(const TypeInfo& info, void* owner, const SceneValue& v, ReadContext& ctx);
// Through the type's `copyFields`, or field by field where it has none.
void copyDescribed(const TypeInfo& info, const void* source, void* target, const CloneMap& map);
// "{name: value, ...}" through the description.
std::string describedText(const TypeInfo& info, const void* owner);
void writeDescribed(const TypeInfo& info, const void* owner, CookedWriter& out);
void readCookedDescribed(const TypeInfo& info, void* owner, CookedReader& in);

template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<S> && requires { S::isDescribedStruct; }>> {
    static constexpr const char* kind = "record";
    static void read(const SceneValue& v, S& out, ReadContext& ctx) { readDescribed(structInfo<S>(), &out, v, ctx); }
    static void copy(const S& src, S& dst, const CloneMap& map) { copyDescribedFields<S>(&src, &dst, map); }
    static std::string text(const S& value) { return describedText(structInfo<S>(), &value); }
    static void write(const S& value, CookedWriter& out) { writeDescribed(structInfo<S>(), &value, out); }
    static void readCooked(CookedReader& in, S& out) { readCookedDescribed(structInfo<S>(), &out, in); }
};

// ---------------------------------------------------------------------------------------------
// The registry of component types

class TypeRegistry {
public:
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* findByKey(TypeKey key);
    static std::vector<const TypeInfo*> all();
    // Registers a type; a second registration of the same name is a programming error and aborts.
    static const TypeInfo& add(TypeInfo info);
};

template <class T>
const TypeInfo& registerComponent() {
    TypeInfo info;
    info.name = T::typeName();
    TypeBuilder<T> builder(info);
    T::describeFields(builder);
    info.phases = T::describedPhases();
    info.key = typeKey<T>();
    info.copyFields = &copyDescribedFields<T>;
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return TypeRegistry::add(std::move(info));
}

// The description of T: registered types come from the registry; a type that was never
// registered (a helper in a test) gets a bare description on first use.
template <class T>
const TypeInfo& typeInfoOf() {
    static const TypeInfo* info = [] {
        if (const TypeInfo* found = TypeRegistry::findByKey(typeKey<T>())) return found;
        if constexpr (requires { T::typeName(); }) {
            return &registerComponent<T>();
        } else {
            TypeInfo bare;
            bare.name = typeid(T).name();
            bare.key = typeKey<T>();
            if constexpr (!std::is_abstract_v<T>) bare.create = [] { return std::unique_ptr<Component>(new T()); };
            bare.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            bare.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
            return &TypeRegistry::add(std::move(bare));
        }
    }();
    return *info;
}

} // namespace sw

// ---------------------------------------------------------------------------------------------
// Description macros. They sit in the public part of the class.

#define SW_FIELD(member) ::sw::describeField(#member, &Self::member)
#define SW_OP(member) ::sw::describeOp(#member, &Self::member)
#define SW_BASE(Base) ::sw::BaseDecl<Base>{}
#define SW_PROPERTY(getter, setter) ::sw::describeProperty(#getter, &Self::getter, &Self::setter)

#define SW_DESCRIPTION_COMMON(Type, ...)                                                         \
public:                                                                                          \
    using Self = Type;                                                                           \
    static constexpr const char* typeName() { return #Type; }                                    \
    template <class Builder>                                                                     \
    static void describeFields(Builder& builder) { builder.items(__VA_ARGS__); }

// A component: also records which per-step hooks the class overrides, so the frame loop only
// visits components that have work in a phase.
#define SW_COMPONENT(Type, ...)                                                                  \
    SW_DESCRIPTION_COMMON(Type __VA_OPT__(, ) __VA_ARGS__)                                       \
    static constexpr unsigned describedPhases() {                                                \
        return (std::is_same_v<decltype(&Type::onPhysicsStep), void (::sw::Component::*)()>      \
                    ? 0u : unsigned(::sw::phasePhysics)) |                                       \
               (std::is_same_v<decltype(&Type::onFrame), void (::sw::Component::*)()>            \
                    ? 0u : unsigned(::sw::phaseFrame)) |                                         \
               (std::is_same_v<decltype(&Type::onLateFrame), void (::sw::Component::*)()>        \
                    ? 0u : unsigned(::sw::phaseLateFrame));                                      \
    }

#define SW_STRUCT(Type, ...)                                                                     \
    SW_DESCRIPTION_COMMON(Type __VA_OPT__(, ) __VA_ARGS__)                                       \
    static constexpr bool isDescribedStruct = true;

#define SW_REGISTER_CONCAT_(a, b) a##b
#define SW_REGISTER_CONCAT(a, b) SW_REGISTER_CONCAT_(a, b)
// Once per component type, in its .cpp file.
#define SW_REGISTER_COMPONENT(Type)                                                              \
    namespace {                                                                                  \
    [[maybe_unused]] const ::sw::TypeInfo& SW_REGISTER_CONCAT(swRegistered_, __LINE__) =         \
        ::sw::typeInfoOf<Type>();                                                                \
    }
