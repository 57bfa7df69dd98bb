#pragma once
// A parsed JSON text, read only. The game's data files (scenes, the build list, asset files) are
// read into it: one flat array of values per file, strings kept as views into the file's text
// where they hold no escapes, so a file of thousands of objects costs a handful of allocations.
//
// It holds exactly what the JSON library's parser would build from the same text: numbers typed
// the same way (an integer without a sign unsigned, one with a minus signed, an integer too large
// for 64 bits or any number with a fraction or an exponent a double, all of the same value), and
// the members of an object in byte-wise order of their keys, a repeated key keeping its last
// value. The JSON library itself only names the problem in a text that is not valid JSON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class JsonKind : uint8_t { null, boolean, integer, unsignedInteger, floating, string, array, object };

// One value of a document. Inside an array or object its children sit next to each other; an
// object's children are pairs, a key (a string) and then its value.
struct JsonNode {
    union {
        bool boolean;
        int64_t integer;
        uint64_t unsignedInteger;
        double floating;
        const char* characters; // a string's, not terminated
        const JsonNode* children;
        std::size_t firstChild; // while the document is being read
    };
    uint32_t size = 0; // a string's length, an array's elements, an object's members
    JsonKind kind = JsonKind::null;
};

// A value of a document, or nothing (an absent member, an element past the end). Cheap to copy;
// valid while its document lives.
class JsonValue {
public:
    JsonValue() = default;
    explicit JsonValue(const JsonNode* node) : node_(node) {}

    bool present() const { return node_ != nullptr; }
    JsonKind kind() const { return node_ ? node_->kind : JsonKind::null; }
    bool isNull() const { return node_ && node_->kind == JsonKind::null; }
    bool isBool() const { return is(JsonKind::boolean); }
    bool isInteger() const { return is(JsonKind::integer) || is(JsonKind::unsignedInteger); }
    bool isNumber() const { return isInteger() || is(JsonKind::floating); }
    bool isString() const { return is(JsonKind::string); }
    bool isArray() const { return is(JsonKind::array); }
    bool isObject() const { return is(JsonKind::object); }

    // Each as the library converts it: from the stored number with a plain cast; false, 0 or an
    // empty string for a value of another kind.
    bool asBool() const { return isBool() && node_->boolean; }
    template <class Number>
    Number as() const {
        switch (kind()) {
        case JsonKind::integer: return static_cast<Number>(node_->integer);
        case JsonKind::unsignedInteger: return static_cast<Number>(node_->unsignedInteger);
        case JsonKind::floating: return static_cast<Number>(node_->floating);
        case JsonKind::boolean: return static_cast<Number>(node_->boolean);
        default: return Number{};
        }
    }
    std::string_view asString() const {
        return isString() ? std::string_view(node_->characters, node_->size) : std::string_view();
    }

    // Elements of an array, members of an object; 0 for anything else.
    std::size_t size() const { return isArray() || isObject() ? node_->size : 0; }
    // An element of an array.
    JsonValue at(std::size_t index) const {
        return isArray() && index < node_->size ? JsonValue(node_->children + index) : JsonValue();
    }
    // The member `key` of an object; nothing when missing.
    JsonValue member(std::string_view key) const {
        if (!isObject()) return JsonValue();
        if (node_->size > 8) return memberBySearch(key);
        for (const JsonNode *k = node_->children, *end = k + 2 * node_->size; k != end; k += 2) // few: read through
            if (k->size == key.size() && (key.empty() || k->characters[0] == key.front()) &&
                std::string_view(k->characters, k->size) == key)
                return JsonValue(k + 1);
        return JsonValue();
    }
    bool contains(std::string_view key) const { return member(key).present(); }
    // The member at `index` of an object, in key order.
    std::string_view keyAt(std::size_t index) const {
        if (!isObject() || index >= node_->size) return {};
        const JsonNode& k = node_->children[2 * index];
        return {k.characters, k.size};
    }
    JsonValue valueAt(std::size_t index) const {
        return isObject() && index < node_->size ? JsonValue(node_->children + 2 * index + 1) : JsonValue();
    }

    const JsonNode* node() const { return node_; }

private:
    bool is(JsonKind k) const { return node_ && node_->kind == k; }
    JsonValue memberBySearch(std::string_view key) const;

    const JsonNode* node_ = nullptr;
};

class JsonDocument {
public:
    // The document of `text`, or nothing with "file: line L, column C: not valid JSON (why)" added
    // to `errors` (the why as the JSON library words it).
    static std::optional<JsonDocument> read(std::string text, const std::string& file, std::vector<std::string>& errors);

    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;
    // Gives its node array to the next document read (see spareNodes in the .cpp).
    ~JsonDocument();

    JsonValue root() const { return JsonValue(&root_); }
    const std::string& text() const { return *text_; }
    // Gives the text back; the document reads as nothing afterwards.
    std::string takeText();

private:
    friend class JsonReader;
    JsonDocument() = default;

    std::unique_ptr<std::string> text_;       // where strings without escapes point
    std::unique_ptr<char[]> unescaped_;       // where the others are written, never longer than their text
    std::vector<JsonNode> nodes_;             // every child block, children before their parent
    JsonNode root_;
};

} // namespace sw
