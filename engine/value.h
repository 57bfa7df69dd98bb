#pragma once
// A loosely typed argument: what a scene binding, an animation moment or a script `call` passes
// to a component's operation.
#include <string>
#include <variant>

namespace sw {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

enum class ValueKind { none, boolean, integer, number, text };

inline ValueKind kindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* kindName(ValueKind kind);
std::string describeValue(const Value& v);

// Converts `v` for a parameter of kind `want`: an integer passes for a float; nothing else
// converts. Returns false when the value does not fit.
bool coerceValue(const Value& v, ValueKind want, Value& out);

} // namespace sw
