/*
 * Checks and reads the members of a scene entry; a problem is reported to the context and reading
 * goes on.
 */
#include "engine/value_reading.h"

namespace sw {

bool onlyMembers(const SceneValue& entry, std::initializer_list<std::string_view> allowed, std::string_view what,
                 ReadContext& ctx) {
    bool ok = true;
    // An entry that is not an object has nothing checked here and passes.
    for (std::size_t i = 0; i < entry.size() && entry.isObject(); ++i) {
        const std::string_view name = entry.keyAt(i);
        bool known = false;
        for (std::string_view a : allowed) known = known || a == name;
        if (known) continue;
        ctx.error(std::string(what) + " has no '" + std::string(name) + "'");
        ok = false;
    }
    return ok;
}

std::string stringMember(const SceneValue& entry, std::string_view key, ReadContext& ctx) {
    const SceneValue value = entry.member(key);
    if (!value.present()) return {};
    if (!value.isString()) {
        // Opened just before the report, so that the place includes the key.
        PlaceScope place(ctx, key);
        ctx.error("expected a string, found " + value.typeName());
        return {};
    }
    return value.asString();
}

} // namespace sw
