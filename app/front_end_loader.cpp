#include "app/front_end_loader.h"

#include "app/command_line.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace sw::app {
namespace {

namespace fs = std::filesystem;

struct LoadedFrontEnd {
    const FrontEndEntries* entries = nullptr;
    std::string error;
};

LoadedFrontEnd loadFailure(const std::string& why) { return {nullptr, "cannot load the front end: " + why}; }

// Where the module may be, in the order tried: the build tree puts it next to the executable,
// an install under lib/steelwing (STEELWING_FRONTEND_MODULE_DIR is that folder seen from bin/).
std::vector<fs::path> moduleCandidates(std::string& error) {
    std::error_code ec;
    const fs::path dir = executableDir(ec);
    if (ec) {
        error = "the executable's own path cannot be read from /proc/self/exe (" + ec.message() + ")";
        return {};
    }
    const fs::path installed = dir / STEELWING_FRONTEND_MODULE_DIR / STEELWING_FRONTEND_MODULE;
    return {dir / STEELWING_FRONTEND_MODULE, installed.lexically_normal()};
}

std::string lastDlError() {
    const char* why = dlerror();
    return why ? why : "no reason given";
}

LoadedFrontEnd entriesOf(void* module, const fs::path& path) {
    using EntryPoint = const FrontEndEntries* (*)();
    void* symbol = dlsym(module, frontEndEntryPoint);
    if (!symbol) return loadFailure(path.string() + " has no entry point (" + lastDlError() + ")");
    // POSIX guarantees a function's address survives the trip through dlsym's void*.
    const FrontEndEntries* entries = reinterpret_cast<EntryPoint>(symbol)();
    if (entries->interfaceVersion != frontEndInterfaceVersion)
        return loadFailure(path.string() + " is from another build (its interface " +
                           std::to_string(entries->interfaceVersion) + ", this executable's " +
                           std::to_string(frontEndInterfaceVersion) + ")");
    return {entries, {}};
}

LoadedFrontEnd openFrontEnd() {
    std::string error;
    const std::vector<fs::path> candidates = moduleCandidates(error);
    if (candidates.empty()) return loadFailure(error);
    std::string firstWhy;
    for (const fs::path& path : candidates) {
        // Every symbol resolved now, so a module that does not fit fails here with the reason
        // rather than later in the middle of a frame.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return entriesOf(module, path);
        const std::string why = lastDlError();
        std::error_code ec;
        if (fs::exists(path, ec)) return loadFailure(why);
        if (firstWhy.empty()) firstWhy = why;
    }
    return loadFailure(firstWhy + " (nor is it at " + candidates.back().string() + ")");
}

} // namespace

const FrontEndEntries* loadFrontEnd(std::string& error) {
    static const LoadedFrontEnd loaded = openFrontEnd();
    error = loaded.error;
    return loaded.entries;
}

void offerOffscreenScreenshots(const CommandLine& options) {
    setScreenshotTaker([options, shooter = ScreenshotTaker{}](const std::string& file) mutable -> std::string {
        if (!shooter) {
            std::string error;
            const FrontEndEntries* frontEnd = loadFrontEnd(error);
            if (!frontEnd) return "screenshot: " + error;
            shooter = frontEnd->offscreenScreenshots(options);
        }
        return shooter(file);
    });
}

} // namespace sw::app
