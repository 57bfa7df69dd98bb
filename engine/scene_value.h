#pragma once
// A read-only view of one value of a scene file. Field readers see scene data through this view
// only, so component headers never pull in the JSON library.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class SceneValue {
public:
    SceneValue() = default;
    // `node` points at a parsed JSON value owned by the loader (nullptr reads as absent).
    explicit SceneValue(const void* node) : node_(node) {}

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

    const void* node() const { return node_; }

private:
    const void* node_ = nullptr;
};

} // namespace sw
