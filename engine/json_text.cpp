#include "engine/json_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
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

// A quick reader for the common case: well-formed JSON in ASCII (escapes \uXXXX outside the
// surrogates included), with numbers a double or a 64-bit integer holds. It builds the very
// document the library's parser builds (non-negative integers unsigned, negative ones signed, a
// repeated key keeping its last value) and gives up at anything else: then the library's parser
// reads the text again and names the problem, if there is one. Scene files are read once per
// run, and the library's parser takes most of the time of a first load.
class QuickReader {
public:
    explicit QuickReader(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool read(json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        return at_ == end_;
    }

private:
    static constexpr int deepest = 512; // nesting past this is left to the library

    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool literal(const char* word, std::size_t length) {
        if (static_cast<std::size_t>(end_ - at_) < length || std::memcmp(at_, word, length) != 0) return false;
        at_ += length;
        return true;
    }

    bool value(json& out, int depth) {
        if (at_ == end_ || depth > deepest) return false;
        switch (*at_) {
        case '{': return object(out, depth);
        case '[': return array(out, depth);
        case '"': {
            out = json::string_t();
            return string(out.get_ref<json::string_t&>());
        }
        case 't': out = true; return literal("true", 4);
        case 'f': out = false; return literal("false", 5);
        case 'n': out = nullptr; return literal("null", 4);
        default: return number(out);
        }
    }

    bool object(json& out, int depth) {
        ++at_;
        out = json::object();
        json::object_t& members = out.get_ref<json::object_t&>();
        skipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        std::string key;
        for (;;) {
            skipSpace();
            if (at_ == end_ || *at_ != '"' || !string(key)) return false;
            skipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            skipSpace();
            if (!value(members[key], depth + 1)) return false;
            skipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
        }
    }

    bool array(json& out, int depth) {
        ++at_;
        out = json::array();
        json::array_t& items = out.get_ref<json::array_t&>();
        skipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            skipSpace();
            items.emplace_back();
            if (!value(items.back(), depth + 1)) return false;
            skipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
        }
    }

    // After the opening quote is checked; plain ASCII and the simple escapes only.
    bool string(std::string& out) {
        ++at_;
        out.clear();
        for (;;) {
            const char* start = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80)
                ++at_;
            out.append(start, at_);
            if (at_ == end_) return false;
            if (*at_ == '"') {
                ++at_;
                return true;
            }
            if (*at_ != '\\' || ++at_ == end_) return false;
            switch (*at_++) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
                if (!codePoint(out)) return false;
                break;
            default: return false;
            }
        }
    }

    // \uXXXX outside the surrogates, written as UTF-8.
    bool codePoint(std::string& out) {
        if (end_ - at_ < 4) return false;
        unsigned code = 0;
        const auto [next, problem] = std::from_chars(at_, at_ + 4, code, 16);
        if (problem != std::errc() || next != at_ + 4) return false;
        at_ += 4;
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // JSON's number grammar; an integer of more than 18 digits, or a number a double cannot
    // hold, is left to the library (which reads the one as a double and refuses the other).
    bool number(json& out) {
        const char* start = at_;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_ || !isDigit(*at_)) return false;
        if (*at_ == '0') ++at_;
        else
            while (at_ != end_ && isDigit(*at_)) ++at_;
        bool integral = true;
        if (at_ != end_ && *at_ == '.') {
            integral = false;
            if (++at_ == end_ || !isDigit(*at_)) return false;
            while (at_ != end_ && isDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            integral = false;
            if (++at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !isDigit(*at_)) return false;
            while (at_ != end_ && isDigit(*at_)) ++at_;
        }
        if (integral) {
            const bool negative = *start == '-';
            if (at_ - start - (negative ? 1 : 0) > 18) return false;
            if (negative) {
                json::number_integer_t v = 0;
                if (std::from_chars(start, at_, v).ptr != at_) return false;
                out = v;
            } else {
                json::number_unsigned_t v = 0;
                if (std::from_chars(start, at_, v).ptr != at_) return false;
                out = v;
            }
            return true;
        }
        double v = 0.0;
        const auto [next, problem] = std::from_chars(start, at_, v);
        if (problem != std::errc() || next != at_ || !std::isfinite(v)) return false;
        out = v;
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    const char* at_;
    const char* end_;
};

} // namespace

std::optional<json> parseJsonText(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
    {
        json quick;
        if (QuickReader(text).read(quick)) return quick;
    }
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
