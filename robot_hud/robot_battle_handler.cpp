/*
 * Stages waves of enemies in two steps that share member state: SelectSpawnPositions draws the
 * wave size and the spawn-point indices, remembers them for the next wave and announces the kill
 * target, and SpawnEnemy then copies the prefab at those points. The selection must therefore come
 * first. The opening sequence runs the pair after its waits, and ManageEnemies runs it for a
 * further wave.
 */
#include "robot_hud/robot_battle_handler.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RobotBattleHandler)

void RobotBattleHandler::onStarted() { startSequence(opening()); }

sw::Sequence RobotBattleHandler::opening() {
    scene_steps::hide(liveEnvironment);
    scene_steps::hide(traffic);
    co_await sw::wait(group2ActiveTime);
    scene_steps::setAllActive(group2Objects, true);
    co_await sw::wait(cutSceneLength);
    // The kill target goes out during the selection, so it is already announced when
    // ShowLevelObjective is raised below.
    SelectSpawnPositions();
    SpawnEnemy();
    scene_steps::hide(cutScene);
    ShowLevelObjective.raise();
    scene_steps::show(liveEnvironment);
    scene_steps::show(traffic);
}

void RobotBattleHandler::ManageEnemies() {
    SelectSpawnPositions();
    SpawnEnemy();
}

int RobotBattleHandler::drawSpawnPoint() const {
    return sw::Random::range(0, static_cast<int>(spawnPositions.size()));
}

int RobotBattleHandler::previousWaveSize() const {
    return std::clamp(lastEnemiesCount, 0, static_cast<int>(lastSpawnPosition.size()));
}

// With a previous wave at 2 and 5, a draw of 5 passes the first entry, matches the second and is
// refused; a draw of 3 is accepted and leaves positionMatched false, which ends the comparing for
// that wave. An empty previous wave accepts the pick and leaves the flag as it was.
bool RobotBattleHandler::pickDiffersFromLastWave(int pick) {
    for (int i = 0; i < previousWaveSize(); ++i) {
        if (lastSpawnPosition[static_cast<std::size_t>(i)] == pick) {
            positionMatched = true;
            return false;
        }
        positionMatched = false;
    }
    return true;
}

bool RobotBattleHandler::someSpawnPointIsFree() const {
    // Entries from here on are left from a larger earlier wave or from growing the list, and do
    // not count as taken.
    const auto previous = lastSpawnPosition.begin() + previousWaveSize();
    for (int point = 0; point < static_cast<int>(spawnPositions.size()); ++point)
        if (std::find(lastSpawnPosition.begin(), previous, point) == previous) return true;
    return false;
}

void RobotBattleHandler::SelectSpawnPositions() {
    positionMatched = true;
    // Bounds of 2 and 5 give 2 to 4 enemies. A negative draw becomes 0, since the cast below would
    // turn it into a huge size.
    numberOfEnemiesToSpawn = std::max(0, sw::Random::range(minimumEnemiesToSpawn, maximumEnemiesToSpawn));
    const auto waveSize = static_cast<std::size_t>(numberOfEnemiesToSpawn);
    // The scene's lists are meant to hold a whole wave; a shorter one grows rather than overflow.
    if (newPositions.size() < waveSize) newPositions.resize(waveSize);
    if (lastSpawnPosition.size() < waveSize) lastSpawnPosition.resize(waveSize);
    // With every point taken by the previous wave a redraw could never end: the draw stands.
    const bool redrawCanEnd = someSpawnPointIsFree();

    for (std::size_t slot = 0; slot < waveSize; ++slot) {
        do {
            newPositions[slot] = drawSpawnPoint();
        } while (positionMatched && redrawCanEnd && !pickDiffersFromLastWave(newPositions[slot]));
    }

    std::copy_n(newPositions.begin(), waveSize, lastSpawnPosition.begin());
    lastEnemiesCount = numberOfEnemiesToSpawn;
    SetEnemiesToKill.raise(numberOfEnemiesToSpawn);
}

void RobotBattleHandler::SpawnEnemy() {
    const sw::GameObject* prefab = enemyPrefab.get();
    if (!prefab) {
        sw::Log::info(describe() + ": no enemyPrefab; the wave of " + std::to_string(numberOfEnemiesToSpawn) +
                      " spawns nothing");
        return;
    }
    // SpawnEnemy can be called on its own with scene-set fields, so the count and each index are
    // checked against the lists.
    const int waveSize = std::min(numberOfEnemiesToSpawn, static_cast<int>(newPositions.size()));
    for (int slot = 0; slot < waveSize; ++slot) {
        const int point = newPositions[static_cast<std::size_t>(slot)];
        sw::GameObject* spawnPoint = point >= 0 && point < static_cast<int>(spawnPositions.size())
                                         ? spawnPositions[static_cast<std::size_t>(point)].get()
                                         : nullptr;
        if (!spawnPoint) {
            sw::Log::info(describe() + ": spawnPositions has no point " + std::to_string(point) +
                          "; that enemy is not spawned");
            continue;
        }
        const sw::Transform& at = spawnPoint->transform();
        sw::GameObject::instantiate(*prefab, at.position(), at.rotation());
    }
}

} // namespace steelwing
