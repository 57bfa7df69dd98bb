#include "engine/json_document.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <nlohmann/json.hpp>

#include "engine/json_text.h"

namespace sw {

namespace {

// Byte-wise order of two keys, as the library's map orders them.
int compareKeys(const JsonNode& a, const char* b, std::size_t bSize) {
    // Keys are short: a loop beats a call to memcmp. Bytes compare unsigned, as std::string does.
    // Most keys of an object differ in their first byte.
    if (a.size != 0 && bSize != 0 && a.characters[0] != b[0])
        return static_cast<unsigned char>(a.characters[0]) < static_cast<unsigned char>(b[0]) ? -1 : 1;
    const std::size_t common = std::min<std::size_t>(a.size, bSize);
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = static_cast<unsigned char>(a.characters[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size == bSize ? 0 : (a.size < bSize ? -1 : 1);
}

int compareKeys(const JsonNode& a, const JsonNode& b) { return compareKeys(a, b.characters, b.size); }

// The node array of the last document dropped, kept for the next one read: a first load reads a
// file and drops its document once the scene is built, and a large array taken fresh from the
// system each time costs more in page faults than its reading does. It holds the largest array
// of the run so far (some 16 bytes a value of the largest file read).
std::vector<JsonNode>& spareNodes() {
    thread_local std::vector<JsonNode> spare;
    return spare;
}

} // namespace

// Reads JSON text without recursion (a deeply nested file costs memory, not stack): values are
// gathered on a stack, and when an array or object closes its children move, side by side, to the
// document's node array. It accepts exactly the text the JSON library accepts; anything else is
// handed back to the library for its message. The text is a std::string, so the byte at its end
// is a '\0', which is neither a digit, nor space, nor a character a string may hold: the loops
// over those stop there without a test for the end.
class JsonReader {
public:
    explicit JsonReader(JsonDocument& document)
        : document_(document), at_(document.text_->data()), end_(at_ + document.text_->size()) {
        gathered_.reserve(64);
        if (document_.nodes_.capacity() == 0) document_.nodes_.swap(spareNodes());
        document_.nodes_.clear();
        document_.nodes_.reserve(document.text_->size() / 8);
    }

    bool read() {
        skipByteOrderMark();
        if (!readAll()) return false;
        document_.root_ = gathered_.back();
        pointChildrenAtNodes();
        return true;
    }

    // The library's document of the text, as ours: gathered and closed as the text would be.
    void adopt(const nlohmann::json& top) {
        document_.nodes_.clear();
        gathered_.clear();
        open_.clear();
        std::vector<std::pair<const nlohmann::json*, nlohmann::json::const_iterator>> walk;
        const auto enter = [&](const nlohmann::json& j) {
            if (j.is_object() || j.is_array()) {
                open_.push_back({gathered_.size(), j.is_object()});
                walk.emplace_back(&j, j.begin());
            } else {
                gathered_.push_back(scalarOf(j));
            }
        };
        enter(top);
        while (!walk.empty()) {
            const nlohmann::json& container = *walk.back().first;
            if (walk.back().second == container.end()) {
                walk.pop_back();
                close();
                continue;
            }
            const nlohmann::json::const_iterator item = walk.back().second++;
            if (container.is_object()) gathered_.push_back(stringOf(item.key()));
            enter(*item);
        }
        document_.root_ = gathered_.back();
        pointChildrenAtNodes();
    }

private:
    struct Open {
        std::size_t firstGathered; // where its children start on the stack
        bool object;
    };
    struct Member {
        JsonNode key;
        JsonNode value;
    };

    void skipByteOrderMark() {
        if (end_ - at_ >= 3 && std::memcmp(at_, "\xEF\xBB\xBF", 3) == 0) at_ += 3;
    }

    // Past white space; the indentation of a laid-out file, most of its bytes, a word at a time.
    // Most calls find a token at once, or one space before it (after a colon); the text's
    // terminating NUL ends the loop at the end.
    void skipSpace() {
        for (;;) {
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c > ' ') return;
            if (c == ' ') {
                if (at_[1] == ' ') skipSpaces();
                else ++at_;
            } else if (c == '\n' || c == '\r' || c == '\t') {
                ++at_;
            } else {
                return;
            }
        }
    }

    // Past a run of spaces: the first byte that is not one is found in eight at once.
    void skipSpaces() {
        constexpr uint64_t eightSpaces = 0x2020202020202020;
        if constexpr (std::endian::native == std::endian::little) {
            while (end_ - at_ >= 8) {
                uint64_t word = 0;
                std::memcpy(&word, at_, 8);
                const uint64_t differs = word ^ eightSpaces;
                if (differs != 0) {
                    at_ += std::countr_zero(differs) / 8;
                    return;
                }
                at_ += 8;
            }
        }
        while (*at_ == ' ') ++at_;
    }

    bool readAll() {
        for (;;) {
            skipSpace();
            if (at_ == end_) return false;
            if (*at_ == '{' || *at_ == '[') {
                const bool object = *at_++ == '{';
                open_.push_back({gathered_.size(), object});
                skipSpace();
                if (at_ != end_ && *at_ == (object ? '}' : ']')) {
                    ++at_;
                    close();
                } else {
                    if (object && !key()) return false;
                    continue; // to its first value
                }
            } else if (!scalar()) {
                return false;
            }
            // After a value: close what ends here, or go on to the next value.
            for (;;) {
                skipSpace();
                if (open_.empty()) return at_ == end_;
                if (at_ == end_) return false;
                const bool object = open_.back().object;
                if (*at_ == ',') {
                    ++at_;
                    if (object && !key()) return false;
                    break;
                }
                if (*at_ != (object ? '}' : ']')) return false;
                ++at_;
                close();
            }
        }
    }

    // A member's key and the colon after it.
    bool key() {
        skipSpace();
        if (*at_ != '"' || !string()) return false; // at the end, the NUL is no quote
        skipSpace();
        if (*at_ != ':') return false;
        ++at_;
        return true;
    }

    void close() {
        const Open open = open_.back();
        open_.pop_back();
        JsonNode* first = gathered_.data() + open.firstGathered;
        std::size_t count = gathered_.size() - open.firstGathered;
        if (open.object) count = 2 * inKeyOrder(first, count / 2);
        JsonNode container;
        container.kind = open.object ? JsonKind::object : JsonKind::array;
        container.size = static_cast<uint32_t>(open.object ? count / 2 : count);
        container.firstChild = document_.nodes_.size();
        document_.nodes_.insert(document_.nodes_.end(), first, first + count);
        // The container takes the place of its first child on the stack.
        if (gathered_.size() == open.firstGathered) {
            gathered_.push_back(container);
        } else {
            gathered_[open.firstGathered] = container;
            gathered_.resize(open.firstGathered + 1);
        }
    }

    // Sorts the members by key as the library's map orders them and keeps the last of a repeated
    // key, as the library's parser does; the number of members left. A few members (nearly every
    // object of a scene) are sorted where they are, pair by pair.
    std::size_t inKeyOrder(JsonNode* pairs, std::size_t count) {
        if (count > 16) return inKeyOrderOfMany(pairs, count);
        bool repeated = false;
        for (std::size_t i = 1; i < count; ++i) { // stable, so repeats stay in text order
            const JsonNode key = pairs[2 * i], value = pairs[2 * i + 1];
            std::size_t j = i;
            for (; j > 0; --j) {
                const int order = compareKeys(key, pairs[2 * (j - 1)]);
                if (order > 0) break;
                if (order == 0) { // an equal key stops the insertion, so every repeat meets its twin here
                    repeated = true;
                    break;
                }
                pairs[2 * j] = pairs[2 * (j - 1)];
                pairs[2 * j + 1] = pairs[2 * (j - 1) + 1];
            }
            pairs[2 * j] = key;
            pairs[2 * j + 1] = value;
        }
        return repeated ? keepLastOfRepeats(pairs, count) : count;
    }

    std::size_t inKeyOrderOfMany(JsonNode* pairs, std::size_t count) {
        members_.clear();
        for (std::size_t i = 0; i < count; ++i) members_.push_back({pairs[2 * i], pairs[2 * i + 1]});
        std::stable_sort(members_.begin(), members_.end(),
                         [](const Member& a, const Member& b) { return compareKeys(a.key, b.key) < 0; });
        for (std::size_t i = 0; i < count; ++i) {
            pairs[2 * i] = members_[i].key;
            pairs[2 * i + 1] = members_[i].value;
        }
        return keepLastOfRepeats(pairs, count);
    }

    // Of sorted members, drops each that the next one repeats.
    static std::size_t keepLastOfRepeats(JsonNode* pairs, std::size_t count) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 1 < count && compareKeys(pairs[2 * i], pairs[2 * i + 2]) == 0) continue;
            pairs[2 * kept] = pairs[2 * i];
            pairs[2 * kept + 1] = pairs[2 * i + 1];
            ++kept;
        }
        return kept;
    }

    JsonNode scalarOf(const nlohmann::json& j) {
        JsonNode node;
        switch (j.type()) {
        case nlohmann::json::value_t::boolean: node.kind = JsonKind::boolean, node.boolean = j.get<bool>(); break;
        case nlohmann::json::value_t::number_integer: node.kind = JsonKind::integer, node.integer = j.get<int64_t>(); break;
        case nlohmann::json::value_t::number_unsigned:
            node.kind = JsonKind::unsignedInteger, node.unsignedInteger = j.get<uint64_t>();
            break;
        case nlohmann::json::value_t::number_float: node.kind = JsonKind::floating, node.floating = j.get<double>(); break;
        case nlohmann::json::value_t::string: return stringOf(j.get_ref<const std::string&>());
        default: node.kind = JsonKind::null, node.integer = 0; break;
        }
        return node;
    }

    // A string of the library's document, written out like an unescaped one (no longer than its
    // text, so the buffer holds them all).
    JsonNode stringOf(const std::string& s) {
        if (!document_.unescaped_) document_.unescaped_ = std::make_unique_for_overwrite<char[]>(document_.text_->size() + 1);
        char* out = document_.unescaped_.get() + unescapedUsed_;
        std::memcpy(out, s.data(), s.size());
        unescapedUsed_ += s.size();
        JsonNode node;
        node.kind = JsonKind::string;
        node.characters = out;
        node.size = static_cast<uint32_t>(s.size());
        return node;
    }


    bool scalar() {
        JsonNode node;
        switch (*at_) {
        case '"': return string();
        case 't': node.kind = JsonKind::boolean, node.boolean = true; if (!literal("true")) return false; break;
        case 'f': node.kind = JsonKind::boolean, node.boolean = false; if (!literal("false")) return false; break;
        case 'n': node.kind = JsonKind::null, node.integer = 0; if (!literal("null")) return false; break;
        default:
            if (!number(node)) return false;
        }
        gathered_.push_back(node);
        return true;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
            return false;
        at_ += word.size();
        return true;
    }

    // After the opening quote is seen. A string without escapes is a view into the text; one with
    // them is written out into the document's second buffer.
    bool string() {
        const char* start = ++at_;
        for (;;) {
            skipPlainCharacters();
            if (at_ == end_ || *at_ == '"' || *at_ == '\\' || static_cast<unsigned char>(*at_) < 0x20) break;
            if (!utf8Sequence()) return false;
        }
        if (at_ == end_ || static_cast<unsigned char>(*at_) < 0x20) return false;
        JsonNode node;
        node.kind = JsonKind::string;
        if (*at_ == '"') {
            node.characters = start;
            node.size = static_cast<uint32_t>(at_ - start);
            ++at_;
        } else if (!escapedString(start, node)) {
            return false;
        }
        gathered_.push_back(node);
        return true;
    }

    // Past ASCII that stands for itself in a string, sixteen or eight bytes at a time where it
    // can: the lowest flagged byte of a word is the first that is a quote, a backslash, a control
    // character or not ASCII (in a word of eight the flags of the bytes above it may be wrong, so
    // only it counts).
    void skipPlainCharacters() {
#if defined(__SSE2__)
        // Sixteen at once: a signed byte below 0x20 is a control character or not ASCII.
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
        while (end_ - at_ >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_));
            const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                                 _mm_cmplt_epi8(bytes, space));
            if (const int flagged = _mm_movemask_epi8(special); flagged != 0) {
                at_ += std::countr_zero(static_cast<unsigned>(flagged));
                return;
            }
            at_ += 16;
        }
#endif
        constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
        const auto hasByte = [&](uint64_t word, unsigned char b) {
            const uint64_t x = word ^ (ones * b);
            return (x - ones) & ~x & highs;
        };
        if constexpr (std::endian::native == std::endian::little) {
            while (end_ - at_ >= 8) {
                uint64_t word = 0;
                std::memcpy(&word, at_, 8);
                const uint64_t special = hasByte(word, '"') | hasByte(word, '\\') |
                                         ((word - ones * 0x20) & ~word & highs) | (word & highs);
                if (special != 0) {
                    at_ += std::countr_zero(special) / 8;
                    return;
                }
                at_ += 8;
            }
        }
        while (isPlain(static_cast<unsigned char>(*at_))) ++at_;
    }

    static bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    bool escapedString(const char* start, JsonNode& node) {
        if (!document_.unescaped_) document_.unescaped_ = std::make_unique_for_overwrite<char[]>(document_.text_->size());
        char* const out = document_.unescaped_.get() + unescapedUsed_;
        char* to = out;
        std::memcpy(to, start, static_cast<std::size_t>(at_ - start));
        to += at_ - start;
        for (;;) {
            if (at_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const char* from = at_;
                if (!utf8Sequence()) return false;
                std::memcpy(to, from, static_cast<std::size_t>(at_ - from));
                to += at_ - from;
                continue;
            }
            ++at_;
            if (c != '\\') {
                *to++ = static_cast<char>(c);
                continue;
            }
            if (at_ == end_) return false;
            switch (*at_++) {
            case '"': *to++ = '"'; break;
            case '\\': *to++ = '\\'; break;
            case '/': *to++ = '/'; break;
            case 'b': *to++ = '\b'; break;
            case 'f': *to++ = '\f'; break;
            case 'n': *to++ = '\n'; break;
            case 'r': *to++ = '\r'; break;
            case 't': *to++ = '\t'; break;
            case 'u':
                if (!codePoint(to)) return false;
                break;
            default: return false;
            }
        }
        ++at_;
        node.characters = out;
        node.size = static_cast<uint32_t>(to - out);
        unescapedUsed_ += node.size;
        return true;
    }

    // One multi-byte UTF-8 character, well formed as the library wants it (no overlong forms, no
    // surrogates, nothing past U+10FFFF).
    bool utf8Sequence() {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end_ - at_ < length) return false;
        if (byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        at_ += length;
        return true;
    }

    bool hexQuad(unsigned& code) {
        if (end_ - at_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            code <<= 4;
            if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // \uXXXX after the "\u", a surrogate pair taken together, written as UTF-8. Six or twelve
    // characters of text give at most four bytes, so the output never passes the input.
    bool codePoint(char*& to) {
        unsigned code = 0;
        if (!hexQuad(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hexQuad(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            *to++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *to++ = static_cast<char>(0xC0 | (code >> 6));
            *to++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *to++ = static_cast<char>(0xE0 | (code >> 12));
            *to++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *to++ = static_cast<char>(0xF0 | (code >> 18));
            *to++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *to++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // JSON's number grammar. An integer is unsigned without a minus and signed with one, a double
    // when 64 bits cannot hold it; a double too large to hold is not valid (the library's message
    // names it). A scene's numbers are short ("0.25", "-12", "880"): those of at most 19 digits
    // without an exponent are read in one pass; the rest by the full grammar.
    bool number(JsonNode& node) {
        const char* p = at_;
        const bool negative = *p == '-';
        p += negative;
        const char* const whole = p;
        uint64_t digits = 0;
        if (*p == '0') ++p;
        else
            for (; isDigit(*p) && p - whole < 20; ++p) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        const std::ptrdiff_t wholeDigits = p - whole;
        if (wholeDigits == 0) return false;
        if (wholeDigits <= 19 && !isDigit(*p)) {
            if (*p != '.' && *p != 'e' && *p != 'E') {
                at_ = p;
                return integer(negative, digits, node);
            }
            if (*p == '.') {
                const char* const fraction = ++p;
                for (; isDigit(*p) && (p - fraction) + wholeDigits < 20; ++p)
                    digits = digits * 10 + static_cast<uint64_t>(*p - '0');
                const std::ptrdiff_t fractionDigits = p - fraction;
                if (fractionDigits > 0 && !isDigit(*p) && *p != 'e' && *p != 'E' &&
                    exactDouble(negative, digits, -static_cast<int>(fractionDigits), node.floating)) {
                    node.kind = JsonKind::floating;
                    at_ = p;
                    return true;
                }
            }
        }
        return anyNumber(node);
    }

    // The full grammar. The digits are gathered as they are checked, so most numbers need no
    // second reading (see exactDouble).
    bool anyNumber(JsonNode& node) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (!isDigit(*at_)) return false;
        uint64_t digits = 0; // the first 19 significant digits, as one number
        int gathered = 0;    // digits in `digits`, leading zeros not counted
        int dropped = 0;     // digits of the integer part past those 19
        const auto gather = [&](char c) {
            if (gathered < 19) {
                digits = digits * 10 + static_cast<uint64_t>(c - '0');
                if (digits != 0) ++gathered;
                return true;
            }
            return false;
        };
        if (*at_ == '0') ++at_;
        else
            for (; isDigit(*at_); ++at_)
                if (!gather(*at_)) ++dropped;
        bool integral = true;
        int exponent = dropped;
        bool exact = true; // `digits` times ten to the `exponent` is the number
        if (*at_ == '.') {
            integral = false;
            if (!isDigit(*++at_)) return false;
            for (; isDigit(*at_); ++at_) {
                if (gather(*at_)) --exponent;
                else if (*at_ != '0') exact = false;
            }
        }
        if (*at_ == 'e' || *at_ == 'E') {
            integral = false;
            bool below = false;
            if (*++at_ == '+' || *at_ == '-') below = *at_++ == '-';
            if (!isDigit(*at_)) return false;
            int written = 0;
            for (; isDigit(*at_); ++at_)
                if (written < 100000) written = written * 10 + (*at_ - '0');
            exponent += below ? -written : written;
        }
        if (integral && (dropped == 0 ? integer(negative, digits, node) : longInteger(start, node))) return true;
        node.kind = JsonKind::floating;
        if (exact && dropped == 0 && exactDouble(negative, digits, exponent, node.floating)) return true;
        // Out of range includes a number so near zero that it rounds to nothing, which the
        // library takes: then its parser reads the text, and its document is taken over.
        const auto [next, problem] = std::from_chars(start, at_, node.floating);
        return problem == std::errc() && next == at_ && std::isfinite(node.floating);
    }

    // An integer of at most 19 digits, as the library types it.
    static bool integer(bool negative, uint64_t digits, JsonNode& node) {
        if (!negative) {
            node.kind = JsonKind::unsignedInteger;
            node.unsignedInteger = digits;
            return true;
        }
        if (digits > uint64_t{1} << 63) return false;
        node.kind = JsonKind::integer;
        node.integer = digits == uint64_t{1} << 63 ? INT64_MIN : -static_cast<int64_t>(digits);
        return true;
    }

    // An integer of 20 digits or more, which 64 bits may still hold.
    bool longInteger(const char* start, JsonNode& node) const {
        if (*start == '-') {
            node.kind = JsonKind::integer;
            const auto [next, problem] = std::from_chars(start, at_, node.integer);
            return problem == std::errc() && next == at_;
        }
        node.kind = JsonKind::unsignedInteger;
        const auto [next, problem] = std::from_chars(start, at_, node.unsignedInteger);
        return problem == std::errc() && next == at_;
    }

    // `digits` times ten to the `exponent`, when both are doubles exactly (at most 2^53, and a
    // power of ten up to 10^22): one multiplication or division rounds it correctly, to the very
    // double any correct reader of the text gives.
    static bool exactDouble(bool negative, uint64_t digits, int exponent, double& out) {
        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (digits > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
        double value = static_cast<double>(digits);
        value = exponent < 0 ? value / powers[-exponent] : value * powers[exponent];
        out = negative ? -value : value;
        return true;
    }

    // Children were placed by index while the node array grew; now that it stays put, they point.
    void pointChildrenAtNodes() {
        const auto point = [&](JsonNode& n) {
            if (n.kind == JsonKind::array || n.kind == JsonKind::object)
                n.children = document_.nodes_.data() + n.firstChild;
        };
        for (JsonNode& n : document_.nodes_) point(n);
        point(document_.root_);
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    JsonDocument& document_;
    const char* at_;
    const char* end_;
    std::vector<JsonNode> gathered_;
    std::vector<Open> open_;
    std::vector<Member> members_; // an object's members while they are put in key order
    std::size_t unescapedUsed_ = 0;
};

std::optional<JsonDocument> JsonDocument::read(std::string text, const std::string& file,
                                               std::vector<std::string>& errors) {
    JsonDocument document;
    document.text_ = std::make_unique<std::string>(std::move(text));
    if (JsonReader(document).read()) return document;
    if (const std::optional<nlohmann::json> library = parseJsonText(*document.text_, file, errors)) {
        // Text our reader refuses but the library takes (a number that rounds to zero): its
        // document, as ours.
        document.unescaped_.reset();
        JsonReader(document).adopt(*library);
        return document;
    }
    return std::nullopt;
}

JsonDocument::~JsonDocument() {
    if (nodes_.capacity() > spareNodes().capacity()) {
        nodes_.clear();
        nodes_.swap(spareNodes());
    }
}

std::string JsonDocument::takeText() {
    nodes_.clear();
    unescaped_.reset();
    root_ = JsonNode{};
    std::string text = std::move(*text_);
    text_.reset();
    return text;
}

JsonValue JsonValue::memberBySearch(std::string_view key) const {
    const JsonNode* children = node_->children;
    std::size_t low = 0, high = node_->size;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const JsonNode& k = children[2 * middle];
        const int order = compareKeys(k, key.data(), key.size());
        if (order == 0) return JsonValue(&k + 1);
        if (order < 0) low = middle + 1;
        else high = middle;
    }
    return JsonValue();
}

} // namespace sw
