#pragma once
// A read-only view of one value of a scene file. Field readers see scene data through this view
// only, so component headers never pull in the document's reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

struct JsonNode;

class SceneValue {
public:
    SceneValue() = default;
    // `node` is a value of a parsed document the loader holds (nullptr reads as absent).
    explicit SceneValue(const JsonNode* node) : node_(node) {}

    bool present() const { return node_ != nullptr; }
    bool isNull() const;
    bool isBool() const;
    bool isInteger() const;
    bool isNumber() const; // integers included
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    bool asBool() const;
    int64_t asInteger() const;
    double asNumber() const;
    std::string asString() const;

    std::size_t size() const; // elements of an array, members of an object
    SceneValue at(std::size_t index) const;
    SceneValue member(std::string_view name) const; // absent when missing
    std::vector<std::string> memberNames() const;

    // "a number", "a string", ... for messages.
    std::string typeName() const;
    // Short JSON text of the value, for messages.
    std::string text() const;

    const JsonNode* node() const { return node_; }

private:
    const JsonNode* node_ = nullptr;
};

} // namespace sw
