/*
 * Checks the reader of input scripts, from single words up to rules that span lines. Two helpers
 * parse a text under a fixed file name, one expecting success and handing back the actions, the
 * other expecting failure and handing back the messages. Tables cover the accepted forms, each
 * written back as text, and the refused ones with their exact message. The remaining tests cover
 * comments and line numbers, the order of times, the end of the run, lines after a quit and a file
 * that cannot be opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_script.h"

namespace sw::app {
namespace {

// Parses a text that must be refused and returns its messages. The fixed name s.script is what
// they start with, and `longestRun` is the latest time in seconds at which a line may be due.
std::vector<std::string> errorsOf(const std::string& text, double longestRun = 600.0) {
    InputScript script;
    std::vector<std::string> errors;
    EXPECT_FALSE(parseScript(text, "s.script", longestRun, script, errors)) << text;
    return errors;
}

// Parses a text that must be accepted. On failure it shows the first message, with a guard for a
// parse that fails without giving one, where errors[0] would read past the end.
InputScript parsed(const std::string& text, double longestRun = 600.0) {
    InputScript script;
    std::vector<std::string> errors;
    EXPECT_TRUE(parseScript(text, "s.script", longestRun, script, errors)) << (errors.empty() ? "" : errors[0]);
    return script;
}

// A script line and the plain form it must be written back in, which differs where the input has
// spare zeros or quotes are added.
struct FormCase {
    const char* line;
    const char* written; // describe() of the parsed line
};

// Every action and expectation, read and written back in its plain form.
TEST(InputScriptTest, ReadsEveryForm) {
    // Times and coordinates lose spare zeros, so 1.50 comes back as 1.5. The argument of a call
    // keeps its spelling, because 2, 2.0 and "2" stand for an integer, a float and a string. Paths
    // and names are quoted only when they need it, while an expected text is quoted even if it was
    // given bare, as Open shows.
    const FormCase cases[] = {
        {"at 0 click HUD/OpenButton", "at 0 click HUD/OpenButton"},
        {"at 1.50 click \"HUD/Open Button\"", "at 1.5 click \"HUD/Open Button\""},
        {"at 1 press HUD/Fire", "at 1 press HUD/Fire"},
        {"at 1 release HUD/Fire", "at 1 release HUD/Fire"},
        {"at 1 slider HUD/Volume 0.25", "at 1 slider HUD/Volume 0.25"},
        {"at 1 tap 640 360.50", "at 1 tap 640 360.5"},
        {"at 1 axis Horizontal_Touch -1", "at 1 axis Horizontal_Touch -1"},
        {"at 1 key back", "at 1 key back"},
        {"at 1 call Door DemoDoor openClicked", "at 1 call Door DemoDoor openClicked"},
        {"at 1 call Door DemoDoor open 2", "at 1 call Door DemoDoor open 2"},
        {"at 1 call Door DemoDoor open 2.0", "at 1 call Door DemoDoor open 2.0"},
        {"at 1 call Door DemoDoor open -0.5", "at 1 call Door DemoDoor open -0.5"},
        {"at 1 call Door DemoDoor open false", "at 1 call Door DemoDoor open false"},
        {"at 1 call Door DemoDoor open \"2\"", "at 1 call Door DemoDoor open \"2\""},
        {"at 1 call Door DemoDoor open \"two words\"", "at 1 call Door DemoDoor open \"two words\""},
        {"at 1 move Player 6 0 -2.5", "at 1 move Player 6 0 -2.5"},
        {"at 1 expect active Door/Panel", "at 1 expect active Door/Panel"},
        {"at 1 expect inactive Door/Panel", "at 1 expect inactive Door/Panel"},
        {"at 1 expect text HUD/Status \"Goal!\"", "at 1 expect text HUD/Status \"Goal!\""},
        {"at 1 expect text HUD/Status Open", "at 1 expect text HUD/Status \"Open\""},
        {"at 1 expect text HUD/Status \"\"", "at 1 expect text HUD/Status \"\""},
        {"at 1 expect fill HUD/Fill 1", "at 1 expect fill HUD/Fill 1"},
        {"at 1 expect save int goalsReached -2", "at 1 expect save int goalsReached -2"},
        {"at 1 expect save float demoVolume 0.25", "at 1 expect save float demoVolume 0.25"},
        {"at 1 expect save string \"player name\" \"Ada L\"", "at 1 expect save string \"player name\" \"Ada L\""},
        {"at 1 expect scene GamePlay", "at 1 expect scene GamePlay"},
        {"at 1 expect timescale 0", "at 1 expect timescale 0"},
        {"at 1 expect log \"door open\"", "at 1 expect log \"door open\""},
        {"at 1 quit", "at 1 quit"},
        // Any character that parts words, not only a space or a tab, keeps the name quoted.
        {"at 1 slider \"Canvas/M\f1\" 0.25", "at 1 slider \"Canvas/M\f1\" 0.25"},
        {"at 1 click \"HUD/A\rB\"", "at 1 click \"HUD/A\rB\""},
        {"at 1 call \"Do\vor\" DemoDoor open", "at 1 call \"Do\vor\" DemoDoor open"},
    };
    for (const FormCase& c : cases) {
        const InputScript script = parsed(c.line);
        // Stops the test here if the count is wrong, since the next check reads the first action.
        ASSERT_EQ(script.actions.size(), 1u) << c.line;
        EXPECT_EQ(describe(script.actions[0]), c.written);
        // What is written reads back the same.
        EXPECT_EQ(describe(parsed(c.written).actions.at(0)), c.written);
    }
}

TEST(InputScriptTest, CountsOnlyExpectationsAsExpectations) {
    // Sorting is by the leading word expect, so a check of the log counts just like one of the
    // scene, while click and quit do not.
    const InputScript s = parsed("at 0 expect scene Demo\nat 0 click A\nat 0 expect log x\nat 0 quit\n");
    std::vector<bool> expectations;
    for (const ScriptAction& a : s.actions) expectations.push_back(a.isExpectation());
    EXPECT_EQ(expectations, (std::vector<bool>{true, false, true, false}));
}

TEST(InputScriptTest, QuotesCommentsAndLineNumbers) {
    // The text opens with a UTF-8 byte order mark, mixes both kinds of line ending, uses a tab
    // between words and has no line break after its last line. None of this may upset the reading.
    const InputScript s = parsed("\xEF\xBB\xBF# a recorded session\r\n"
                                 "\r\n"
                                 "  at 0\tclick   A   # tap it\r\n"
                                 "at 0 expect text A \"say \\\"hi\\\" \\\\ #not a comment\" # a comment\n"
                                 "at 0 expect text A \"#\"#right after the quote\n"
                                 "at 0 expect log x#y");
    ASSERT_EQ(s.actions.size(), 4u);
    EXPECT_EQ(s.actions[0].line, 3);
    EXPECT_EQ(s.actions[0].target, "A");
    EXPECT_EQ(s.actions[1].line, 4);
    // Inside quotes the two escapes are resolved and '#' is ordinary text.
    EXPECT_EQ(s.actions[1].text, "say \"hi\" \\ #not a comment");
    // A '#' may touch the closing quote and starts a comment there, although another character in
    // that place is refused, as the table of bad lines shows.
    EXPECT_EQ(s.actions[2].text, "#");
    // A '#' also ends a bare word, so x#y leaves x.
    EXPECT_EQ(s.actions[3].text, "x");
    EXPECT_EQ(s.actions[3].line, 6);
}

TEST(InputScriptTest, ReportsEachBadLineWithFileLineAndReason) {
    // The message is given without the file name and line number, which the loop below adds.
    struct Case {
        const char* line;
        const char* error;
    };
    // A quoted word does not pass for a keyword or a number, so "at", "click" and "0.5" are
    // refused where their bare forms would do. Messages show a quoted word in double quotes and a
    // bare one in single quotes, which tells the two apart. Argument counts leave out the action's
    // own words: 'key back now' has one argument, 'call A T op 1 2' has five. Numbers are also
    // held to their type: 1e39 is finite as a double but too large for a float, and 3000000000
    // exceeds the 32-bit limit of 2147483647.
    const Case cases[] = {
        // The time.
        {"click A", "a line starts with 'at T', found 'click'"},
        {"\"at\" 1 quit", "a line starts with 'at T', found \"at\""},
        {"at", "'at' needs a time in seconds"},
        {"at soon click A", "the time must be a number of seconds, found 'soon'"},
        {"at \"1\" click A", "the time must be a number of seconds, found \"1\""},
        {"at -1 click A", "time -1 is negative"},
        {"at 1", "the line has a time but no action"},
        // The action's words.
        {"at 1 frob A", "unknown action 'frob' (actions: click, tap, press, release, slider, axis, key, call, move, expect, screenshot or quit)"},
        {"at 1 \"click\" A", "unknown action \"click\" (actions: click, tap, press, release, slider, axis, key, call, move, expect, screenshot or quit)"},
        {"at 1 Click A", "unknown action 'Click' (actions: click, tap, press, release, slider, axis, key, call, move, expect, screenshot or quit)"},
        {"at 1 expect colour A", "'expect' is followed by active, inactive, text, fill, save, scene, timescale or log, found 'colour'"},
        {"at 1 expect", "'expect' is followed by active, inactive, text, fill, save, scene, timescale or log, found nothing"},
        {"at 1 expect save bool k 1", "'expect save' is followed by int, float or string, found 'bool'"},
        {"at 1 key enter", "'key' is followed by back, found 'enter'"},
        // How many arguments.
        {"at 1 click", "'click PATH' takes 1 argument, found 0"},
        {"at 1 click A B", "'click PATH' takes 1 argument, found 2"},
        {"at 1 key back now", "'key back' takes 0 arguments, found 1"},
        {"at 1 quit now", "'quit' takes 0 arguments, found 1"},
        {"at 1 call A T", "'call PATH TYPE OPERATION [ARG]' takes 3 or 4 arguments, found 2"},
        {"at 1 call A T op 1 2", "'call PATH TYPE OPERATION [ARG]' takes 3 or 4 arguments, found 5"},
        {"at 1 move A 1 2", "'move PATH X Y Z' takes 4 arguments, found 3"},
        {"at 1 expect text A", "'expect text PATH \"TEXT\"' takes 2 arguments, found 1"},
        {"at 1 expect save int k", "'expect save int KEY VALUE' takes 2 arguments, found 1"},
        // Argument types and ranges.
        {"at 1 click HUD/", "PATH names objects from a root down, joined by '/'; found 'HUD/'"},
        {"at 1 click /HUD", "PATH names objects from a root down, joined by '/'; found '/HUD'"},
        {"at 1 click HUD//Button", "PATH names objects from a root down, joined by '/'; found 'HUD//Button'"},
        {"at 1 click \"\"", "PATH names objects from a root down, joined by '/'; found \"\""},
        {"at 1 slider A loud", "VALUE must be a number, found 'loud'"},
        {"at 1 slider A \"0.5\"", "VALUE must be a number, found \"0.5\""},
        {"at 1 slider A 1.5", "VALUE must be between 0 and 1, found 1.5"},
        {"at 1 tap 1300 10", "X must be between 0 and 1280, found 1300"},
        {"at 1 tap 10 -1", "Y must be between 0 and 720, found -1"},
        {"at 1 tap 10", "'tap X Y' takes 2 arguments, found 1"},
        {"at 1 axis H -2", "VALUE must be between -1 and 1, found -2"},
        {"at 1 axis \"\" 1", "NAME is empty"},
        {"at 1 move A 1 2 z", "Z must be a number, found 'z'"},
        {"at 1 move A 1 inf 3", "Y must be a number, found 'inf'"},
        {"at 1 move A 1 1e39 3", "Y 1e39 is out of range for a float"},
        {"at 1 move A 1 2 -1e39", "Z -1e39 is out of range for a float"},
        {"at 1 expect fill A 2", "VALUE must be between 0 and 1, found 2"},
        {"at 1 expect save int k 1.5", "VALUE must be a whole number (32 bits), found '1.5'"},
        {"at 1 expect save int k 3000000000", "VALUE must be a whole number (32 bits), found '3000000000'"},
        {"at 1 expect save float k much", "VALUE must be a number, found 'much'"},
        {"at 1 expect save string \"\" x", "KEY is empty"},
        {"at 1 expect timescale -1", "VALUE must be at least 0, found -1"},
        {"at 1 expect scene \"\"", "NAME is empty"},
        {"at 1 call A T op abc", "ARG is an integer, a float, true/false or a quoted string; found 'abc'"},
        {"at 1 call A T op True", "ARG is an integer, a float, true/false or a quoted string; found 'True'"},
        {"at 1 call A T op 99999999999", "ARG 99999999999 does not fit in 32 bits"},
        {"at 1 call A T op 1e39", "ARG 1e39 is out of range for a float"},
        {"at 1 call A \"\" op", "TYPE is empty"},
        // Quoting.
        {"at 1 expect text A \"open", "a quoted text is not closed"},
        {"at 1 expect text A \"a\"b", "a quoted text must be followed by a space"},
        {"at 1 expect text A a\"b\"", "a quote inside a word: quote the whole path, name or text"},
        {"at 1 expect text A \"\\n\"", "inside quotes a backslash goes only before \" or \\"},
        {"at 1 expect text A \"ends in \\", "inside quotes a backslash goes only before \" or \\"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = errorsOf(std::string("# header\n") + c.line + "\n");
        // One mistake must give exactly one message, with no follow-up errors from the same line;
        // the check stops the test before errors[0] is read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], std::string("s.script:2: ") + c.error);
    }
}

TEST(InputScriptTest, TimesNeverDecreaseAndEqualTimesKeepFileOrder) {
    // Equal times are allowed and a step of a ten-billionth of a second still counts as later. B
    // staying second shows that lines with the same time are not reordered.
    const InputScript s = parsed("at 1 click A\nat 1 click B\nat 1.0000000001 click C\nat 2 click D\n");
    ASSERT_EQ(s.actions.size(), 4u);
    EXPECT_EQ(s.actions[1].target, "B");
    EXPECT_EQ(errorsOf("at 2 click A\nat 1 click B\nat 3 click C\nat 2.5 click D\n"),
              (std::vector<std::string>{"s.script:2: time 1 is before the previous line's 2 (times never decrease)",
                                        "s.script:4: time 2.5 is before the previous line's 3 (times never decrease)"}));
}

TEST(InputScriptTest, ReportsEveryBadLineNotJustTheFirst) {
    EXPECT_EQ(errorsOf("at 0 frob\nat 0 click A\nat x click A\n").size(), 2u);
}

TEST(InputScriptTest, NoLineMayBeDuePastTheEndOfTheRun) {
    // A line due exactly at the end of the run is still accepted; only a later one, such as 5.5 s
    // in a run of 5 s, is refused.
    EXPECT_EQ(parsed("at 5 quit\n", 5.0).actions.size(), 1u);
    EXPECT_EQ(errorsOf("at 1 click A\nat 5.5 quit\n", 5.0),
              (std::vector<std::string>{"s.script:2: time 5.5 is past the end of the run at 5 s (see --seconds)"}));
}

TEST(InputScriptTest, NothingMayFollowQuit) {
    // Comments and empty lines may follow, as they hold no action.
    EXPECT_EQ(parsed("at 1 quit\n# done\n\n").actions.size(), 1u);
    EXPECT_EQ(errorsOf("at 1 quit\nat 1 click A\n# fine\nat 2 quit\n"),
              (std::vector<std::string>{"s.script:2: nothing runs after the 'quit' on line 1",
                                        "s.script:4: nothing runs after the 'quit' on line 1"}));
}

TEST(InputScriptTest, AScriptThatCannotBeReadIsNamed) {
    InputScript script;
    std::vector<std::string> errors;
    EXPECT_FALSE(loadScript("/nonexistent/run.script", 600.0, script, errors));
    // The message has no line number because no line was read, and it gives the path as it was
    // passed in.
    EXPECT_EQ(errors, (std::vector<std::string>{"/nonexistent/run.script: cannot be read"}));
}

} // namespace
} // namespace sw::app
