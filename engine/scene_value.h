#pragma once
// A read-only view of one value of a scene file. Field readers see scene data through this view
// only; the reads are inline, since a scene file has tens of thousands of values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_document.h"

namespace sw {

class SceneValue {
public:
    SceneValue() = default;
    // `node` is a value of a parsed document the loader holds (nullptr reads as absent).
    explicit SceneValue(const JsonNode* node) : value_(node) {}

    bool present() const { return value_.present(); }
    bool isNull() const { return !value_.present() || value_.isNull(); }
    bool isBool() const { return value_.isBool(); }
    bool isInteger() const { return value_.isInteger(); }
    bool isNumber() const { return value_.isNumber(); } // integers included
    bool isString() const { return value_.isString(); }
    bool isArray() const { return value_.isArray(); }
    bool isObject() const { return value_.isObject(); }

    bool asBool() const { return value_.asBool(); }
    int64_t asInteger() const { return isNumber() ? value_.as<int64_t>() : 0; }
    double asNumber() const { return isNumber() ? value_.as<double>() : 0.0; }
    std::string asString() const { return std::string(value_.asString()); }

    std::size_t size() const { return value_.size(); } // elements of an array, members of an object
    SceneValue at(std::size_t index) const { return SceneValue(value_.at(index).node()); }
    SceneValue member(std::string_view name) const { return SceneValue(value_.member(name).node()); } // absent when missing
    std::vector<std::string> memberNames() const;
    // The member at `index` of an object, in key order (what memberNames() lists), without a copy.
    std::string_view keyAt(std::size_t index) const { return value_.keyAt(index); }
    SceneValue valueAt(std::size_t index) const { return SceneValue(value_.valueAt(index).node()); }

    // "a number", "a string", ... for messages.
    std::string typeName() const;
    // Short JSON text of the value, for messages.
    std::string text() const;

    const JsonNode* node() const { return value_.node(); }

private:
    JsonValue value_;
};

} // namespace sw
