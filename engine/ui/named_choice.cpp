/*
 * Turns a name or index from a scene value into an enumerator's number, and a number back into its
 * name.
 */
#include "engine/ui/named_choice.h"

#include "engine/scene_value.h"

namespace sw {

void readNamedChoice(const SceneValue& v, int& out, std::span<const char* const> names, ReadContext& ctx) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::string("\"") + names[i] + "\"";
    if (v.isInteger()) {
        const auto index = v.asInteger();
        if (index >= 0 && static_cast<std::size_t>(index) < names.size()) {
            out = static_cast<int>(index);
            return;
        }
    } else if (v.isString()) {
        const std::string name = v.asString();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (name == names[i]) {
                out = static_cast<int>(i);
                return;
            }
    }
    // Reached by an integer out of range, an unknown name or another kind of value. `out` is left
    // untouched, so the caller's earlier value stands.
    ctx.error("expected one of " + list + ", found " + v.text());
}

std::string namedChoiceText(int value, std::span<const char* const> names) {
    if (value >= 0 && static_cast<std::size_t>(value) < names.size()) return names[static_cast<std::size_t>(value)];
    // A number outside the list is written as digits, so it can still be seen.
    return std::to_string(value);
}

} // namespace sw
