#include "engine/json_text.h"

#include <type_traits>

namespace sw {
namespace {

using nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<json>;

// Builds the document like the library's own parser, but notes where and why the text went wrong
// instead of throwing: the library reports a number out of range as an exception that carries no
// position, so the position is taken here, where the parser still has it.
class NotingBuilder {
public:
    explicit NotingBuilder(json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) { return dom_.number_float(value, text); }
    bool string(json::string_t& value) { return dom_.string(value); }
    bool binary(json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return dom_.start_object(size); }
    bool key(json::string_t& value) { return dom_.key(value); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t size) { return dom_.start_array(size); }
    bool end_array() { return dom_.end_array(); }

    // `position` counts the characters read. A syntax error is the last of them; a number out of
    // range is the whole token before it, so its place is where the number starts.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        failed_ = true;
        if constexpr (std::is_same_v<Exception, json::parse_error>)
            position_ = position == 0 ? 0 : position - 1;
        else
            position_ = position >= token.size() ? position - token.size() : 0;
        why_ = error.what();
        return false;
    }

    bool failed() const { return failed_; }
    std::size_t position() const { return position_; }
    const std::string& why() const { return why_; }

private:
    DomBuilder dom_;
    bool failed_ = false;
    std::size_t position_ = 0;
    std::string why_;
};

} // namespace

std::optional<json> parseJsonText(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
    json document;
    NotingBuilder builder(document);
    const bool parsed = json::sax_parse(text, &builder);
    if (parsed && !builder.failed()) return document;
    errors.push_back(file + ": " + lineAndColumn(text, builder.position()) + ": not valid JSON (" +
                     (builder.failed() ? builder.why() : std::string("unreadable text")) + ")");
    return std::nullopt;
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace sw

namespace sw {

nlohmann::json toLibraryJson(JsonValue value) {
    switch (value.kind()) {
    case JsonKind::null: return nullptr;
    case JsonKind::boolean: return value.asBool();
    case JsonKind::integer: return value.node()->integer;
    case JsonKind::unsignedInteger: return value.node()->unsignedInteger;
    case JsonKind::floating: return value.node()->floating;
    case JsonKind::string: return std::string(value.asString());
    case JsonKind::array: {
        json out = json::array();
        for (std::size_t i = 0; i < value.size(); ++i) out.push_back(toLibraryJson(value.at(i)));
        return out;
    }
    case JsonKind::object: {
        json out = json::object();
        for (std::size_t i = 0; i < value.size(); ++i)
            out[std::string(value.keyAt(i))] = toLibraryJson(value.valueAt(i));
        return out;
    }
    }
    return nullptr;
}

} // namespace sw
