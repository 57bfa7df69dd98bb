// Any bytes as the build list or as a shared assets file: read or refused with a message, never
// a crash or an exception. The first byte says which of the two the rest is.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/scene_manager.h"
#include "engine/scene_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool asBuild = (data[0] & 1) != 0;
    const std::filesystem::path folder = sw::fuzz::scratchFolder();
    if (asBuild) {
        sw::fuzz::writeScratch("build.json", data + 1, size - 1);
        sw::SceneManager scenes; // reading the list needs no runtime around it
        scenes.readBuild(folder);
    } else {
        const std::filesystem::path file = sw::fuzz::writeScratch("assets.json", data + 1, size - 1);
        sw::AssetLibrary library;
        std::vector<std::string> errors;
        const bool read = sw::SceneLoader::loadAssets(file, library, errors);
        FUZZ_CHECK(read == errors.empty(), "an assets file refused without a message, or read with one");
    }
    sw::fuzz::forgetLog();
    return 0;
}
