// Any bytes as a scene file: the loader either refuses them with its messages or builds a scene,
// which then comes up and runs a few frames like any scene of the game.
#include <cstdio>
#include <cstdlib>

#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "fuzz/fuzz_support.h"
#include "state/game_constants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path file = sw::fuzz::writeScratch("fuzzed.scene.json", data, size);
    {
        sw::Runtime runtime; // an in-memory save
        sw::SceneManager& scenes = runtime.scenes();
        scenes.readBuild(STEELWING_DATA_DIR); // the shared assets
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
