// The level set-up in the real "GamePlay" scene: what each kind of level announces, in which
// frame or at which second, and the levels that announce nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay_scene.h"
#include "robot/level_handler.h"
#include "robot/level_model.h"

namespace steelwing::testing {
namespace {

// The same moment is kept in both units because the first announcements are tied to frame numbers
// and the later ones to waits in seconds.
struct Announcement {
    std::string what;
    long long frame; // counted from the frame that enabled the handler
    double seconds;  // game time since then
    friend bool operator==(const Announcement&, const Announcement&) = default;
};

// A null transform becomes "none", so an event raised without a point shows up as text in the
// compared list instead of crashing the handler.
std::string pathOf(const sw::Transform* t) { return t ? t->gameObject().path() : "none"; }

// Every announcement of the level handler, with its frame and time.
class AnnouncementLog {
public:
    explicit AnnouncementLog(const sw::Runtime& runtime) : runtime_(runtime) {}

    // Makes the current frame and clock the new zero while the subscriptions stay in place, so one
    // log can serve several levels in a row.
    void restart() {
        heard.clear();
        startFrame_ = static_cast<long long>(runtime_.frameCount());
        startClock_ = runtime_.gameClock();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Announcement& a : heard) out.push_back(a.what);
        return out;
    }
    // Gives the first match, or null. The pointer leads into heard, so a further announcement or a
    // restart can invalidate it.
    const Announcement* find(const std::string& what) const {
        for (const Announcement& a : heard)
            if (a.what == what) return &a;
        return nullptr;
    }

    std::vector<Announcement> heard;

private:
    void note(std::string what) {
        heard.push_back({std::move(what), static_cast<long long>(runtime_.frameCount()) - startFrame_,
                         runtime_.gameClock() - startClock_});
    }

    const sw::Runtime& runtime_;
    long long startFrame_ = 0;
    double startClock_ = 0.0;
    // The subscriptions come after the data that note uses, so they are removed before that data
    // is destroyed. Their handlers hold this, and as Subscription cannot be copied, neither can
    // the log.
    Subscription<LevelHandler::LevelType> type_{LevelHandler::SetLevelType,
                                                [this](int t) { note("type " + std::to_string(t)); }};
    // Only the fact is logged; the wording is compared in a test of its own.
    Subscription<LevelHandler::LevelObjectiveText> text_{LevelHandler::SetLevelObjectiveText,
                                                         [this](const std::string&) { note("objective"); }};
    Subscription<LevelHandler::RobotWeapons> weapons_{LevelHandler::ShowWeaponary, [this] { note("weapons"); }};
    Subscription<LevelHandler::StartPosition> start_{
        LevelHandler::SetStartPosition, [this](sw::Transform* t) { note("start " + pathOf(t)); }};
    Subscription<LevelHandler::PickingUpPosition> pick_{
        LevelHandler::SetPickUpPosition, [this](sw::Transform* t) { note("pick-up " + pathOf(t)); }};
    Subscription<LevelHandler::EnemiesToKill> kills_{LevelHandler::SetEnemiesToKill,
                                                     [this](int n) { note("kills " + std::to_string(n)); }};
};

class LevelSetUpTest : public GamePlaySceneTest {
protected:
    // No frame runs between startLevel and restart, so the log's seconds and those of runUntil
    // count from the same moment.
    void playLevel(int level, double seconds) {
        startLevel(level);
        log.restart();
        runUntil(seconds);
    }
    AnnouncementLog log{runtime};
};

// The step the time checks allow for. A wait of 1.0 second may be heard from 1.0 up to about
// 1.0167, with a millionth of a second either way for rounding.
constexpr double frame = 1.0 / 60.0;

// Within the frame in which a wait of `due` seconds ends.
bool inFrameAfter(double seen, double due) { return seen > due - 1e-6 && seen <= due + frame + 1e-6; }

TEST_F(LevelSetUpTest, EachKindOfLevelAnnouncesItselfInOrderAndOnTime) {
    struct Case {
        const char* kind;
        int level;
        std::vector<std::string> order;
        double objectiveAt;
    };
    // The order matters as much as the content: a dual level names its pick-up point before its
    // kill target. The free level shares type 1 with the shooting level but announces no kill
    // target, and the untyped one raises neither weapons nor a type.
    const Case cases[] = {
        {"shooting", 5,
         {"weapons", "start LevelHandler/Level5/StartPoint", "type 1", "kills 12", "objective"}, 2.0},
        {"rescue", 2,
         {"start LevelHandler/Level2/StartPoint", "type 2", "pick-up LevelHandler/Level2/PickPoint", "objective"},
         10.0},
        {"dual", 7,
         {"weapons", "start LevelHandler/Level7/StartPoint", "type 3", "pick-up LevelHandler/Level7/PickPoint",
          "kills 5", "objective"},
         15.0},
        {"untyped", 10, {"start LevelHandler/Level10/StartPoint", "objective"}, 2.0},
        {"free", 17, {"weapons", "start LevelHandler/Level17/StartPoint", "type 1", "objective"}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " level " + std::to_string(c.level));
        const std::string record = "LevelHandler/Level" + std::to_string(c.level);
        startLevel(c.level);
        log.restart();
        EXPECT_TRUE(log.heard.empty()) << "nothing while the handler is being enabled";
        runFrames(1);
        EXPECT_TRUE(log.heard.empty());
        EXPECT_FALSE(object(record).activeSelf());
        runFrames(1);
        EXPECT_TRUE(object(record).activeSelf()) << "the record comes up in frame 2";
        // The extra second lets a repeated or late announcement get into the list before it is
        // compared.
        runUntil(c.objectiveAt + 1.0);

        EXPECT_EQ(log.names(), c.order);
        for (const Announcement& a : log.heard) {
            SCOPED_TRACE(a.what);
            // Level 5, traced: weapons in frame 2, together with its record, the start point in
            // frame 3, type 1 and the 12 kills after one second, the objective after two. The last
            // branch takes the type, pick-up and kill announcements, which share the one-second
            // wait.
            if (a.what == "weapons") EXPECT_EQ(a.frame, 2);
            else if (a.what.starts_with("start")) EXPECT_EQ(a.frame, 3);
            else if (a.what == "objective") EXPECT_PRED2(inFrameAfter, a.seconds, c.objectiveAt);
            else EXPECT_PRED2(inFrameAfter, a.seconds, 1.0);
        }
    }
}

TEST_F(LevelSetUpTest, LongerOpeningsShowTheirObjectiveLater) {
    const std::pair<int, double> delays[] = {{0, 10.0}, {1, 15.0}, {8, 2.0}};
    for (const auto& [level, due] : delays) {
        SCOPED_TRACE("level " + std::to_string(level));
        playLevel(level, due + 1.0);
        const Announcement* objective = log.find("objective");
        // Stops the test here if nothing was heard, as the next line reads through the pointer.
        ASSERT_NE(objective, nullptr);
        EXPECT_PRED2(inFrameAfter, objective->seconds, due);
    }
}

TEST_F(LevelSetUpTest, TheObjectiveCarriesTheRecordsTextAndCanBeAskedForAgain) {
    std::vector<std::string> texts;
    // Listens beside the fixture's log, which drops the wording.
    Subscription<LevelHandler::LevelObjectiveText> listen{LevelHandler::SetLevelObjectiveText,
                                                          [&](const std::string& t) { texts.push_back(t); }};
    playLevel(3, 11.0);
    const std::string expected = component<LevelModel>("LevelHandler/Level3").objectiveText;
    // Without this, two empty announcements would pass the comparison below.
    EXPECT_FALSE(expected.empty());
    // No frame is run after this call, so the second text must be raised within it. The first came
    // from the level's own wait, which has ended by 11 seconds.
    component<LevelHandler>("LevelHandler").SetObjectiveText();
    EXPECT_EQ(texts, (std::vector<std::string>{expected, expected}));
}

// "Next" on the last free level leads to a number with no record.
TEST_F(LevelSetUpTest, ALevelWithoutARecordIsLoggedAndAnnouncesNothing) {
    // Longer than the 15 seconds that the slowest opening tested here takes to its objective, so
    // the silence is not just an early look.
    playLevel(19, 20.0);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_TRUE(sw::Log::contains("no level record for level 19"));
    // Calling the steps directly must stay silent too when there is no record to read from.
    component<LevelHandler>("LevelHandler").SetObjectiveText();
    component<LevelHandler>("LevelHandler").SetPickingPosition();
    EXPECT_TRUE(log.heard.empty());
}

// Records the scene data never holds: several flags at once, and missing transforms.
TEST_F(LevelSetUpTest, ARecordWithSeveralFlagsRaisesOneTypeEachAndMissingPointsAreSkipped) {
    sw::GameObject* handlerObject = sw::GameObject::create("Handler");
    // Kept inactive while it is put together, so the handler is not enabled before its record is
    // filled in and the level number is set.
    handlerObject->setActive(false);
    sw::GameObject* recordObject = sw::GameObject::create("Record", &handlerObject->transform());
    auto* record = recordObject->addComponent<LevelModel>();
    record->isShootingLevel = true;
    record->isRescueLevel = true;
    record->isDualLevel = true;
    // A target that would be heard as "kills 4" if the kill branch ran; the expected list has no
    // such entry.
    record->criminalCount = 4;
    handlerObject->addComponent<LevelHandler>();
    // The handler's only record is its first child, which level 0 picks.
    GameConstants::currentLevel = 0;
    log.restart();
    handlerObject->setActive(true);
    // No scene is loaded in this test, so levelStart is still 0 and the three seconds are counted
    // from there.
    runUntil(3.0);
    // A rescue flag takes the pick-up branch alone: no kill target; with no points nothing is
    // pointed at either.
    EXPECT_EQ(log.names(), (std::vector<std::string>{"weapons", "type 1", "type 2", "type 3"}));
    // Both gaps must be logged, since the missing points leave no trace among the announcements.
    EXPECT_TRUE(sw::Log::contains("has no start position"));
    EXPECT_TRUE(sw::Log::contains("has no picking position"));
}

} // namespace
} // namespace steelwing::testing
