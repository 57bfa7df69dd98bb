#pragma once
// Sets a robot level up. When the screen flow brings this object up it reads the record of the
// chosen level (the LevelModel on its child at index GameConstants::currentLevel), brings the
// record's object up and tells the rest of the game what the level is, through six static
// events spread over the first seconds in a fixed order (frames counted from the enabling one):
//
//   frame 2      ShowWeaponary (shooting and dual levels); the record's object comes up
//   frame 3      SetStartPosition
//   1 s          SetLevelType, once per type flag of the record, then SetPickUpPosition
//                (rescue, dual) and SetEnemiesToKill (shooting, dual); free levels give neither
//   2, 10, 15 s  SetLevelObjectiveText, by level (see objectiveDelay)
//
// Nothing is raised while the component is being enabled, so every subscriber enabled in the
// same step hears the first event. A level number with no record is logged and announces nothing.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"
#include "engine/transform.h"
#include "robot/level_model.h"

namespace steelwing {

class LevelHandler : public sw::Component {
public:
    using LevelType = void(int type); // 1 shooting, 2 rescue, 3 dual
    static inline sw::Event<LevelType> SetLevelType;
    using LevelObjectiveText = void(const std::string& text);
    static inline sw::Event<LevelObjectiveText> SetLevelObjectiveText;
    using RobotWeapons = void();
    static inline sw::Event<RobotWeapons> ShowWeaponary;
    using StartPosition = void(sw::Transform* startPoint);
    static inline sw::Event<StartPosition> SetStartPosition;
    using PickingUpPosition = void(sw::Transform* pickPoint);
    static inline sw::Event<PickingUpPosition> SetPickUpPosition;
    using EnemiesToKill = void(int enemyToKill);
    static inline sw::Event<EnemiesToKill> SetEnemiesToKill;

    // Copies of the current level's record, taken when the component is enabled (the pick-up
    // position and the kill target when they are announced).
    sw::Handle<LevelModel> levelModel;
    int currentLevel = 0;
    bool isShootingLevel = false;
    bool isRescueLevel = false;
    bool isDualLevel = false;
    std::string objectiveText;
    sw::Handle<sw::Transform> startPosition;
    sw::Handle<sw::Transform> pickUpPosition;
    int criminalsToKill = 0;

    static constexpr float levelTypeDelay = 1.0f;
    // Seconds from the start of `level` to its objective dialog: the levels with a longer
    // opening show it later.
    static float objectiveDelay(int level);

    void onEnabled() override;

    // Raises SetLevelObjectiveText with the level's objective; the gameplay controller calls it
    // again whenever a set piece asks for the objective to be shown again.
    void SetObjectiveText();
    // Raises SetStartPosition with the level's start.
    void SpawnAtStartPosition();
    // Announces the pick-up position (rescue and dual levels) and the kill target (shooting and
    // dual levels); an untyped level announces nothing.
    void SetPickingPosition();

    SW_COMPONENT(LevelHandler, SW_FIELD(levelModel), SW_FIELD(currentLevel), SW_FIELD(isShootingLevel),
                 SW_FIELD(isRescueLevel), SW_FIELD(isDualLevel), SW_FIELD(objectiveText), SW_FIELD(startPosition),
                 SW_FIELD(pickUpPosition), SW_FIELD(criminalsToKill), SW_OP(SetObjectiveText),
                 SW_OP(SpawnAtStartPosition), SW_OP(SetPickingPosition))

private:
    // The record of `level`, or nullptr when there is none.
    LevelModel* recordOf(int level) const;
    void announcePickUpPosition();

    sw::Sequence AddDelay();
    sw::Sequence StartGamePlay();
    sw::Sequence SetGame();
    sw::Sequence spawn();
};

} // namespace steelwing
