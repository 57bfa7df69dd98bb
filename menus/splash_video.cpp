#include "menus/splash_video.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace steelwing {

SW_REGISTER_COMPONENT(SplashVideo)

void SplashVideo::onStarted() { startSequence(showThenLoad()); }

sw::Sequence SplashVideo::showThenLoad() {
    co_await sw::wait(showTime);
    if (sw::GameObject* overlay = dummyloading.get()) overlay->setActive(true);
    loadNextScene();
}

void SplashVideo::loadNextScene() {
    sw::SceneManager& scenes = sw::Runtime::current().scenes();
    // Checked here so the message names the splash that holds the bad name; the splash stays.
    if (scenes.buildIndexOf(sceneToLoad) < 0) {
        sw::Log::error(describe() + ": sceneToLoad '" + sceneToLoad + "' names no scene of the build");
        return;
    }
    scenes.loadScene(sceneToLoad);
}

} // namespace steelwing
