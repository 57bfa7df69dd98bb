#pragma once
// Enumerations that scene files write by name ("horizontal", "center") rather than by number.
// SW_NAMED_CHOICE(Type, "first", "second", ...) lists the names in the enumerators' order; a
// scene may still give the number.
#include <array>
#include <span>
#include <string>

#include "engine/reflect.h"

namespace sw {

// Reads a name from `names` (or its index) into `out`; anything else is reported through `ctx`.
void readNamedChoice(const SceneValue& v, int& out, std::span<const char* const> names, ReadContext& ctx);
std::string namedChoiceText(int value, std::span<const char* const> names);

} // namespace sw

#define SW_NAMED_CHOICE(Type, ...)                                                                  \
    namespace sw {                                                                                  \
    template <>                                                                                     \
    struct FieldCodec<Type> {                                                                       \
        static constexpr const char* kind = "a name (" #__VA_ARGS__ ")";                            \
        static constexpr std::array names{__VA_ARGS__};                                             \
        static void read(const SceneValue& v, Type& out, ReadContext& ctx) {                        \
            int raw = static_cast<int>(out);                                                        \
            readNamedChoice(v, raw, names, ctx);                                                    \
            out = static_cast<Type>(raw);                                                           \
        }                                                                                           \
        static void copy(const Type& src, Type& dst, const CloneMap&) { dst = src; }                \
        static std::string text(const Type& value) { return namedChoiceText(static_cast<int>(value), names); } \
        static void write(const Type& value, CookedWriter& out) { out.bytesOf(static_cast<int32_t>(value)); } \
        static void readCooked(CookedReader& in, Type& out) { out = static_cast<Type>(in.bytesOf<int32_t>()); } \
    };                                                                                              \
    }
