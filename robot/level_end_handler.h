#pragma once
// The buttons of the level-complete and level-fail dialogs. The handler never leaves the scene
// itself: it sets the routing flags that tell the next load of "GamePlay" where to go, puts the
// time scale back to normal (the dialog may open during the slowed end camera) and raises one
// of its events; the gameplay controller answers both by showing the loading screen and
// reloading the scene.
//
//   next        level selection, with the next level current (level 16 stays 16)
//   next after a level opened by watching a video   main menu
//   restart     the same level
//   home        main menu
//
// Watching a video to unlock the next level is asked of the ad service, which calls VideoCompleted
// on the requesting handler once the video has been watched to the end.
#include "engine/component.h"
#include "engine/event.h"

namespace steelwing {

class LevelEndHandler : public sw::Component {
public:
    using NextButtonPressed = void();
    static inline sw::Event<NextButtonPressed> OnNextPressed;
    using RestartButtonPressed = void();
    static inline sw::Event<RestartButtonPressed> OnRestartPressed;

    void NextClicked();
    void RestartClicked();
    void HomeClicked();
    void WatchVideoClicked();
    // The unlock video was watched to the end: unlock the next level and go on as NextClicked.
    void VideoCompleted();

    SW_COMPONENT(LevelEndHandler, SW_OP(NextClicked), SW_OP(RestartClicked), SW_OP(HomeClicked),
                 SW_OP(WatchVideoClicked), SW_OP(VideoCompleted))
};

} // namespace steelwing
