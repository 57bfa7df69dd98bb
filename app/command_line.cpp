/*
 * Turns the program's arguments into a CommandLine and prints the help, both from one table of
 * options. parseCommandLine walks the arguments from left to right, looks each name up in the
 * table and lets that row's read function check the value and store it in the result. Rules that
 * join two options are checked after the walk, so the order of the options does not matter to
 * them. A new option with a value needs a row and a CommandLine field; a flag also needs a line in
 * parseCommandLine, because its row has no reader.
 */
#include "app/command_line.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "app/input_script.h"
#include "app/number_text.h"
#include "engine/runtime.h"
#include "engine/save_store.h"

namespace sw::app {
namespace {

// Longest frame a run accepts: beyond it one frame would run thousands of physics steps.
constexpr double longestFrame = 1.0;
// Most frames one run may take: a frame so short that --seconds needs more would keep the run
// going for days (or, below what a 32-bit float can hold, for ever).
constexpr double mostFrames = 2147483647.0;

using ReadValue = std::function<bool(const std::string& value, CommandLine& out, std::string& why)>;

// One row of the table. The parser tests valueName to tell a flag from an option with a value, and
// calls read only for the latter, so the empty function of a flag is never invoked.
struct Option {
    const char* name;
    const char* valueName; // nullptr for a flag
    const char* meaning;
    // Text for the help only. The values a run starts with are set in CommandLine and
    // parseCommandLine, so a changed default must be changed in both places. Empty leaves the
    // default out of the help.
    std::string byDefault;
    ReadValue read;        // empty for a flag
};

// Shared by --dt and --seconds. The upper bound itself is accepted: --dt 1 passes and --dt 1.5 is
// refused. On failure out keeps its old value and why holds the end of a sentence that the parser
// starts with the option's name.
bool readPositiveSeconds(const std::string& value, double& out, double most, std::string& why) {
    std::optional<double> seconds = parseNumber(value);
    if (!seconds || *seconds <= 0.0) {
        why = "needs a positive number of seconds, found '" + value + "'";
        return false;
    }
    if (*seconds > most) {
        why = "must be at most " + formatNumber(most) + " s, found " + value;
        return false;
    }
    out = *seconds;
    return true;
}

// Catches values such as the one in "--script=", which reach the reader as an empty string. The
// text in what completes the words "needs ...".
bool readNonEmpty(const std::string& value, const char* what, std::string& why) {
    if (!value.empty()) return true;
    why = std::string("needs ") + what + ", found an empty value";
    return false;
}

// "640x360": both sides whole numbers of pixels within [lowest, highest].
bool readWidthByHeight(const std::string& value, int64_t lowest, int64_t highest, int& width, int& height,
                       std::string& why) {
    // The split is at the first lower-case x. Without one, both halves stay unset: x + 1 would
    // wrap round to 0 and the whole text would be read as the height.
    const std::size_t x = value.find('x');
    const std::optional<int64_t> w = x == std::string::npos ? std::nullopt : parseInteger(value.substr(0, x));
    const std::optional<int64_t> h = x == std::string::npos ? std::nullopt : parseInteger(value.substr(x + 1));
    // The missing halves are tested first, so no empty optional is read by the range tests.
    if (!w || !h || *w < lowest || *h < lowest || *w > highest || *h > highest) {
        why = "needs WIDTHxHEIGHT in pixels, each from " + std::to_string(lowest) + " to " + std::to_string(highest) +
              ", found '" + value + "'";
        return false;
    }
    // The narrowing to int keeps the value as long as callers pass bounds that fit an int, as 8192
    // and 16384 do.
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// The table is built at the first call and lives until the program ends, so findOption may hand
// out pointers into it. Its order is the order of the help.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--headless", nullptr, "run with no window", "a window when a display is available", {}},
        {"--script", "FILE", "play the input script FILE, then quit (in the window when there is one)",
         "none (run until --seconds, or in the window until it closes)",
         [](const std::string& v, CommandLine& out, std::string& why) {
             if (!readNonEmpty(v, "a script file", why)) return false;
             out.script = v;
             return true;
         }},
        {"--scene", "NAME", "start in the build scene NAME", "the first scene of the build",
         [](const std::string& v, CommandLine& out, std::string& why) {
             if (!readNonEmpty(v, "a scene name", why)) return false;
             out.scene = v;
             return true;
         }},
        {"--level", "N", "choose robot-mode level N and start it (with --scene GamePlay)", "none",
         [](const std::string& v, CommandLine& out, std::string& why) {
             std::optional<int64_t> n = parseInteger(v);
             // The range is checked on the 64-bit number before the cast: 3000000000 would not fit
             // an int and is refused here.
             if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) {
                 why = "needs a level number (0 or more), found '" + v + "'";
                 return false;
             }
             out.level = static_cast<int>(*n);
             return true;
         }},
        {"--save", "PATH", "the save database", SaveStore::defaultPath().string(),
         [](const std::string& v, CommandLine& out, std::string& why) {
             if (!readNonEmpty(v, "a file path", why)) return false;
             out.savePath = v;
             return true;
         }},
        {"--seed", "N", "seed of the game's random numbers", std::to_string(RuntimeOptions{}.seed),
         [](const std::string& v, CommandLine& out, std::string& why) {
             std::optional<int64_t> n = parseInteger(v);
             // Compared as 64-bit numbers, so 4294967295 is the last seed accepted and 4294967296
             // is refused instead of wrapping to 0.
             if (!n || *n < 0 || *n > std::numeric_limits<uint32_t>::max()) {
                 why = "needs a whole number from 0 to " + std::to_string(std::numeric_limits<uint32_t>::max()) +
                       ", found '" + v + "'";
                 return false;
             }
             out.seed = static_cast<uint32_t>(*n);
             return true;
         }},
        {"--dt", "S", "real duration of one frame in seconds (at most 1)", "1/60",
         [](const std::string& v, CommandLine& out, std::string& why) {
             return readPositiveSeconds(v, out.frameSeconds, longestFrame, why);
         }},
        {"--seconds", "S", "stop after S seconds of real time (with a script: a bound on its length)", "600",
         [](const std::string& v, CommandLine& out, std::string& why) {
             // Kept apart from the number, since "--seconds 600" leaves the same value as giving
             // nothing.
             out.secondsGiven = true;
             return readPositiveSeconds(v, out.seconds, std::numeric_limits<double>::max(), why);
         }},
        {"--record", "FILE", "write what the player does in the window to FILE as an input script", "none",
         [](const std::string& v, CommandLine& out, std::string& why) {
             if (!readNonEmpty(v, "a file path", why)) return false;
             out.record = v;
             return true;
         }},
        {"--data", "DIR", "the folder holding build.json and the scene files", defaultDataDir().string(),
         [](const std::string& v, CommandLine& out, std::string& why) {
             if (!readNonEmpty(v, "a folder", why)) return false;
             out.dataDir = v;
             return true;
         }},
        {"--monkey", "EVENTS", "play at random for EVENTS events (taps, drags, axes, back, waits), checking the game after every frame", "none",
         [](const std::string& v, CommandLine& out, std::string& why) {
             std::optional<int64_t> n = parseInteger(v);
             // Zero and below are refused before the cast to an unsigned type, where -1 would
             // become a huge count.
             if (!n || *n <= 0) {
                 why = "needs a number of events (1 or more), found '" + v + "'";
                 return false;
             }
             out.monkeyEvents = static_cast<uint64_t>(*n);
             return true;
         }},
        {"--size", "WxH", "the headless screen in pixels (shots and layout; taps stay on 1280x720)", "1280x720",
         [](const std::string& v, CommandLine& out, std::string& why) {
             return readWidthByHeight(v, 64, 8192, out.screenWidth, out.screenHeight, why);
         }},
        {"--shot-size", "WxH", "write the script's screenshots at W x H pixels, the frame drawn at the screen size and averaged down",
         "the screen size",
         [](const std::string& v, CommandLine& out, std::string& why) {
             // The lower bound of 1 keeps 0 free to mean that no shot size was given.
             return readWidthByHeight(v, 1, 16384, out.shotWidth, out.shotHeight, why);
         }},
        {"--cook", "SCENE OUT", "cook the scene file SCENE (or a shared asset file of the build list) into the cooked file OUT, as the build does, and exit",
         "",
         [](const std::string& v, CommandLine& out, std::string& why) {
             // Sees only the first of the two values; parseCommandLine takes the cooked file from
             // the next argument.
             if (!readNonEmpty(v, "a scene file and a cooked file", why)) return false;
             out.cookScene = v;
             return true;
         }},
        {"--components", nullptr, "list every component type with its scene fields and bindable operations, and exit", "", {}},
        {"--help", nullptr, "list the options and exit", "", {}},
    };
    return table;
}

// Needs both numbers final, so it runs after all options are read. The defaults give 600 / (1/60)
// = 36000 frames; --dt 0.0000001 with 600 seconds would need 6000000000 and is refused.
bool checkRunLength(const CommandLine& line, std::string& error) {
    const double frames = line.seconds / line.frameSeconds;
    // The float test catches what the quotient misses: 1e-50 s frames over 1e-45 s are only 100000
    // frames, yet such a frame is 0 as a float and game time would stand still.
    if (frames <= mostFrames && static_cast<float>(line.frameSeconds) > 0.0f) return true;
    error = "--dt " + formatNumber(line.frameSeconds) + " is too short for --seconds " + formatNumber(line.seconds) +
            ": the run would need more than " + formatNumber(mostFrames) + " frames";
    return false;
}

// Matches the whole name, dashes included; shortened names are not found and give nullptr.
const Option* findOption(std::string_view name) {
    for (const Option& o : options())
        if (name == o.name) return &o;
    return nullptr;
}

} // namespace

// The game's data lives next to its executable (a build tree links it there) or, installed, in
// the share folder beside bin/: "<prefix>/bin/steelwing" reads "<prefix>/share/steelwing".
std::filesystem::path executableDir(std::error_code& ec) {
    // With the error_code form a failed read gives an empty path and sets ec instead of throwing,
    // so callers must look at ec.
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// Picks the first of two folders that holds build.json. An executable in /opt/x/bin tries
// /opt/x/bin/scenes, then /opt/x/share/steelwing.
std::filesystem::path defaultDataDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exeDir = executableDir(ec);
    // With no executable path to start from, the folder is taken relative to the working folder.
    if (ec) return "scenes";
    const fs::path nextToIt = exeDir / "scenes";
    const fs::path shared = exeDir.parent_path() / "share" / "steelwing";
    for (const fs::path& dir : {nextToIt, shared})
        if (fs::exists(dir / "build.json", ec)) return dir;
    // Neither folder has a build list. The first is still returned, so that a later message can
    // name a place.
    return nextToIt;
}

// On failure out keeps whatever was stored before the bad argument, so callers should use it only
// when this returns true.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    out = CommandLine{};
    // Set before the arguments are read, so that --data can replace it.
    out.dataDir = defaultDataDir();
    // Asking for help is never an error, whatever else the line holds.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        // Only the bare word counts, but it does so anywhere, even where a value was expected, as
        // in "--scene --help". "--help=x" goes on to the loop and is refused there as a flag with
        // a value.
        out.help = true;
        return true;
    }
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--name=value" and "--name value" mean the same.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        // Cut at the first equals sign, so "--save=a=b" gives the name --save and the value a=b.
        // With none, npos makes substr return the whole argument.
        const std::string name = arg.substr(0, equals);
        const Option* option = findOption(name);
        if (!option) {
            error = arg.starts_with("-") ? "unknown option '" + name + "'" : "unexpected argument '" + arg + "'";
            return false;
        }
        // Names are compared after the cut, so "--seed 1 --seed=2" is caught as well.
        for (const std::string& earlier : seen)
            if (earlier == name) {
                error = name + " is given twice";
                return false;
            }
        seen.push_back(name);
        if (!option->valueName) {
            if (equals != std::string::npos) {
                error = name + " takes no value";
                return false;
            }
            // Flags are stored by name here. A flag that has only a table row would be accepted
            // and then have no effect.
            if (name == "--headless") out.headless = true;
            if (name == "--components") out.listComponents = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            // Taken as it stands, so this form can pass a value that begins with two dashes.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // The next argument is used up as the value unless it starts with two dashes: "--scene
            // --headless" reports a missing name, while "--level -5" reaches the reader and gets
            // its message about the range.
            value = args[++i];
        } else {
            error = name + " needs " + option->valueName;
            return false;
        }
        std::string why;
        if (!option->read(value, out, why)) {
            error = name + " " + why;
            return false;
        }
        if (name == "--cook") { // the one option with two values
            // By now i stands on the scene file, or on "--cook=SCENE" itself, so the cooked file
            // is the next argument either way. No reader sees it, hence the test for an empty one
            // here.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
                error = "--cook needs a scene file and a cooked file";
                return false;
            }
            out.cookedFile = args[++i];
        }
    }
    // Tested after the loop, so the clash is found whichever of the two comes first.
    if (out.monkeyEvents && out.script) {
        error = "--monkey plays by itself: it takes no --script";
        return false;
    }
    return checkRunLength(out, error);
}

std::string helpText() {
    std::string text = "usage: steelwing [options]\n\noptions:\n";
    for (const Option& o : options()) {
        std::string head = std::string("  ") + o.name + (o.valueName ? std::string(" ") + o.valueName : "");
        // Meanings line up at column 20: "  --headless" has 12 characters and gets 8 spaces. A
        // longer head gets two spaces, so the two texts never touch.
        if (head.size() < 20) head.resize(20, ' ');
        else head += "  ";
        text += head + o.meaning;
        if (!o.byDefault.empty()) text += " (default: " + o.byDefault + ")";
        text += "\n";
    }
    text += "\nscript lines (T in seconds of real time; tap X Y in pixels of the 1280x720 screen, from its top left):\n" +
            actionForms();
    text += "\nexit status: 0 when the run ended normally and every script line held, 1 when a script line\n"
            "failed, 2 for a bad command line, a script that cannot be parsed or a scene that cannot be loaded.\n";
    return text;
}

} // namespace sw::app
