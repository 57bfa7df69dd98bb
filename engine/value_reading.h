#pragma once
// Small readers for the object-shaped entries of scene files (assets, lighting): an optional
// member read through its field codec, and a check that an entry has only the keys it may have.
// Problems go to the context with the place, as for component fields.
#include <initializer_list>
#include <string_view>

#include "engine/reflect.h"
#include "engine/scene_value.h"

namespace sw {

// Reports each member of `entry` not in `allowed` ("a mesh has no 'colour'"); false if any.
bool onlyMembers(const SceneValue& entry, std::initializer_list<std::string_view> allowed, std::string_view what,
                 ReadContext& ctx);

// Reads `entry.key` into `out` when present; true when it was there.
template <class T>
bool readMember(const SceneValue& entry, std::string_view key, T& out, ReadContext& ctx) {
    const SceneValue value = entry.member(key);
    if (!value.present()) return false;
    PlaceScope place(ctx, key);
    FieldCodec<T>::read(value, out, ctx);
    return true;
}

// The string at `entry.key`, or "" with an error when it is present but not a string.
std::string stringMember(const SceneValue& entry, std::string_view key, ReadContext& ctx);

} // namespace sw
