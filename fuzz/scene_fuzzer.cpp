// Any bytes as a scene file: the loader either refuses them with its messages or builds a scene,
// which then comes up and runs a few frames like any scene of the game.
#include <cstdio>
#include <cstdlib>

#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "fuzz/fuzz_support.h"
#include "state/game_constants.h"

namespace {

// The game's shared assets (the assets and models files of the build), read once per process:
// reading them is what a run of the game does once, and it cost each input far more than its own
// scene. Each input's runtime falls back to them, as its scene falls back to its runtime's.
const sw::AssetLibrary& gameAssets() {
    static const sw::AssetLibrary assets = [] {
        sw::fuzz::scratchFolder(); // a quiet log from here on
        sw::Runtime runtime;
        if (!runtime.scenes().readBuild(STEELWING_DATA_DIR)) {
            std::fprintf(stderr, "the game's build list in %s does not read\n", STEELWING_DATA_DIR);
            std::abort();
        }
        return runtime.scenes().sharedAssets();
    }();
    return assets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const sw::AssetLibrary& shared = gameAssets();
    const std::filesystem::path file = sw::fuzz::writeScratch("fuzzed.scene.json", data, size);
    {
        sw::Runtime runtime; // an in-memory save
        sw::SceneManager& scenes = runtime.scenes();
        scenes.sharedAssets().setFallback(&shared);
        scenes.setBuild({{"Fuzzed", file}});
        if (scenes.loadNow(0)) {
            for (int frame = 0; frame < 30 && !runtime.hasShutDown(); ++frame) runtime.runFrame();
            if (!runtime.hasShutDown()) runtime.shutdown();
        }
    }
    steelwing::GameConstants::resetForTests();
    sw::fuzz::forgetLog();
    return 0;
}
