#pragma once
// The director of a free battle level. When it first starts it plays the opening: the city's
// live props and traffic go, the second group of cut-scene objects comes up after
// `group2ActiveTime`, and `cutSceneLength` later the first wave of enemy robots is placed and
// spawned, the cut-scene rig goes, the objective is asked for again and the city comes back.
//
// A wave picks `numberOfEnemiesToSpawn` spawn points at random, in [minimum, maximum), and tries
// to keep the first of them off the previous wave's points: a slot is drawn again while it hits
// one of them, but once a draw has been compared and accepted the later slots of the wave are
// taken as drawn, so two slots may share a point. The kill target of each wave goes to the
// gameplay controller through SetEnemiesToKill. Later waves start when ManageEnemies is called.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"

namespace steelwing {

class RobotBattleHandler : public sw::Component {
public:
    using EnemiesCount = void(int count);
    static inline sw::Event<EnemiesCount> SetEnemiesToKill;
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;

    sw::Handle<sw::GameObject> enemyPrefab;                 // the enemy robot, copied per spawn
    std::vector<sw::Handle<sw::GameObject>> spawnPositions; // position and rotation of each point
    int minimumEnemiesToSpawn = 0;                          // inclusive
    int maximumEnemiesToSpawn = 0;                          // exclusive
    std::vector<int> lastSpawnPosition;                     // points of the previous wave
    int numberOfEnemiesToSpawn = 0;
    std::vector<int> newPositions;                          // points of this wave
    bool positionMatched = false;
    int lastEnemiesCount = 0;                               // valid entries of lastSpawnPosition
    sw::Handle<sw::GameObject> cutScene;
    float group2ActiveTime = 0.0f;
    float cutSceneLength = 0.0f;
    std::vector<sw::Handle<sw::GameObject>> group2Objects;
    sw::Handle<sw::GameObject> liveEnvironment;
    sw::Handle<sw::GameObject> traffic;

    void onStarted() override;

    // A new wave: its points, then its enemies.
    void ManageEnemies();
    void SelectSpawnPositions();
    void SpawnEnemy();

    SW_COMPONENT(RobotBattleHandler, SW_FIELD(enemyPrefab), SW_FIELD(spawnPositions), SW_FIELD(minimumEnemiesToSpawn),
                 SW_FIELD(maximumEnemiesToSpawn), SW_FIELD(lastSpawnPosition), SW_FIELD(numberOfEnemiesToSpawn),
                 SW_FIELD(newPositions), SW_FIELD(positionMatched), SW_FIELD(lastEnemiesCount), SW_FIELD(cutScene),
                 SW_FIELD(group2ActiveTime), SW_FIELD(cutSceneLength), SW_FIELD(group2Objects),
                 SW_FIELD(liveEnvironment), SW_FIELD(traffic), SW_OP(ManageEnemies), SW_OP(SelectSpawnPositions),
                 SW_OP(SpawnEnemy))

private:
    sw::Sequence opening();
    int drawSpawnPoint() const;
    // Compares `pick` with the previous wave, entry by entry, leaving positionMatched as the
    // last comparison left it; true when the pick may stand.
    bool pickDiffersFromLastWave(int pick);
    // True when some spawn point is not among the previous wave's, so a redraw can end.
    bool someSpawnPointIsFree() const;
    int previousWaveSize() const;
};

} // namespace steelwing
