/*
 * Puts a Value's kind and content into words and fits a value to the kind a parameter wants. Each
 * switch relies on kindOf, a cast of the variant's index, so ValueKind must list its kinds in the
 * order of the variant's types.
 */
#include "engine/value.h"

#include <cstdio>

namespace sw {

const char* kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::none: return "nothing";
    case ValueKind::boolean: return "a boolean";
    case ValueKind::integer: return "an integer";
    case ValueKind::number: return "a number";
    case ValueKind::text: return "a string";
    }
    return "?";
}

std::string describeValue(const Value& v) {
    switch (kindOf(v)) {
    case ValueKind::none: return "nothing";
    case ValueKind::boolean: return std::get<bool>(v) ? "true" : "false";
    case ValueKind::integer: return std::to_string(std::get<int>(v));
    case ValueKind::number: {
        char buf[32];
        // Six significant digits, trailing zeros dropped: 2.0f gives "2" and 0.25f gives "0.25".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::get<float>(v)));
        return buf;
    }
    case ValueKind::text: return '"' + std::get<std::string>(v) + '"';
    }
    return "?";
}

bool coerceValue(const Value& v, ValueKind want, Value& out) {
    ValueKind have = kindOf(v);
    if (have == want) {
        out = v;
        return true;
    }
    if (have == ValueKind::integer && want == ValueKind::number) {
        out = static_cast<float>(std::get<int>(v));
        return true;
    }
    return false;
}

} // namespace sw
