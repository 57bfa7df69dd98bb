#include "engine/scene_value.h"

#include "engine/json_document.h"
#include "engine/json_text.h"

namespace sw {
namespace {

JsonValue json(const JsonNode* node) { return JsonValue(node); }

} // namespace

bool SceneValue::isNull() const { return !node_ || json(node_).isNull(); }
bool SceneValue::isBool() const { return json(node_).isBool(); }
bool SceneValue::isInteger() const { return json(node_).isInteger(); }
bool SceneValue::isNumber() const { return json(node_).isNumber(); }
bool SceneValue::isString() const { return json(node_).isString(); }
bool SceneValue::isArray() const { return json(node_).isArray(); }
bool SceneValue::isObject() const { return json(node_).isObject(); }

bool SceneValue::asBool() const { return json(node_).asBool(); }

int64_t SceneValue::asInteger() const { return isNumber() ? json(node_).as<int64_t>() : 0; }

double SceneValue::asNumber() const { return isNumber() ? json(node_).as<double>() : 0.0; }
std::string SceneValue::asString() const { return std::string(json(node_).asString()); }

std::size_t SceneValue::size() const { return json(node_).size(); }

SceneValue SceneValue::at(std::size_t index) const { return SceneValue(json(node_).at(index).node()); }

SceneValue SceneValue::member(std::string_view name) const { return SceneValue(json(node_).member(name).node()); }

std::vector<std::string> SceneValue::memberNames() const {
    std::vector<std::string> names;
    const JsonValue j = json(node_);
    if (!j.isObject()) return names;
    names.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) names.emplace_back(j.keyAt(i));
    return names;
}

std::string SceneValue::typeName() const {
    if (!node_) return "nothing";
    switch (node_->kind) {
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
    if (!node_) return "nothing";
    std::string out = toLibraryJson(json(node_)).dump(); // printed exactly as the library prints it
    if (out.size() > 60) out = out.substr(0, 57) + "...";
    return out;
}

} // namespace sw
