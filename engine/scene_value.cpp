#include "engine/scene_value.h"

#include <nlohmann/json.hpp>

namespace sw {
namespace {

const nlohmann::json& json(const void* node) { return *static_cast<const nlohmann::json*>(node); }

} // namespace

bool SceneValue::isNull() const { return !node_ || json(node_).is_null(); }
bool SceneValue::isBool() const { return node_ && json(node_).is_boolean(); }
bool SceneValue::isInteger() const { return node_ && json(node_).is_number_integer(); }
bool SceneValue::isNumber() const { return node_ && json(node_).is_number(); }
bool SceneValue::isString() const { return node_ && json(node_).is_string(); }
bool SceneValue::isArray() const { return node_ && json(node_).is_array(); }
bool SceneValue::isObject() const { return node_ && json(node_).is_object(); }

bool SceneValue::asBool() const { return isBool() && json(node_).get<bool>(); }

int64_t SceneValue::asInteger() const {
    if (!isNumber()) return 0;
    const nlohmann::json& j = json(node_);
    if (j.is_number_unsigned()) return static_cast<int64_t>(j.get<uint64_t>());
    if (j.is_number_integer()) return j.get<int64_t>();
    return static_cast<int64_t>(j.get<double>());
}

double SceneValue::asNumber() const { return isNumber() ? json(node_).get<double>() : 0.0; }
std::string SceneValue::asString() const { return isString() ? json(node_).get<std::string>() : std::string(); }

std::size_t SceneValue::size() const {
    return (isArray() || isObject()) ? json(node_).size() : 0;
}

SceneValue SceneValue::at(std::size_t index) const {
    if (!isArray() || index >= json(node_).size()) return SceneValue();
    return SceneValue(&json(node_)[index]);
}

SceneValue SceneValue::member(std::string_view name) const {
    if (!isObject()) return SceneValue();
    const nlohmann::json& j = json(node_);
    auto it = j.find(name);
    return it == j.end() ? SceneValue() : SceneValue(&*it);
}

std::vector<std::string> SceneValue::memberNames() const {
    std::vector<std::string> names;
    if (!isObject()) return names;
    for (auto it = json(node_).begin(); it != json(node_).end(); ++it) names.push_back(it.key());
    return names;
}

std::string SceneValue::typeName() const {
    if (!node_) return "nothing";
    switch (json(node_).type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

std::string SceneValue::text() const {
    if (!node_) return "nothing";
    std::string out = json(node_).dump();
    if (out.size() > 60) out = out.substr(0, 57) + "...";
    return out;
}

} // namespace sw
