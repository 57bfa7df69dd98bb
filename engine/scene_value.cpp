/*
 * Lists an object's member names and words a value for messages, as a type name or as short JSON
 * text. An absent value gives "nothing" in both wordings, which keeps it apart from a JSON null.
 */
#include "engine/scene_value.h"

#include "engine/json_text.h"

namespace sw {

std::vector<std::string> SceneValue::memberNames() const {
    std::vector<std::string> names;
    const JsonValue j = value_;
    // Anything but an object gives an empty list.
    if (!j.isObject()) return names;
    names.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) names.emplace_back(j.keyAt(i));
    return names;
}

std::string SceneValue::typeName() const {
    if (!present()) return "nothing";
    switch (value_.kind()) {
    case JsonKind::null: return "null";
    case JsonKind::boolean: return "a boolean";
    case JsonKind::integer:
    case JsonKind::unsignedInteger: return "an integer";
    case JsonKind::floating: return "a number";
    case JsonKind::string: return "a string";
    case JsonKind::array: return "a list";
    case JsonKind::object: return "an object";
    }
    return "an unsupported value";
}

std::string SceneValue::text() const {
    if (!present()) return "nothing";
    std::string out = toLibraryJson(value_).dump(); // printed exactly as the library prints it
    // A text of 61 bytes becomes its first 57 plus three dots, so the result stays within 60.
    if (out.size() > 60) out = out.substr(0, 57) + "...";
    return out;
}

} // namespace sw
