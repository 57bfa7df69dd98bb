#pragma once
// The screen flow of the robot scene. "GamePlay" holds the main menu, the level selection and
// the game as groups that start inactive; every change between them is a reload of the scene
// with routing flags set in GameConstants. When this component is created (at load, before any
// of the groups is enabled) it reads the flags once, clears the ones it acts on and brings up one
// group: the level selection, the main menu or the level `currentLevel`.
//
// In game mode the gameplay objects come up in a fixed order (environment, level handler, HUD,
// gameplay controller), so every subscriber is enabled before the level handler's first event,
// which comes after a wait. Bike levels then bring in the bike; robot levels show the robot's
// controls once the opening has played.
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"

namespace steelwing {

class GameManager : public sw::Component {
public:
    // Scene references; the code never assigns them.
    sw::Handle<sw::GameObject> mainMenu;
    std::vector<sw::Handle<sw::GameObject>> ssDetails; // the level selection screen's objects
    sw::Handle<sw::GameObject> levelHandler;
    sw::Handle<sw::GameObject> gpManager;
    sw::Handle<sw::GameObject> gpUiManager;
    sw::Handle<sw::GameObject> Environment;
    sw::Handle<sw::GameObject> character;      // its child 1 comes up in bike levels
    sw::Handle<sw::GameObject> npcManager;     // robot levels only
    sw::Handle<sw::GameObject> mainCam;        // robot levels only
    sw::Handle<sw::GameObject> robotControls;
    sw::Handle<sw::GameObject> jetControls;
    sw::Handle<sw::GameObject> convertToJetButton;
    sw::Handle<sw::GameObject> bike;
    sw::Handle<sw::GameObject> bikecam;        // carries the bike's follow camera
    sw::Handle<sw::GameObject> robot;

    // Levels that start on the ground bike; every other level is a robot level.
    static bool isBikeLevel(int level);
    // Bike levels whose bike is there from the start; the others bring it in after the opening.
    static bool bikeComesAtOnce(int level);
    static constexpr float bikeArrivalSeconds = 11.0f;
    static constexpr float robotControlsSeconds = 12.0f;

    void onCreated() override;

    void SetLevelSelection();
    void SetMm();
    void SetGame();

    SW_COMPONENT(GameManager, SW_FIELD(mainMenu), SW_FIELD(ssDetails), SW_FIELD(levelHandler), SW_FIELD(gpManager),
                 SW_FIELD(gpUiManager), SW_FIELD(Environment), SW_FIELD(character), SW_FIELD(npcManager),
                 SW_FIELD(mainCam), SW_FIELD(robotControls), SW_FIELD(jetControls), SW_FIELD(convertToJetButton),
                 SW_FIELD(bike), SW_FIELD(bikecam), SW_FIELD(robot))

private:
    sw::Sequence BikeActive();
    sw::Sequence CutsceneControls();
    void followBike();
};

} // namespace steelwing
