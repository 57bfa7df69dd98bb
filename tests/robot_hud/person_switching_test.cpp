// The swap of a lying person for the person in the robot's hand, level by level, and the hand-over.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <set>
#include <string>

#include "robot_hud/person_switching_handler.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// Gives the handler a full set of persons, one object per field, under names equal to the field
// names. The tests then ask which of them a swap has flipped.
class PersonSwitchingTest : public ScenePieceTest {
protected:
    // Every person field of the handler, each lying person up and each person in hand put away.
    PersonSwitchingTest() {
        using Field = sw::Handle<sw::GameObject> PersonSwitchingHandler::*;
        using P = PersonSwitchingHandler;
        // Pairs each name with a pointer to the member, so one loop can create the object and fill
        // the field. A new person field needs a row here.
        const std::pair<const char*, Field> persons[] = {
            {"level1LyingPerson", &P::level1LyingPerson},     {"level1PersonInHand", &P::level1PersonInHand},
            {"level2LyingPerson", &P::level2LyingPerson},     {"level2PersonInHand", &P::level2PersonInHand},
            {"level3LyingPerson", &P::level3LyingPerson},     {"level3PersonInHand", &P::level3PersonInHand},
            {"level4LyingPerson", &P::level4LyingPerson},     {"level4PersonInHand", &P::level4PersonInHand},
            {"level5LyingPerson", &P::level5LyingPerson},     {"level5PersonInHand", &P::level5PersonInHand},
            {"level6LyingPerson", &P::level6LyingPerson},     {"level6PersonInHand", &P::level6PersonInHand},
            {"level8LyingPerson", &P::level8LyingPerson},     {"level8PersonInHand", &P::level8PersonInHand},
            {"level9LyingPerson", &P::level9LyingPerson},     {"level9PersonInHand", &P::level9PersonInHand},
            {"level13LyingPerson", &P::level13LyingPerson},   {"level13PersonInHand", &P::level13PersonInHand},
            {"level14LyingPerson1", &P::level14LyingPerson1}, {"level14LyingPerson2", &P::level14LyingPerson2},
            {"level14PersonInHand", &P::level14PersonInHand}, {"level15LyingPerson1", &P::level15LyingPerson1},
            {"level15LyingPerson2", &P::level15LyingPerson2}, {"level15PersonInHand", &P::level15PersonInHand},
            {"level16LyingPerson1", &P::level16LyingPerson1}, {"level16LyingPerson2", &P::level16LyingPerson2},
            {"level16PersonInHand", &P::level16PersonInHand},
        };
        sw::GameObject* root = held("Persons");
        handler = root->addComponent<PersonSwitchingHandler>();
        for (const auto& [name, field] : persons) {
            // The last argument is the starting flag: up for a lying person, down for one in hand.
            objects[name] = object(name, root, !isInHand(name));
            handler->*field = objects[name];
        }
        root->setActive(true);
    }
    // The name alone decides the kind, and with it the resting state: "level14LyingPerson1" rests
    // active, "level14PersonInHand" inactive.
    static bool isInHand(const std::string& name) { return name.find("PersonInHand") != std::string::npos; }

    // The objects whose active flag the switch changed.
    std::set<std::string> changed() const {
        std::set<std::string> names;
        for (const auto& [name, o] : objects) {
            // At rest the flag is the opposite of isInHand, so equality means flipped. A lying
            // person put away gives false and false; a person in hand brought up gives true and
            // true.
            if (o->activeSelf() == isInHand(name)) names.insert(name);
        }
        return names;
    }

    PersonSwitchingHandler* handler = nullptr;
    // Plain pointers by field name. An entry must be erased when its object is destroyed, because
    // changed() reads through all of them.
    std::map<std::string, sw::GameObject*> objects;
};

TEST_F(PersonSwitchingTest, EachLevelSwapsItsOwnPairWhateverThePairIsCalled) {
    // The key is the level played, and the field names often carry another number: level 1 swaps
    // the level2 pair, level 9 the level1 pair. The two agree from 13 to 16. An empty set means
    // the level swaps nobody.
    const std::map<int, std::set<std::string>> swaps{
        {1, {"level2LyingPerson", "level2PersonInHand"}},
        {2, {"level5LyingPerson", "level5PersonInHand"}},
        {3, {}},
        {4, {"level3LyingPerson", "level3PersonInHand"}},
        {5, {}},
        {6, {"level4LyingPerson", "level4PersonInHand"}},
        {7, {"level6LyingPerson", "level6PersonInHand"}},
        {8, {}},
        {9, {"level1LyingPerson", "level1PersonInHand"}},
        {10, {}},
        {11, {"level8LyingPerson", "level8PersonInHand"}},
        {12, {"level9LyingPerson", "level9PersonInHand"}},
        {13, {"level13LyingPerson", "level13PersonInHand"}},
        {14, {"level14LyingPerson1", "level14LyingPerson2", "level14PersonInHand"}},
        {15, {"level15LyingPerson1", "level15LyingPerson2", "level15PersonInHand"}},
        {16, {"level16LyingPerson1", "level16LyingPerson2", "level16PersonInHand"}},
        {0, {}},
        {17, {}},
    };
    // The one extra field is currentLevel, which holds no person: 27 persons make 28 fields. A
    // person field added to the handler but not to the table fails here.
    ASSERT_EQ(objects.size() + 1, handler->type().fields.size()) << "every person field is covered";
    for (const auto& [level, expected] : swaps) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Back to rest before each level, so that changed() shows this swap alone and not those
        // before it.
        for (const auto& [name, o] : objects) o->setActive(!isInHand(name));
        // The handler takes the level from this global when SwitchPersons runs, and its own copy
        // is checked afterwards.
        GameConstants::currentLevel = level;
        handler->SwitchPersons();
        EXPECT_EQ(handler->currentLevel, level);
        EXPECT_EQ(changed(), expected);
    }
}

TEST_F(PersonSwitchingTest, TheHandOverPutsAwayThePersonsInHandOfLevels14And15) {
    // Level 16's person is raised as well, to show that the hand-over leaves it up.
    for (const char* name : {"level14PersonInHand", "level15PersonInHand", "level16PersonInHand"})
        objects.at(name)->setActive(true);
    handler->HidePersonInHand();
    EXPECT_FALSE(objects.at("level14PersonInHand")->activeSelf());
    EXPECT_FALSE(objects.at("level15PersonInHand")->activeSelf());
    EXPECT_TRUE(objects.at("level16PersonInHand")->activeSelf());
}

TEST_F(PersonSwitchingTest, AMissingPersonLeavesTheRestOfTheSwapStanding) {
    sw::GameObject::destroy(objects.at("level14LyingPerson1"));
    // A frame for the destruction to take effect, so the swap meets a field whose object is gone.
    runFrames(1);
    // The map's pointer is no longer valid, and changed() would read through it.
    objects.erase("level14LyingPerson1");
    GameConstants::currentLevel = 14;
    handler->SwitchPersons();
    // The two persons left of level 14's three are still swapped.
    EXPECT_EQ(changed(), (std::set<std::string>{"level14LyingPerson2", "level14PersonInHand"}));
}

} // namespace
} // namespace steelwing::testing
