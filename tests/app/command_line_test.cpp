/*
 * Checks how a list of arguments becomes a set of options, and what is reported when it cannot.
 * Lines meant to succeed go through one helper that shows the parser's own message on failure.
 * Lines meant to fail sit in a table with their full error text, so a change of wording shows up
 * here. The help text is searched for option names and defaults, not compared whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace sw::app {
namespace {

// Returns the options even after a failed parse, which is only recorded: gtest's fatal ASSERT
// forms need a function returning void.
CommandLine parsed(const std::vector<std::string>& args) {
    CommandLine options;
    std::string error;
    EXPECT_TRUE(parseCommandLine(args, options, error)) << error;
    return options;
}

TEST(CommandLineTest, DefaultsWhenNothingIsGiven) {
    const CommandLine o = parsed({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.help);
    // Each of these is optional and tests false while unset, which keeps "not given" apart from a
    // given value such as level 0.
    EXPECT_FALSE(o.script || o.scene || o.level || o.savePath);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_DOUBLE_EQ(o.frameSeconds, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(o.seconds, 600.0);
    EXPECT_EQ(o.dataDir, defaultDataDir());
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
}

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    // Mixes values in the next argument with values joined by '='. The seed is the largest 32-bit
    // unsigned number; the table of refused lines holds the number one above it.
    const CommandLine o = parsed({"--headless", "--script", "run.script", "--scene=GamePlay", "--level", "3",
                                  "--save", "/tmp/s.db", "--seed=4294967295", "--dt", "0.02", "--seconds", "12.5",
                                  "--data", "some/dir", "--size=960x720", "--shot-size", "640x360"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script->string(), "run.script");
    EXPECT_EQ(*o.scene, "GamePlay");
    EXPECT_EQ(*o.level, 3);
    EXPECT_EQ(o.savePath->string(), "/tmp/s.db");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(o.frameSeconds, 0.02);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.dataDir.string(), "some/dir");
    EXPECT_EQ(o.screenWidth, 960);
    EXPECT_EQ(o.screenHeight, 720);
    EXPECT_EQ(o.shotWidth, 640);
    EXPECT_EQ(o.shotHeight, 360);
}

TEST(CommandLineTest, CookTakesTheSceneFileAndTheCookedFile) {
    // The option takes the two arguments after it, and reading of options resumes at --data.
    const CommandLine o = parsed({"--cook", "scenes/a.scene.json", "cooked/a.scene.json.cooked", "--data", "scenes"});
    EXPECT_EQ(o.cookScene->string(), "scenes/a.scene.json");
    EXPECT_EQ(o.cookedFile.string(), "cooked/a.scene.json.cooked");
    EXPECT_EQ(o.dataDir.string(), "scenes");
}

TEST(CommandLineTest, HelpWinsOverAnythingElse) {
    // The unknown option comes first and would be refused on its own, so the parser must not give
    // up before it has seen --help.
    EXPECT_TRUE(parsed({"--bogus", "--help"}).help);
}

// One refused command line and the whole message it must produce.
struct BadCase {
    std::vector<std::string> args;
    const char* error;
};

TEST(CommandLineTest, RefusesBadLinesNamingTheOption) {
    // A missing value and an empty one get different messages. An argument starting with two
    // dashes does not serve as a value, so --script followed by --headless lacks its file, while
    // -0.1 and -1 are taken as values and then refused for their range.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"demo.script"}, "unexpected argument 'demo.script'"},
        {{"--script"}, "--script needs FILE"},
        {{"--script", "--headless"}, "--script needs FILE"},
        {{"--script="}, "--script needs a script file, found an empty value"},
        {{"--scene", ""}, "--scene needs a scene name, found an empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--dt", "0"}, "--dt needs a positive number of seconds, found '0'"},
        {{"--dt", "-0.1"}, "--dt needs a positive number of seconds, found '-0.1'"},
        {{"--dt", "fast"}, "--dt needs a positive number of seconds, found 'fast'"},
        {{"--dt", "nan"}, "--dt needs a positive number of seconds, found 'nan'"},
        {{"--dt", "2"}, "--dt must be at most 1 s, found 2"},
        {{"--seconds", "0"}, "--seconds needs a positive number of seconds, found '0'"},
        {{"--seconds", "1e999"}, "--seconds needs a positive number of seconds, found '1e999'"},
        {{"--shot-size", "640"}, "--shot-size needs WIDTHxHEIGHT in pixels, each from 1 to 16384, found '640'"},
        {{"--shot-size", "0x360"}, "--shot-size needs WIDTHxHEIGHT in pixels, each from 1 to 16384, found '0x360'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, found '-1'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, found '4294967296'"},
        {{"--seed", "1.5"}, "--seed needs a whole number from 0 to 4294967295, found '1.5'"},
        {{"--level", "-1"}, "--level needs a level number (0 or more), found '-1'"},
        {{"--level", "two"}, "--level needs a level number (0 or more), found 'two'"},
        {{"--level"}, "--level needs N"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192, found '1280'"},
        {{"--size", "10x720"}, "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192, found '10x720'"},
        {{"--cook"}, "--cook needs SCENE OUT"},
        {{"--cook", "a.scene.json"}, "--cook needs a scene file and a cooked file"},
        {{"--cook", "a.scene.json", "--headless"}, "--cook needs a scene file and a cooked file"},
    };
    for (const BadCase& c : cases) {
        // Both are made anew for each case, so a message left by one line cannot satisfy the check
        // of the next.
        CommandLine options;
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLineTest, HelpListsEveryOptionWithItsDefault) {
    const std::string help = helpText();
    for (const char* option : {"--headless", "--script FILE", "--scene NAME", "--level N", "--save PATH", "--seed N",
                               "--dt S", "--seconds S", "--data DIR", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The first test fixes the same two defaults as numbers, so changing one means altering both
    // tests.
    EXPECT_NE(help.find("(default: 600)"), std::string::npos);
    EXPECT_NE(help.find("(default: 1/60)"), std::string::npos);
    EXPECT_NE(help.find(defaultDataDir().string()), std::string::npos);
    EXPECT_NE(help.find("  at T tap X Y\n"), std::string::npos) << "the script actions";
}

} // namespace
} // namespace sw::app
