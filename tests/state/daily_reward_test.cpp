/*
 * Plays runs of the game against a save file in the temporary directory and checks how the daily
 * reward's account of time grows, resets and is saved. A run goes through start, pass and quit:
 * start loads the last quit and the account, pass moves the test's clock, and quit makes the
 * manager save both. Run state lives in statics that outlast a runtime, so start clears them by
 * hand. The file's texts are read or written directly between runs. The last tests cover the
 * delayed claim signal and the payment of coins.
 */
#include "state/daily_award_handler.h"
#include "state/daily_reward_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"

namespace steelwing {
namespace {

namespace fs = std::filesystem;

} // namespace

// Readable failures: spans print as their saved text.
void PrintTo(TimeSpan span, std::ostream* out) { *out << timeSpanToText(span); }

namespace {

constexpr std::string_view lastQuit = DailyRewardManager::lastQuitKey;
constexpr std::string_view account = DailyRewardManager::accountKey;

// Counts lines whose whole text matches, so a repeated report shows up where a contains check
// would not notice it.
int countLines(std::string_view text) {
    int n = 0;
    for (const sw::LogLine& line : sw::Log::lines()) n += line.text == text ? 1 : 0;
    return n;
}

// The parts must all occur in one error line; parts spread over several lines, or found at another
// level, do not count.
bool hasErrorContaining(std::initializer_list<std::string_view> parts) {
    for (const sw::LogLine& line : sw::Log::lines()) {
        if (line.level != sw::LogLevel::error) continue;
        bool all = true;
        for (std::string_view part : parts) all = all && line.text.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Runs of the game against one save file, each as a new process would start it: fresh run
// state, a new runtime on the same file, the daily reward manager in its scene. The wall clock
// is the test's own.
class DailyRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        sw::Log::setEcho(false);
        sw::Log::clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running side by side off each other's file.
        savePath = fs::temp_directory_path() /
                   ("steelwing_state_" + std::to_string(getpid()) + "_" + info->name() + ".db");
        removeSave();
        // The lambda reads clock at each call, so pass takes effect at once. It captures the
        // fixture, so TearDown has to uninstall it before the fixture goes.
        WallClock::setForTests([this] { return clock; });
    }
    void TearDown() override {
        // The runtime goes first, so that it no longer has the save open when the files are
        // removed.
        runtime.reset();
        WallClock::setForTests({});
        GameConstants::resetForTests();
        removeSave();
    }

    // Also used between the cases of a table, so each begins without the store or the side files
    // of the one before. Removing a file that does not exist is no error.
    void removeSave() {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(savePath.string() + suffix);
    }

    DailyRewardManager& start() {
        // These statics would be fresh in a new process but survive here. Without the reset, the
        // second start of a test would look like a scene reload within the first run.
        GameConstants::resetForTests();
        DailyRewardManager::rewardDue = false;
        sw::RuntimeOptions options;
        options.savePath = savePath;
        runtime.emplace(options);
        return loadScene();
    }
    // The manager's scene loaded (again) in the running game.
    DailyRewardManager& loadScene() {
        // The object's name is part of the error text that the unreadable-save test looks for.
        sceneRoot = sw::GameObject::create("DailyReward");
        return *sceneRoot->addComponent<DailyRewardManager>();
    }
    // Takes the scene away without a quit: the runtime and the run's statics stay, which is what
    // separates a reload from a new run.
    void unloadScene() {
        sw::GameObject::destroy(sceneRoot.get());
        runtime->runFrame();
    }
    // A normal end: every component hears of the quit, then the process is gone.
    void quit() {
        runtime->runFrame();
        runtime->shutdown();
        runtime.reset();
    }

    // Between runs, straight on the file.
    std::string saved(std::string_view key) { return sw::SaveStore(savePath).getString(key, "<absent>"); }
    void save(std::string_view key, std::string_view text) { sw::SaveStore(savePath).setString(key, text); }

    // The test's clock moves here and nowhere else; running frames leaves it alone.
    void pass(TimeSpan span) { clock += span.ticks; }
    std::string textOfNow() const { return dateTimeToText(DateTime::localFromUniversal(clock)); }

    int64_t clock = 638'396'964'000'000'000; // 2024-01-01 09:00 UTC
    fs::path savePath;
    std::optional<sw::Runtime> runtime;
    sw::Handle<sw::GameObject> sceneRoot;
};

TEST_F(DailyRewardTest, FirstStartOnAFreshSaveCountsNothingAndTheQuitSavesTheRun) {
    DailyRewardManager& manager = start();
    EXPECT_TRUE(GameConstants::adjustTimer);
    EXPECT_EQ(GameConstants::gameStartTime, packDateTime(DateTime::localFromUniversal(clock)));
    EXPECT_EQ(GameConstants::difference, TimeSpan::zero());
    // With no saved quit, the old date falls back to the present moment, so no closed time is
    // counted.
    EXPECT_EQ(manager.oldDate.universalTicks(), clock);
    EXPECT_EQ(manager.currentDate.universalTicks(), clock);
    EXPECT_FALSE(sw::Log::contains("Claim Reward"));

    pass(TimeSpan::fromMinutes(10));
    quit();
    EXPECT_EQ(saved(lastQuit), textOfNow());
    EXPECT_EQ(saved(account), "00:10:00");
}

TEST_F(DailyRewardTest, TheAccountAddsTheTimeClosedAndTheTimeOpenAcrossRuns) {
    start();
    pass(TimeSpan::fromMinutes(10));
    quit();
    const int64_t quitAt = clock;

    pass(TimeSpan::fromHours(5));
    DailyRewardManager& manager = start();
    EXPECT_EQ(manager.oldDate.universalTicks(), quitAt);
    // The first run saved 10 min and the game was closed for 5 h, which makes 5:10 at this start.
    // The 30 min run below brings the saved account to 5:40.
    EXPECT_EQ(GameConstants::difference, TimeSpan::fromHours(5) + TimeSpan::fromMinutes(10));
    EXPECT_TRUE(sw::Log::contains("hours: 5"));

    pass(TimeSpan::fromMinutes(30));
    quit();
    EXPECT_EQ(saved(account), "05:40:00");
}

TEST_F(DailyRewardTest, AFullDayResetsTheAccountAtTheNextStart) {
    struct Case {
        const char* savedAccount;
        TimeSpan closed;
        bool reset;
        const char* afterAQuarterHourRun;
    };
    // The day is judged at the start, on saved account plus time closed. 20 h + 4 h is exactly 24
    // h and resets; one tick less does not, and the 15 min run then saves more than a day. The
    // third account is over a day with no time closed. The last gives -1 h + 2 h = 1 h, then 1:15
    // at the quit. After a reset only the 15 min run remains.
    const std::vector<Case> cases = {
        {"20:00:00", TimeSpan::fromHours(4), true, "00:15:00"},
        {"20:00:00", TimeSpan::fromHours(4) - TimeSpan{1}, false, "1.00:14:59.9999999"},
        {"1.02:03:04.5000000", TimeSpan::zero(), true, "00:15:00"},
        {"-01:00:00", TimeSpan::fromHours(2), false, "01:15:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedAccount);
        removeSave();
        // An earlier case's claim line would otherwise satisfy the check for this one.
        sw::Log::clear();
        // The last quit is set to the present moment, so c.closed is exactly the time the game
        // counts as closed.
        save(lastQuit, dateTimeToText(DateTime::localFromUniversal(clock)));
        save(account, c.savedAccount);
        pass(c.closed);

        start();
        EXPECT_EQ(sw::Log::contains("Claim Reward"), c.reset);
        EXPECT_EQ(DailyRewardManager::rewardDue, c.reset) << "a reset day's reward is due";
        if (c.reset) {
            EXPECT_EQ(GameConstants::difference, TimeSpan::zero());
        }
        pass(TimeSpan::fromMinutes(15));
        quit();
        EXPECT_EQ(saved(account), c.afterAQuarterHourRun);
    }
}

TEST_F(DailyRewardTest, UnreadableSavedTextsCountAsAbsentAndAreReported) {
    save(lastQuit, "yesterday");
    save(account, "1:2");
    DailyRewardManager& manager = start();
    EXPECT_TRUE(hasErrorContaining({"DailyRewardManager on 'DailyReward'", "\"sysString\"", "'yesterday'"}));
    EXPECT_TRUE(hasErrorContaining({"\"differnce\"", "'1:2'"}));
    // An unreadable quit time is treated like a missing one: the old date becomes now and the
    // account starts at zero.
    EXPECT_EQ(manager.oldDate.universalTicks(), clock);
    EXPECT_EQ(GameConstants::difference, TimeSpan::zero());
    pass(TimeSpan::fromMinutes(1));
    quit();
    EXPECT_EQ(saved(account), "00:01:00");
    EXPECT_TRUE(dateTimeFromText(saved(lastQuit)));

    // A readable quit with an unreadable account: the account starts from the time since that
    // quit, counted twice as for a save that never held one.
    save(account, "");
    pass(TimeSpan::fromHours(3));
    start();
    EXPECT_TRUE(hasErrorContaining({"\"differnce\"", "''"}));
    // The 3 h since the quit become the starting account, and the same 3 h are then added as time
    // closed: 3 + 3 = 6.
    EXPECT_EQ(GameConstants::difference, TimeSpan::fromHours(6));
}

TEST_F(DailyRewardTest, ALaterLoadInTheSameRunKeepsTheAccountItHas) {
    start();
    pass(TimeSpan::fromMinutes(10));
    quit();
    pass(TimeSpan::fromHours(1));

    start();
    const int64_t runStart = GameConstants::gameStartTime;
    EXPECT_EQ(GameConstants::difference, TimeSpan::fromMinutes(70));
    pass(TimeSpan::fromHours(1));
    unloadScene();
    DailyRewardManager& again = loadScene();
    // The start time has to stay. If the reload moved it to now, the hour already played would be
    // lost at the quit; if that hour were also added to the account, it would count twice.
    EXPECT_EQ(GameConstants::gameStartTime, runStart);
    EXPECT_EQ(GameConstants::difference, TimeSpan::fromMinutes(70));
    EXPECT_EQ(again.currentDate.universalTicks(), clock);
    pass(TimeSpan::fromHours(1));
    quit();
    // 10 min open, 1 h closed, 2 h open: the hour before the reload is counted once.
    EXPECT_EQ(saved(account), "03:10:00");

    // A reset is reported once a run, however often the scene loads.
    save(account, "1.00:00:00");
    start();
    unloadScene();
    loadScene();
    // The log has not been cleared since SetUp, so a single line also shows that the earlier runs
    // of this test reported no reset.
    EXPECT_EQ(countLines("Claim Reward"), 1);
    EXPECT_EQ(GameConstants::difference, TimeSpan::zero());
}

TEST_F(DailyRewardTest, ShowDailyAwardRaisesTheClaimAfterOneSecond) {
    DailyRewardManager& manager = start();
    int raised = 0;
    const auto token = DailyRewardManager::OnClaimReward.add([&] { ++raised; });
    manager.startSequence(manager.ShowDailyAward());
    // One second is 60 frames. The checks stand one frame before and one after it, so rounding in
    // the frame times does not matter.
    for (int frame = 0; frame < 59; ++frame) runtime->runFrame();
    EXPECT_EQ(raised, 0);
    for (int frame = 0; frame < 2; ++frame) runtime->runFrame();
    EXPECT_EQ(raised, 1);
    // The signal is static and the listener refers to a local counter, so it must be removed
    // before the test ends.
    DailyRewardManager::OnClaimReward.remove(token);

    // With nobody listening it simply ends.
    manager.startSequence(manager.ShowDailyAward());
    for (int frame = 0; frame < 61; ++frame) runtime->runFrame();
    EXPECT_EQ(raised, 1);
}

TEST_F(DailyRewardTest, ClaimingPaysFiftyCoinsAndClosesThePanel) {
    start();
    sw::SaveStore& saves = runtime->saves();
    saves.setInt(MyPlayerPrefs::coins, 20);
    sw::GameObject* panel = sw::GameObject::create("RewardPanel");
    auto* handler = panel->addComponent<DailyAwardHandler>();
    std::vector<std::string> sounds;
    const auto claim = DailyAwardHandler::OnClaimRewardSound.add([&] { sounds.push_back("claim"); });
    const auto stamp = DailyAwardHandler::OnStampSound.add([&] { sounds.push_back("stamp"); });
    const auto scroll = DailyAwardHandler::OnScrollSound.add([&] { sounds.push_back("scroll"); });

    handler->ClaimAwardClicked();
    EXPECT_EQ(saves.getInt(MyPlayerPrefs::coins), 70);
    EXPECT_FALSE(panel->activeSelf());

    // The scene shows the panel again; its button and animation reach the handler through its
    // description.
    panel->setActive(true);
    const sw::TypeInfo* type = sw::TypeRegistry::find(std::string_view("DailyAwardHandler"));
    ASSERT_TRUE(type);
    // Invokes the operations by name, as the button and the animation do. The claim comes last
    // because it hides the panel; it adds another 50, taking 70 to 120.
    for (const char* op : {"playScrollSound", "playStampSound", "ClaimAwardClicked"}) {
        ASSERT_TRUE(type->op(op)) << op;
        type->op(op)->invoke(*handler, sw::Value{});
    }
    EXPECT_EQ(saves.getInt(MyPlayerPrefs::coins), 120);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(sounds, (std::vector<std::string>{"claim", "scroll", "stamp", "claim"}));

    // The three signals are static too, and their listeners write to the local sounds list.
    DailyAwardHandler::OnClaimRewardSound.remove(claim);
    DailyAwardHandler::OnStampSound.remove(stamp);
    DailyAwardHandler::OnScrollSound.remove(scroll);
    EXPECT_TRUE(sw::TypeRegistry::find(std::string_view("DailyRewardManager")));

    // On a fresh save the balance starts at 0.
    saves.deleteKey(MyPlayerPrefs::coins);
    panel->setActive(true);
    handler->ClaimAwardClicked();
    EXPECT_EQ(saves.getInt(MyPlayerPrefs::coins), 50);
}

} // namespace
} // namespace steelwing
