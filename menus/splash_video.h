#pragma once
// The start-up splash. It is shown for 1.5 s; then the loading overlay comes up and the scene
// named by `sceneToLoad` is asked for. The engine switches scenes at the end of the frame that
// asked, once the new scene has been read and checked, so the overlay is what stands on screen
// while that happens; a scene that fails its checks leaves the splash and its overlay up.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class SplashVideo : public sw::Component {
public:
    static constexpr float showTime = 1.5f;

    std::string sceneToLoad;               // the scene the splash leads to, by name
    sw::Handle<sw::GameObject> dummyloading; // the loading overlay

    void onStarted() override;

    SW_COMPONENT(SplashVideo, SW_FIELD(sceneToLoad), SW_FIELD(dummyloading))

private:
    sw::Sequence showThenLoad();
    void loadNextScene();
};

} // namespace steelwing
