#pragma once
// Enumerations read by name from scene files: a table of (name, value) pairs and its look-up.
#include <string_view>
#include <utility>

namespace sw {

// Sets `out` to the value named `name`; false (and `out` unchanged) when no entry has that name.
template <class Table, class Value>
bool valueFromName(const Table& table, std::string_view name, Value& out) {
    for (const auto& [text, value] : table)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

} // namespace sw
