/*
 * Turns script text into a list of timed actions, and an action back into a written line.
 * parseScript cuts the text at newlines and hands the pieces in order to one LineReader, which
 * carries the previous time and the line of a quit along. There a line is tokenized, its time
 * checked, its words matched against the table in forms(), its arguments counted, and then the
 * matched form's reader fills the action. The same table supplies the usage texts, the help and
 * the opening words of describe(). Errors come back as plain text, and parseScript puts file and
 * line in front.
 */
#include "app/input_script.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/number_text.h"

namespace sw::app {
namespace {

// Times are compared with a little slack, so "at 0.3" is due at the frame starting at 3 * 0.1.
constexpr double timeTolerance = 1e-9;

// The quoted flag outlives the quotes because it changes the meaning: a quoted 5 is no number, a
// quoted true is a string argument, and a quoted word never matches an action's name.
struct Token {
    std::string text;
    bool quoted = false;
};

// Double quotes mark a quoted text and single quotes a bare word, so a message can tell the two
// apart. Backslashes dropped while tokenizing are not put back.
std::string shown(const Token& t) { return t.quoted ? "\"" + t.text + "\"" : "'" + t.text + "'"; }

// --- Words and quoted texts --------------------------------------------------------------------

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Enters with i on the opening quote and, on success, leaves it just past the closing one, where
// tokenize goes on. For "a\"b" the text becomes a"b, and i ends after the last quote.
bool readQuoted(std::string_view line, std::size_t& i, Token& token, std::string& error) {
    token.quoted = true;
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            ++i;
            // Without this check "a"b would quietly become two tokens and show up later as a wrong
            // argument count.
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                error = "a quoted text must be followed by a space";
                return false;
            }
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                error = "inside quotes a backslash goes only before \" or \\";
                return false;
            }
            // The extra step of i takes the escaped character now, so an escaped quote is not
            // mistaken for the closing one on the next pass.
            token.text += line[++i];
            continue;
        }
        token.text += c;
    }
    error = "a quoted text is not closed";
    return false;
}

// Splits a line into words and quoted texts; '#' outside quotes starts a comment.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            if (!readQuoted(line, i, token, error)) return false;
        } else {
            // The first character here is no space, quote or '#', so at least one is consumed and
            // the outer loop moves on. A '#' ends the word as well: HUD#x gives the token HUD, and
            // the rest is a comment.
            while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    error = "a quote inside a word: quote the whole path, name or text";
                    return false;
                }
                token.text += line[i++];
            }
        }
        // An empty quoted text is pushed too, so "" counts as an argument; the readers decide
        // whether empty is allowed.
        tokens.push_back(std::move(token));
    }
    return true;
}

// --- Arguments ---------------------------------------------------------------------------------

bool readPath(const Token& t, std::string& out, std::string& error) {
    const std::string& p = t.text;
    // Refuses an empty path and empty steps: /A, A/ and A//B fail, while HUD/OpenButton passes.
    // Whether such an object exists is not checked here.
    if (p.empty() || p.front() == '/' || p.back() == '/' || p.find("//") != std::string::npos) {
        error = "PATH names objects from a root down, joined by '/'; found " + shown(t);
        return false;
    }
    out = p;
    return true;
}

bool readName(const Token& t, const char* what, std::string& out, std::string& error) {
    if (t.text.empty()) {
        error = std::string(what) + " is empty";
        return false;
    }
    out = t.text;
    return true;
}

// Both bounds are inclusive. `what` is the parameter's name in the message, and `out` is written
// only on success.
bool readNumber(const Token& t, const char* what, double least, double most, double& out, std::string& error) {
    std::optional<double> n = t.quoted ? std::nullopt : parseNumber(t.text);
    if (!n) {
        error = std::string(what) + " must be a number, found " + shown(t);
        return false;
    }
    if (*n < least || *n > most) {
        error = std::string(what) + " must be ";
        // The largest double stands for "no upper bound", so the message leaves it out: a time
        // scale of -1 is answered with "must be at least 0" rather than a range with a huge
        // number.
        if (most == std::numeric_limits<double>::max()) error += "at least " + formatNumber(least);
        else error += "between " + formatNumber(least) + " and " + formatNumber(most);
        error += ", found " + t.text;
        return false;
    }
    out = *n;
    return true;
}

// The bounds span all finite doubles, so no finite number is turned away for its size.
bool readAnyNumber(const Token& t, const char* what, double& out, std::string& error) {
    return readNumber(t, what, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), out, error);
}

// Compares as doubles, before any narrowing: 3.5e38 is a fine double but lies above the largest
// float, about 3.4e38, and is refused.
bool fitsFloat(double n) {
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
    return n >= -largest && n <= largest;
}

// A number kept as a float: one beyond a float's range would turn into an infinity.
bool readFloatNumber(const Token& t, const char* what, double& out, std::string& error) {
    // `out` already holds the number when the float check fails, so callers must not use it after
    // a false return; moveArgs reads into locals for that reason.
    if (!readAnyNumber(t, what, out, error)) return false;
    if (fitsFloat(out)) return true;
    error = std::string(what) + " " + t.text + " is out of range for a float";
    return false;
}

bool readInt32(const Token& t, const char* what, int32_t& out, std::string& error) {
    std::optional<int64_t> n = t.quoted ? std::nullopt : parseInteger(t.text);
    // The text is parsed as 64 bits and range-checked before the cast, so 2147483648 gives an
    // error instead of wrapping to a negative number.
    if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
        error = std::string(what) + " must be a whole number (32 bits), found " + shown(t);
        return false;
    }
    out = static_cast<int32_t>(*n);
    return true;
}

// A call's argument: an integer, a float, true/false, or a quoted string.
bool readArgument(const Token& t, Value& out, std::string& error) {
    // The order of the tests decides the type. Quotes come first, so a quoted true or 12 stays a
    // string; only then are the bare words true and false taken as booleans, and numbers after
    // them.
    if (t.quoted) {
        out = t.text;
        return true;
    }
    if (t.text == "true" || t.text == "false") {
        out = t.text == "true";
        return true;
    }
    // A word that looks like an integer never falls through to the float case: one too large for
    // 32 bits is an error, not a rounded float.
    if (looksInteger(t.text)) {
        std::optional<int64_t> n = parseInteger(t.text);
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
            error = "ARG " + t.text + " does not fit in 32 bits";
            return false;
        }
        out = static_cast<int>(*n);
        return true;
    }
    if (std::optional<double> n = parseNumber(t.text)) {
        if (!fitsFloat(*n)) {
            error = "ARG " + t.text + " is out of range for a float";
            return false;
        }
        out = static_cast<float>(*n);
        return true;
    }
    error = "ARG is an integer, a float, true/false or a quoted string; found " + shown(t);
    return false;
}

// --- The forms of a line -----------------------------------------------------------------------

using Args = std::vector<Token>;
using ReadArgs = bool (*)(const Args&, ScriptAction&, std::string&);

// One row of the action table: the words that select it, the kind it yields, its parameters and
// the function that reads them. The argument limits and the usage text are both derived from
// params, so they cannot drift apart.
struct Form {
    std::vector<std::string_view> words;   // "expect", "save", "int"
    ActionKind kind;
    std::vector<std::string_view> params;  // as written in usage: PATH, "TEXT", [ARG]
    ReadArgs read;

    std::size_t mostArgs() const { return params.size(); }
    // A parameter written with a leading '[' is optional. For call, with PATH, TYPE, OPERATION and
    // [ARG], this gives 3 while mostArgs gives 4. Readers take arguments by position, so optional
    // ones belong at the end.
    std::size_t leastArgs() const {
        std::size_t n = 0;
        for (std::string_view p : params)
            if (!p.starts_with('[')) ++n;
        return n;
    }
    std::string usage() const {
        std::string u;
        for (std::string_view w : words) u += (u.empty() ? "" : " ") + std::string(w);
        for (std::string_view p : params) u += " " + std::string(p);
        return u;
    }
};

// The readers from here on index their arguments without checking the size; LineReader::read
// compares the count with the form's limits before calling them.
bool pathOnly(const Args& a, ScriptAction& s, std::string& e) { return readPath(a[0], s.target, e); }
bool noArgs(const Args&, ScriptAction&, std::string&) { return true; }

// The quotes in the usage text are not enforced: a bare single word is accepted as the text too.
// On failure the action is left half filled, which does no harm because LineReader::read then
// drops it.
bool pathAndText(const Args& a, ScriptAction& s, std::string& e) {
    s.text = a[1].text;
    return readPath(a[0], s.target, e);
}

bool pathAndUnit(const Args& a, ScriptAction& s, std::string& e) {
    return readPath(a[0], s.target, e) && readNumber(a[1], "VALUE", 0.0, 1.0, s.number, e);
}

bool axisArgs(const Args& a, ScriptAction& s, std::string& e) {
    return readName(a[0], "NAME", s.target, e) && readNumber(a[1], "VALUE", -1.0, 1.0, s.number, e);
}

bool callArgs(const Args& a, ScriptAction& s, std::string& e) {
    if (!readPath(a[0], s.target, e) || !readName(a[1], "TYPE", s.typeName, e) ||
        !readName(a[2], "OPERATION", s.operation, e))
        return false;
    // With three arguments s.argument keeps its default, which describe() tests for to leave the
    // argument out.
    return a.size() < 4 || readArgument(a[3], s.argument, e);
}

bool moveArgs(const Args& a, ScriptAction& s, std::string& e) {
    double x = 0, y = 0, z = 0;
    if (!readPath(a[0], s.target, e) || !readFloatNumber(a[1], "X", x, e) || !readFloatNumber(a[2], "Y", y, e) ||
        !readFloatNumber(a[3], "Z", z, e))
        return false;
    s.position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    return true;
}

// A point of the 1280x720 reference screen, origin top left.
bool tapArgs(const Args& a, ScriptAction& s, std::string& e) {
    double x = 0, y = 0;
    // The edges count as inside, so 1280 and 720 themselves are accepted.
    if (!readNumber(a[0], "X", 0.0, 1280.0, x, e) || !readNumber(a[1], "Y", 0.0, 720.0, y, e)) return false;
    s.position = {static_cast<float>(x), static_cast<float>(y), 0.0f};
    return true;
}

bool saveIntArgs(const Args& a, ScriptAction& s, std::string& e) {
    return readName(a[0], "KEY", s.target, e) && readInt32(a[1], "VALUE", s.integer, e);
}

bool saveFloatArgs(const Args& a, ScriptAction& s, std::string& e) {
    return readName(a[0], "KEY", s.target, e) && readAnyNumber(a[1], "VALUE", s.number, e);
}

bool saveStringArgs(const Args& a, ScriptAction& s, std::string& e) {
    s.text = a[1].text;
    return readName(a[0], "KEY", s.target, e);
}

bool sceneArgs(const Args& a, ScriptAction& s, std::string& e) { return readName(a[0], "NAME", s.target, e); }

bool timescaleArgs(const Args& a, ScriptAction& s, std::string& e) {
    return readNumber(a[0], "VALUE", 0.0, std::numeric_limits<double>::max(), s.number, e);
}

bool fileArgs(const Args& a, ScriptAction& s, std::string& e) {
    // The file name goes into text, not target, and describe() reads it from there.
    s.text = a[0].text;
    if (!s.text.empty()) return true;
    e = "FILE must name a file";
    return false;
}

// Takes whatever text is given, an empty one included, so this reader cannot fail.
bool logArgs(const Args& a, ScriptAction& s, std::string&) {
    s.text = a[0].text;
    return true;
}

// Built once on first use and not changed afterwards, so the Form pointers and references handed
// out by matchForm and formOf stay valid. The string views point at literals, which live as long
// as the program.
const std::vector<Form>& forms() {
    using K = ActionKind;
    // Row order shows up in the help and in the "unknown action" list. The quit row has to stay
    // last, because formOf falls back to the last row.
    static const std::vector<Form> table = {
        {{"click"}, K::click, {"PATH"}, pathOnly},
        {{"tap"}, K::tap, {"X", "Y"}, tapArgs},
        {{"press"}, K::press, {"PATH"}, pathOnly},
        {{"release"}, K::release, {"PATH"}, pathOnly},
        {{"slider"}, K::slider, {"PATH", "VALUE"}, pathAndUnit},
        {{"axis"}, K::axis, {"NAME", "VALUE"}, axisArgs},
        {{"key", "back"}, K::keyBack, {}, noArgs},
        {{"call"}, K::call, {"PATH", "TYPE", "OPERATION", "[ARG]"}, callArgs},
        {{"move"}, K::move, {"PATH", "X", "Y", "Z"}, moveArgs},
        {{"expect", "active"}, K::expectActive, {"PATH"}, pathOnly},
        {{"expect", "inactive"}, K::expectInactive, {"PATH"}, pathOnly},
        {{"expect", "text"}, K::expectText, {"PATH", "\"TEXT\""}, pathAndText},
        {{"expect", "fill"}, K::expectFill, {"PATH", "VALUE"}, pathAndUnit},
        {{"expect", "save", "int"}, K::expectSaveInt, {"KEY", "VALUE"}, saveIntArgs},
        {{"expect", "save", "float"}, K::expectSaveFloat, {"KEY", "VALUE"}, saveFloatArgs},
        {{"expect", "save", "string"}, K::expectSaveString, {"KEY", "\"VALUE\""}, saveStringArgs},
        {{"expect", "scene"}, K::expectScene, {"NAME"}, sceneArgs},
        {{"expect", "timescale"}, K::expectTimescale, {"VALUE"}, timescaleArgs},
        {{"expect", "log"}, K::expectLog, {"\"TEXT\""}, logArgs},
        {{"screenshot"}, K::screenshot, {"FILE"}, fileArgs},
        {{"quit"}, K::quit, {}, noArgs},
    };
    return table;
}

// The fallback keeps the return valid for a kind without a row; such an action would be described
// with the words of the last row.
const Form& formOf(ActionKind kind) {
    for (const Form& f : forms())
        if (f.kind == kind) return f;
    return forms().back();
}

// Joins with commas and a final "or": int, float, string becomes "int, float or string". One word
// is returned as it is, and no words give an empty text.
std::string oneOf(const std::vector<std::string_view>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

// Finds the form whose words start `tokens` (from `from`); forms never prefix one another.
const Form* matchForm(const std::vector<Token>& tokens, std::size_t from, std::size_t& argsAt, std::string& error) {
    // Starts with all forms and drops, word by word, those that differ. For "at 1 expect save int
    // KEY 3", `from` is 2: "expect" leaves the expect forms, "save" leaves three, "int" leaves
    // one, and at depth 3 that one is complete, with argsAt = 5.
    std::vector<const Form*> candidates;
    for (const Form& f : forms()) candidates.push_back(&f);
    std::string said;
    for (std::size_t depth = 0;; ++depth) {
        // Tested before looking at the next token, so a finished form leaves what follows to the
        // argument count. It also ensures that the remaining candidates all have a word at this
        // depth. Were one form the start of another, the shorter would always win.
        for (const Form* f : candidates)
            if (f->words.size() == depth) {
                argsAt = from + depth;
                return f;
            }
        std::vector<std::string_view> next;
        // Collects the words possible here for the error message, without repeats: "expect" begins
        // many forms but is listed once.
        for (const Form* f : candidates)
            if (std::find(next.begin(), next.end(), f->words[depth]) == next.end()) next.push_back(f->words[depth]);
        const std::size_t at = from + depth;
        const Token* token = at < tokens.size() ? &tokens[at] : nullptr;
        std::vector<const Form*> narrowed;
        // A quoted token matches nothing, so "click" in quotes is reported as an unknown action.
        // Running out of tokens also leaves the list empty and ends in an error below.
        if (token && !token->quoted)
            for (const Form* f : candidates)
                if (f->words[depth] == token->text) narrowed.push_back(f);
        if (narrowed.empty()) {
            const std::string found = token ? shown(*token) : "nothing";
            if (depth > 0) error = "'" + said + "' is followed by " + oneOf(next) + ", found " + found;
            else if (token) error = "unknown action " + found + " (actions: " + oneOf(next) + ")";
            else error = "the line has a time but no action";
            return nullptr;
        }
        // Indexing is in range here: narrowed can hold a form only if a token was present.
        said += (said.empty() ? "" : " ") + tokens[at].text;
        candidates = std::move(narrowed);
    }
}

// --- Lines -------------------------------------------------------------------------------------

struct LineReader {
    // A reference, so the name must outlive the reader; parseScript keeps both for the length of
    // one call.
    const std::string& file;
    double longestRun;
    // The latest time that passed the order check, even when the rest of its line was wrong.
    double previousTime = 0.0;
    // Line number of the quit, 0 while none has been read; lines count from 1, so 0 is free to
    // mean that.
    int quitLine = 0;

    std::string where(int line) const { return file + ":" + std::to_string(line) + ": "; }

    // Reads `at T`; returns false with `error` set.
    bool readTime(const std::vector<Token>& tokens, double& at, std::string& error) {
        // Needs at least one token; read() returns early for blank and comment lines.
        if (tokens[0].quoted || tokens[0].text != "at") {
            error = "a line starts with 'at T', found " + shown(tokens[0]);
            return false;
        }
        if (tokens.size() < 2) {
            error = "'at' needs a time in seconds";
            return false;
        }
        std::optional<double> t = tokens[1].quoted ? std::nullopt : parseNumber(tokens[1].text);
        if (!t) {
            error = "the time must be a number of seconds, found " + shown(tokens[1]);
            return false;
        }
        if (*t < 0.0) {
            error = "time " + tokens[1].text + " is negative";
            return false;
        }
        // The slack lets a time that is smaller by mere rounding pass. After 2.0, a line at 1.5
        // fails, and the next line is still measured against 2.0.
        if (*t + timeTolerance < previousTime) {
            error = "time " + tokens[1].text + " is before the previous line's " + formatNumber(previousTime) +
                    " (times never decrease)";
            return false;
        }
        // Stored before the end-of-run check, so a line past the end still sets the mark for the
        // lines after it.
        previousTime = *t;
        if (*t > longestRun + timeTolerance) {
            error = "time " + tokens[1].text + " is past the end of the run at " + formatNumber(longestRun) +
                    " s (see --seconds)";
            return false;
        }
        at = *t;
        return true;
    }

    // Parses one line. Returns false when it is wrong; a blank or comment line gives no action.
    bool read(std::string_view text, int line, std::vector<ScriptAction>& out, std::string& error) {
        std::vector<Token> tokens;
        if (!tokenize(text, tokens, error)) return false;
        if (tokens.empty()) return true;
        // Comes after the test for an empty line, so blank lines and comments may still follow a
        // quit.
        if (quitLine) {
            error = "nothing runs after the 'quit' on line " + std::to_string(quitLine);
            return false;
        }
        ScriptAction action;
        action.line = line;
        if (!readTime(tokens, action.at, error)) return false;
        std::size_t argsAt = 0;
        // Tokens 0 and 1 are "at" and the time, so the action's words start at index 2. With
        // nothing there, matchForm reports a time without an action.
        const Form* form = matchForm(tokens, 2, argsAt, error);
        if (!form) return false;
        const std::size_t given = tokens.size() - argsAt;
        // Must come before form->read, which relies on the count. "at 1 slider HUD/Volume" gives 3
        // - 2 - 1 = 0 missing words but one argument where two are needed, and the message shows
        // the usage.
        if (given < form->leastArgs() || given > form->mostArgs()) {
            const std::size_t least = form->leastArgs(), most = form->mostArgs();
            error = "'" + form->usage() + "' takes " + std::to_string(least) +
                    (most != least ? " or " + std::to_string(most) : "") + (most == 1 ? " argument" : " arguments") +
                    ", found " + std::to_string(given);
            return false;
        }
        action.kind = form->kind;
        const Args args(tokens.begin() + static_cast<std::ptrdiff_t>(argsAt), tokens.end());
        if (!form->read(args, action, error)) return false;
        // Set only once the line has proved right, so a quit with a stray argument does not make
        // the following lines fail as well.
        if (action.kind == ActionKind::quit) quitLine = line;
        out.push_back(std::move(action));
        return true;
    }
};

// The reverse of readQuoted: it escapes the same two characters that one accepts after a
// backslash, so a"b is written "a\"b" and reads back unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Bare when it reads back as one word: nothing the tokenizer parts words at, no quote, backslash
// or comment sign.
std::string word(const std::string& text) {
    // An empty text needs quotes too, since without them it would vanish from the line and shift
    // the arguments after it.
    const bool bare = !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return isSpace(c) || c == '"' || c == '\\' || c == '#';
    });
    return bare ? text : quoted(text);
}

// Mirrors readArgument, so the type survives: strings are always quoted, which keeps the string
// true apart from the boolean. A value of kind none gives an empty text.
std::string argumentText(const Value& v) {
    switch (kindOf(v)) {
    case ValueKind::none: return {};
    case ValueKind::boolean: return std::get<bool>(v) ? "true" : "false";
    case ValueKind::integer: return std::to_string(std::get<int>(v));
    case ValueKind::number: {
        // Keep a float looking like one, so the line reads back the same.
        std::string n = formatNumber(static_cast<double>(std::get<float>(v)));
        if (n.find_first_of(".e") == std::string::npos) n += ".0";
        return n;
    }
    case ValueKind::text: return quoted(std::get<std::string>(v));
    }
    return {};
}

} // namespace

// The default answers false, so a new expect kind must be added to this list or it will count as
// an ordinary action.
bool ScriptAction::isExpectation() const {
    switch (kind) {
    case ActionKind::expectActive:
    case ActionKind::expectInactive:
    case ActionKind::expectText:
    case ActionKind::expectFill:
    case ActionKind::expectSaveInt:
    case ActionKind::expectSaveFloat:
    case ActionKind::expectSaveString:
    case ActionKind::expectScene:
    case ActionKind::expectTimescale:
    case ActionKind::expectLog: return true;
    default: return false;
    }
}

bool parseScript(std::string_view text, const std::string& file, double longestRun, InputScript& out,
                 std::vector<std::string>& errors) {
    // Whatever `out` held is replaced first. Lines that parse are added even if others fail, so
    // after a false return it may hold part of the script.
    out = InputScript{file, {}};
    // The caller's list may already contain messages; comparing with this count makes the result
    // depend on this script alone.
    const std::size_t errorsBefore = errors.size();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // a byte-order mark some editors add
    LineReader reader{file, longestRun};
    int line = 0;
    // The line == 0 part sends even an empty text through the reader once, as a blank line, so an
    // empty script succeeds with no actions. A newline at the very end does not start another
    // line.
    while (!text.empty() || line == 0) {
        ++line;
        const std::size_t end = text.find('\n');
        const std::string_view current = text.substr(0, end);
        // With no newline left, substr(0, npos) above has taken the whole rest, and the empty view
        // set here ends the loop. A '\r' before the newline stays in the line, where the tokenizer
        // treats it as a space.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string error;
        // Reading goes on after a wrong line, so one pass reports problems across the script, at
        // most one per line because read() stops at its first.
        if (!reader.read(current, line, out.actions, error)) errors.push_back(reader.where(line) + error);
    }
    return errors.size() == errorsBefore;
}

bool loadScript(const std::filesystem::path& path, double longestRun, InputScript& out,
                std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    // On some systems a directory opens like a file, so a good stream alone does not prove there
    // is text to read. On this failure `out` is left untouched.
    if (!in || std::filesystem::is_directory(path)) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), path.string(), longestRun, out, errors);
}

std::string actionForms() {
    std::string out;
    for (const Form& f : forms()) out += "  at T " + f.usage() + "\n";
    return out;
}

// Keeps to the order of the form's parameters, so the result has the shape the parser reads. A new
// kind needs a case below, or its arguments will be missing from the line.
std::string describe(const ScriptAction& a) {
    std::string line = "at " + formatNumber(a.at);
    for (std::string_view w : formOf(a.kind).words) line += " " + std::string(w);
    auto add = [&](const std::string& part) { line += " " + part; };
    using K = ActionKind;
    switch (a.kind) {
    case K::click:
    case K::press:
    case K::release:
    case K::expectActive:
    case K::expectInactive: add(word(a.target)); break;
    case K::slider:
    case K::axis:
    case K::expectFill:
        add(word(a.target));
        add(formatNumber(a.number));
        break;
    case K::call:
        add(word(a.target));
        add(word(a.typeName));
        add(word(a.operation));
        // An omitted argument must add nothing, since add() puts a space in front even of an empty
        // text.
        if (kindOf(a.argument) != ValueKind::none) add(argumentText(a.argument));
        break;
    case K::move:
        add(word(a.target));
        for (float v : {a.position.x, a.position.y, a.position.z}) add(formatNumber(static_cast<double>(v)));
        break;
    case K::expectText:
    case K::expectSaveString:
        add(word(a.target));
        add(quoted(a.text));
        break;
    case K::expectSaveInt:
        add(word(a.target));
        add(std::to_string(a.integer));
        break;
    case K::expectSaveFloat:
        add(word(a.target));
        add(formatNumber(a.number));
        break;
    case K::tap:
        add(formatNumber(static_cast<double>(a.position.x)));
        add(formatNumber(static_cast<double>(a.position.y)));
        break;
    case K::expectScene: add(word(a.target)); break;
    case K::expectTimescale: add(formatNumber(a.number)); break;
    case K::expectLog: add(quoted(a.text)); break;
    case K::screenshot: add(word(a.text)); break;
    case K::keyBack:
    case K::quit: break;
    }
    return line;
}

} // namespace sw::app
