#pragma once
// The steelwing command line: what one run is asked to do. Parsing never exits the process; the
// caller prints the message and leaves with status 2.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace sw::app {

struct CommandLine {
    bool help = false;
    bool listComponents = false; // --components
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::string> scene;   // a build scene's name; default the first of the build
    std::optional<int> level;           // robot-mode level to start
    std::optional<std::filesystem::path> savePath; // default SaveStore::defaultPath()
    uint32_t seed = 1;
    double frameSeconds = 1.0 / 60.0;   // real duration of one frame
    double seconds = 600.0;             // run length without a script, bound on one with a script
    bool secondsGiven = false;          // a window without a script runs until closed unless given
    std::optional<std::filesystem::path> record; // the window's session written as an input script
    std::filesystem::path dataDir;      // the folder holding build.json
    std::optional<uint64_t> monkeyEvents; // --monkey: random play of that many events
    int screenWidth = 1280, screenHeight = 720; // --size: the headless screen the layout and shots use
    int shotWidth = 0, shotHeight = 0;  // --shot-size: screenshots written at this size; 0 the drawn size
    std::optional<std::filesystem::path> cookScene; // --cook SCENE OUT: the scene file to cook
    std::filesystem::path cookedFile;               // and where its cooked form goes
};

// The scenes folder compiled into this build, used unless --data names another.
std::filesystem::path defaultDataDir();
// The folder holding the running executable, read from /proc/self/exe (never the working folder
// or the environment); empty with `ec` set when it cannot be read.
std::filesystem::path executableDir(std::error_code& ec);

// Reads the arguments that follow the program name. Returns false with `error` naming the option
// and what is wrong with it.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// Every option with its meaning and default, for --help.
std::string helpText();

} // namespace sw::app
