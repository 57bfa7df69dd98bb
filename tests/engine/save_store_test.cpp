/*
 * Exercises the save store against real files: values and kinds, reopening, a killed process,
 * damaged or foreign databases, read-only places, a second copy and write errors. Each result is
 * judged by what the store returns, by what lies on disk, and by the error lines in the log.
 * Stores sit in inner blocks because a file that is still open counts as held by another copy, so
 * one store must be destroyed before the next opens the same path. Parameterised suites share one
 * fixture and vary only the damage or the place.
 */
#include "engine/save_store.h"

#include "engine/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sw {
namespace {
namespace fs = std::filesystem;

// A missing or unreadable file gives an empty string rather than an error, so compare the result
// with content known not to be empty.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces any existing content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before this returns; a failed write is not reported.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Repeatable filler: each byte is the seed plus seven times its index, wrapping at 256. Seed 'g'
// starts g, n, u, and another seed gives other content, so two bad files can be told apart.
std::string garbage(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i * 7));
    return bytes;
}

// Runs SQL on a file with a plain connection, to build saves the game did not write.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT returns from this helper only; the calling test carries on after the recorded
    // failure.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The text is copied so that SQLite's buffer can be freed and the connection closed before the
    // final check, which returns early on failure.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Returns -1 when the file, the table or the query fails, which keeps a missing table apart from
// an empty one. Opening read-only means a missing file is not created. The table name is pasted
// into the SQL because SQLite cannot bind identifiers, so pass only names fixed in the tests.
int countRows(const fs::path& file, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int(statement, 0);
    // The statement goes first, since sqlite3_close refuses a connection with unfinished
    // statements. Finalizing null does nothing, so the failure paths may come through here too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// All parts must occur in the same error line; parts spread over several lines do not count. An
// empty list matches any error line.
bool errorLineHas(const std::vector<std::string>& parts) {
    for (const LogLine& line : Log::lines()) {
        if (line.level != LogLevel::error) continue;
        bool all = true;
        for (const std::string& part : parts) all = all && line.text.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Gives each test a scratch folder of its own and an empty log. The folder is made, but no save
// file, so a test decides what the store finds there.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised suites and tests have slashes in their names, which would turn the folder
        // name into nested folders.
        for (char& c : name)
            if (c == '/') c = '-';
        // The process id keeps test programs running at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("steelwing-save-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::setEcho(false);
        // Several tests count the log lines, so they must start from none.
        Log::clear();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Log::setEcho(true);
    }

    fs::path file() const { return dir_ / "save.db"; }

    // Files moved aside for `file()`, without their -wal/-shm companions.
    std::vector<fs::path> asideFiles() const {
        // Directory order is unspecified, so with more than one result the position says nothing
        // about age.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
};

TEST_F(SaveStoreTest, AbsentAndWrongKindReadsGiveTheDefault) {
    SaveStore store(":memory:");
    EXPECT_TRUE(store.inMemory());
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getInt("missing", -7), -7);
    EXPECT_EQ(store.getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("missing", "none"), "none");
    EXPECT_FALSE(store.hasKey("missing"));

    store.setInt("int", 5);
    store.setFloat("float", 1.5f);
    store.setString("string", "text");
    // Kinds are not converted: reading the int 5 as a float gives the caller's default, not 5.0.
    EXPECT_EQ(store.getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("int", "d"), "d");
    EXPECT_EQ(store.getInt("float", -1), -1);
    EXPECT_EQ(store.getString("float", "d"), "d");
    EXPECT_EQ(store.getInt("string", -1), -1);
    EXPECT_EQ(store.getFloat("string", -1.0f), -1.0f);
}

TEST_F(SaveStoreTest, AllKindsSurviveReopeningBitExactly) {
    const std::vector<std::pair<std::string, int32_t>> ints{
        {"zero", 0}, {"minus", -1}, {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()}};
    const std::vector<std::pair<std::string, float>> floats{
        {"third", 1.0f / 3.0f},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()}};
    // The last value is built with an explicit length of 3, so the zero byte and the b after it
    // belong to it; a plain literal would end at the a.
    const std::vector<std::pair<std::string, std::string>> strings{
        {"", "the empty key"},
        {"empty", ""},
        {"quotes", "it's \"x\"'); DROP TABLE entries; --"},
        {"utf8", "Grüße, 日本"},
        {"nul inside", std::string("a\0b", 3)}};
    {
        SaveStore store(file());
        ASSERT_FALSE(store.inMemory());
        EXPECT_EQ(store.path(), file());
        for (const auto& [key, value] : ints) store.setInt(key, value);
        for (const auto& [key, value] : floats) store.setFloat(key, value);
        for (const auto& [key, value] : strings) store.setString(key, value);
        // Kept out of the list above because only being NaN is required of it, not a particular
        // bit pattern.
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setString("empty view", std::string_view{});  // null data pointer
    }
    SaveStore store(file());
    ASSERT_FALSE(store.inMemory());
    // The default of 99 is none of the stored values, so a lost key cannot pass as a correct read.
    for (const auto& [key, value] : ints) EXPECT_EQ(store.getInt(key, 99), value) << key;
    // Compared as bits because == calls -0.0 and 0.0 equal and would miss a lost sign.
    for (const auto& [key, value] : floats)
        EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat(key, 99.0f)), std::bit_cast<uint32_t>(value))
            << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(store.getString(key, "x"), value) << key;
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_TRUE(store.hasKey("empty view"));
    EXPECT_EQ(store.getString("empty view", "x"), "");
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(SaveStoreTest, KeysAreCaseSensitive) {
    {
        SaveStore store(file());
        store.setInt("Score", 1);
        store.setInt("score", 2);
        store.setInt("SCORE", 3);
    }
    SaveStore store(file());
    EXPECT_EQ(store.getInt("Score"), 1);
    EXPECT_EQ(store.getInt("score"), 2);
    EXPECT_EQ(store.getInt("SCORE"), 3);
    EXPECT_FALSE(store.hasKey("sCore"));
}

TEST_F(SaveStoreTest, WritingAnotherKindReplacesTheValueOnDisk) {
    {
        SaveStore store(file());
        store.setInt("slot", 5);
        store.setFloat("slot", 2.5f);
        store.setString("slot", "five");
        store.setString("gone", "soon");
        store.deleteKey("gone");
        EXPECT_FALSE(store.hasKey("gone"));
    }
    {
        SaveStore store(file());
        EXPECT_EQ(store.getString("slot"), "five");
        EXPECT_EQ(store.getInt("slot", -1), -1);
        EXPECT_EQ(store.getFloat("slot", -1.0f), -1.0f);
        EXPECT_FALSE(store.hasKey("gone"));
    }
    // Three writes of different kinds leave a single row for the key, and the deleted key leaves
    // none.
    EXPECT_EQ(countRows(file(), "entries"), 1);
}

TEST_F(SaveStoreTest, WriteSurvivesKillRightAfterItReturns) {
    {
        // Closed before the fork, so the child inherits no open SQLite connection and finds the
        // file free.
        SaveStore store(file());
        store.setInt("coins", 1);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SaveStore store(file());
        store.setInt("coins", 42);
        store.setFloat("fuel", 0.75f);
        store.setString("level", "dock");
        // SIGKILL allows no destructors or exit handlers, so the store gets no chance to finish
        // its work on closing.
        kill(getpid(), SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Separates the intended kill from a child that ended by itself with an exit code.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // The values live only in the log file the dead process left behind.
    EXPECT_TRUE(fs::exists(fs::path(file()) += "-wal"));

    SaveStore store(file());
    EXPECT_EQ(store.getInt("coins"), 42);
    EXPECT_EQ(store.getFloat("fuel"), 0.75f);
    EXPECT_EQ(store.getString("level"), "dock");
}

TEST_F(SaveStoreTest, GarbageFileIsMovedAsideIntactAndAFreshSaveStarts) {
    const std::string bytes = garbage(5000, 'g');
    const std::string walBytes = garbage(300, 'w');
    writeBytes(file(), bytes);
    // The suffix is appended to a copy of the path with +=, as the / operator would make it a file
    // inside a folder. This plants a log file beside the bad save, and it must travel with it.
    writeBytes(fs::path(file()) += "-wal", walBytes);
    {
        SaveStore store(file());
        EXPECT_FALSE(store.inMemory());
        EXPECT_EQ(store.path(), file());
        store.setInt("fresh", 7);
    }
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_EQ(readBytes(fs::path(aside[0]) += "-wal"), walBytes);
    // The message has to name both the save and the place it was moved to, so the player can find
    // it.
    EXPECT_TRUE(errorLineHas({file().string(), aside[0].string()}));
    EXPECT_EQ(SaveStore(file()).getInt("fresh"), 7);

    // A second bad file moments later gets a name of its own; the first is not overwritten.
    const std::string secondBytes = garbage(4000, 'h');
    writeBytes(file(), secondBytes);
    { SaveStore store(file()); }
    const std::vector<fs::path> both = asideFiles();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    // Picks whichever entry is not the earlier one, as the listing may come in either order.
    const fs::path second = both[0] == aside[0] ? both[1] : both[0];
    EXPECT_EQ(readBytes(second), secondBytes);
}

TEST_F(SaveStoreTest, DamagedPageFailsTheIntegrityCheckAndIsMovedAside) {
    {
        SaveStore store(file());
        // The values alone take 20,000 bytes, enough to push the file past the three 4096-byte
        // blocks needed below.
        for (int i = 0; i < 200; ++i) store.setString("key " + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = readBytes(file());
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Overwrites bytes 8192 to 12287. The header at the start stays whole, so the file still looks
    // like a database.
    bytes.replace(2 * 4096, 4096, std::string(4096, '\xAB'));
    writeBytes(file(), bytes);

    SaveStore store(file());
    EXPECT_FALSE(store.inMemory());
    // The whole save is replaced; entries outside the damaged block are not carried over.
    EXPECT_FALSE(store.hasKey("key 0"));
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_TRUE(errorLineHas({file().string(), aside[0].string()}));
}

// A well-formed database that is not a save this store accepts. The name becomes part of the
// test's name, where gtest allows only letters, digits and underscores.
struct ForeignSave {
    const char* name;
    const char* sql;
    const char* table;  // still readable in the file moved aside
};

class WrongSchemaTest : public SaveStoreTest, public ::testing::WithParamInterface<ForeignSave> {};

TEST_P(WrongSchemaTest, IsMovedAsideWithItsContent) {
    runSql(file(), GetParam().sql);
    {
        SaveStore store(file());
        EXPECT_FALSE(store.inMemory());
        // The SQL of every case holds an 'a', so finding none here shows that nothing was imported
        // from the foreign file.
        EXPECT_FALSE(store.hasKey("a"));
        store.setInt("a", 1);
    }
    // Counts the new save's own row, while the count below reads the foreign row in the moved
    // file.
    EXPECT_EQ(countRows(file(), "entries"), 1);

    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(countRows(aside[0], GetParam().table), 1);
    EXPECT_TRUE(errorLineHas({file().string(), aside[0].string()}));
}

// The last three cases have the same columns and differ in one detail each: a kind of 7, a text
// under kind 0, and a user_version of 2 instead of 1.
INSTANTIATE_TEST_SUITE_P(
    Saves, WrongSchemaTest,
    ::testing::Values(
        ForeignSave{"OtherTablesOnly", "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1);",
                    "scores"},
        ForeignSave{"UnknownKind",
                    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                    "INSERT INTO entries VALUES('a', 7, 1); PRAGMA user_version = 1;",
                    "entries"},
        ForeignSave{"IntKindHoldingText",
                    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                    "INSERT INTO entries VALUES('a', 0, 'x'); PRAGMA user_version = 1;",
                    "entries"},
        ForeignSave{"NewerVersion",
                    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                    "INSERT INTO entries VALUES('a', 0, 1); PRAGMA user_version = 2;",
                    "entries"}),
    [](const auto& param) { return std::string(param.param.name); });

// Saves damaged in ways that leave SQLite willing to open them, but not as the store: each is
// moved aside with its bytes and a fresh, working store starts in its place.
struct DamagedSave {
    const char* name;
    // Called with the path of a save whose store is already closed, so it may rewrite or replace
    // the file freely.
    std::function<void(const fs::path& file)> damage;
};

class DamagedSaveTest : public SaveStoreTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, IsMovedAsideWithItsBytesAndAFreshStoreIsSaved) {
    {
        SaveStore store(file());
        store.setInt("coins", 150);
    }
    GetParam().damage(file());
    // Read after the damage, since the moved file must match what the store found, not the good
    // save before it.
    const std::string bytes = readBytes(file());
    {
        SaveStore store(file());
        EXPECT_EQ(store.mode(), SaveStore::Mode::saving);
        EXPECT_EQ(store.path(), file());
        EXPECT_FALSE(store.hasKey("coins"));
        store.setInt("fresh", 1);
    }
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_TRUE(errorLineHas({file().string(), aside[0].string(), "fresh save"}));
    // Reading the value through another store proves that it reached the disk and that the
    // replacement opens cleanly.
    SaveStore reopened(file());
    EXPECT_EQ(reopened.getInt("fresh"), 1);
    EXPECT_EQ(reopened.mode(), SaveStore::Mode::saving);
}

// Rewrites the whole file with one byte changed; the size stays the same. An offset past the end
// throws std::out_of_range instead of growing the file.
void setByte(const fs::path& file, std::size_t at, char value) {
    std::string bytes = readBytes(file);
    bytes.at(at) = value;
    writeBytes(file, bytes);
}

// Offset 47 is the low byte of the big-endian schema format number, so writing 9 there makes the
// format 9. Cutting the file to 60 bytes leaves less than SQLite's 100-byte header.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveTest,
    ::testing::Values(
        // The header's write version above what SQLite knows: "attempt to write a readonly database".
        DamagedSave{"WriteVersionByte", [](const fs::path& file) { setByte(file, 18, 3); }},
        DamagedSave{"ReadVersionByte", [](const fs::path& file) { setByte(file, 19, 3); }},
        // A schema format newer than any SQLite: "unsupported file format".
        DamagedSave{"SchemaFormat", [](const fs::path& file) { setByte(file, 47, 9); }},
        DamagedSave{"ShortHeader", [](const fs::path& file) { fs::resize_file(file, 60); }},
        // The table of the store with other columns and no key: reads work, writes would not.
        DamagedSave{"ForeignColumns",
                    [](const fs::path& file) {
                        // The old database has to go first, or CREATE TABLE would fail on the
                        // existing entries table. Removing a log that is not there is no error.
                        fs::remove(file);
                        fs::remove(fs::path(file) += "-wal");
                        runSql(file, "CREATE TABLE entries(key TEXT, kind INTEGER, value, extra);"
                                     "INSERT INTO entries VALUES('coins', 0, 150, 0); PRAGMA user_version = 1;");
                    }},
        DamagedSave{"ExtraTrigger",
                    [](const fs::path& file) {
                        // The table itself stays as it was, but each insert would empty it, so
                        // writes would seem to succeed and keep nothing.
                        runSql(file, "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries; END;");
                    }}),
    [](const auto& param) { return std::string(param.param.name); });

// Runs `body` as a user who owns nothing here, so files and folders that root could still write
// are really read only; without root rights it runs as it is. Returns false when the body failed.
bool runWithoutRootRights(const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return !::testing::Test::HasFailure();
    }
    // Text still buffered at the fork would otherwise be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first, because once the user is dropped the process may no longer
        // change its group.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        body();
        // _exit does not flush stdio, so the child's failure messages would be lost without this.
        std::fflush(nullptr);
        // Failures recorded in the child stay in its memory; the exit code carries them to the
        // parent. Leaving through _exit also keeps the child from running TearDown and deleting
        // the folder the parent still uses.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal counts as failed, as does the code 3 for rights that could not be
    // dropped.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Permissions put on the save and its folder after a normal save has been written there.
struct ReadOnlyPlace {
    const char* name;
    fs::perms folder;
    fs::perms file;
};

class ReadOnlySaveTest : public SaveStoreTest, public ::testing::WithParamInterface<ReadOnlyPlace> {};

// Progress is shown, nothing is written, and the player is told once why.
TEST_P(ReadOnlySaveTest, ShowsTheProgressWritesNothingAndSaysSoOnce) {
    {
        SaveStore store(file());
        store.setInt("coins", 150);
        store.setInt("LevelsUnlocked", 4);
    }
    const std::string bytes = readBytes(file());
    fs::permissions(file(), GetParam().file);
    fs::permissions(dir_, GetParam().folder);
    const bool held = runWithoutRootRights([&] {
        // Drops earlier lines so that the count below covers this one store.
        Log::clear();
        {
            SaveStore store(file());
            EXPECT_EQ(store.mode(), SaveStore::Mode::readOnly);
            EXPECT_EQ(store.getInt("coins"), 150);
            EXPECT_EQ(store.getInt("LevelsUnlocked"), 4);
            // Both writes fail to reach the file, yet the store returns the latest value and logs
            // one line, not one per write.
            store.setInt("coins", 300);
            store.setInt("coins", 450);
            EXPECT_EQ(store.getInt("coins"), 450);
        }
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_TRUE(errorLineHas({file().string(), "cannot be written", "will not be saved"})) << Log::lines()[0].text;
    });
    // Write permission on the folder is needed again, or TearDown could not remove the files in
    // it.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(held);
    EXPECT_EQ(readBytes(file()), bytes);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(SaveStore(file()).getInt("coins"), 150);
}

// Covers group and others too, as the user that runWithoutRootRights switches to may not own the
// files.
constexpr fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Without these bits on the folder, the files in it could not be reached even for reading.
constexpr fs::perms enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// A folder without write permission is enough to block saving even when the file is writable,
// because SQLite needs to create its log beside the database.
INSTANTIATE_TEST_SUITE_P(
    Places, ReadOnlySaveTest,
    ::testing::Values(ReadOnlyPlace{"File", fs::perms::all, readable},
                      ReadOnlyPlace{"Folder", readable | enterable, fs::perms::all}),
    [](const auto& param) { return std::string(param.param.name); });

// A second copy of the game on the same file reads nothing and writes nothing: it is told the file
// is in use, and the first copy saves on.
TEST_F(SaveStoreTest, ASaveHeldByAnotherCopyIsNeitherReadNorWritten) {
    // Stays open to the end of the test, which is what makes the file count as in use.
    SaveStore first(file());
    first.setInt("coins", 150);
    {
        SaveStore second(file());
        EXPECT_EQ(second.mode(), SaveStore::Mode::heldElsewhere);
        EXPECT_FALSE(second.hasKey("coins"));
        second.setInt("coins", 1);
        EXPECT_TRUE(errorLineHas({file().string(), "in use by another copy"}));
    }
    // Being held is not taken for damage: the file stays in place under its own name.
    EXPECT_TRUE(asideFiles().empty());
    first.setInt("coins", 300);
    EXPECT_EQ(first.mode(), SaveStore::Mode::saving);
}

// A path where no save can be opened. makePath sets up the obstacle inside the test's folder and
// returns the path to try.
struct Unreachable {
    const char* name;
    std::function<fs::path(const fs::path& dir)> makePath;
};

class UnwritableTest : public SaveStoreTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(UnwritableTest, FallsBackToMemoryWithAnError) {
    const fs::path wanted = GetParam().makePath(dir_);
    SaveStore store(wanted);
    EXPECT_TRUE(store.inMemory());
    EXPECT_EQ(store.path(), ":memory:");
    // The message names the path that was asked for, as path() no longer gives it after the
    // fallback.
    EXPECT_TRUE(errorLineHas({wanted.string(), "memory"}));
    store.setInt("coins", 3);
    EXPECT_EQ(store.getInt("coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableTest,
    ::testing::Values(
        // A plain file where a folder should be: no folder can be made, even with root rights.
        Unreachable{"FolderIsAFile",
                    [](const fs::path& dir) {
                        writeBytes(dir / "blocker", "x");
                        return dir / "blocker" / "steelwing" / "save.db";
                    }},
        Unreachable{"PathIsAFolder",
                    [](const fs::path& dir) {
                        fs::create_directories(dir / "save.db");
                        return dir / "save.db";
                    }}),
    [](const auto& param) { return std::string(param.param.name); });

// Caps the size any file of this process may grow to, so the next append to the log fails.
class FileSizeCap {
public:
    explicit FileSizeCap(std::uintmax_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // fail the write instead of killing the process
        rlimit capped = saved_;
        // Only the soft limit is lowered. An ordinary process may raise it again up to the hard
        // limit, but could not undo a lowered hard limit.
        capped.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        // The limit goes back before the signal handler, so no write can meet the cap while the
        // signal would kill the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    // A copy would put the old limit and handler back a second time, possibly while another cap is
    // in force.
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit saved_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

TEST_F(SaveStoreTest, WriteErrorNamesTheKeyOnceAndKeepsTheValue) {
    {
        SaveStore store(file());
        store.setInt("coins", 1);
        {
            // The cap equals the log's present size, so whatever would make it longer fails. The
            // store must still be open here, with one write done, for the log to exist.
            const FileSizeCap cap(fs::file_size(fs::path(file()) += "-wal"));
            store.setInt("coins", 2);
            store.setInt("coins", 3);
        }
        EXPECT_EQ(store.getInt("coins"), 3);
        // Two failed writes of the same key give one line.
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_TRUE(errorLineHas({"'coins'", file().string()}));

        store.setInt("coins", 4);  // the disk works again
    }
    EXPECT_EQ(SaveStore(file()).getInt("coins"), 4);
    // Neither the write that worked nor the reopening added a line.
    EXPECT_EQ(Log::lines().size(), 1u);
}

// Restores one environment variable when the scope ends, so the changes of a test do not reach
// later ones.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // Copied, because the pointer from getenv may not survive a later setenv. No value at all
        // means the variable was unset, which differs from set but empty.
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvironmentGuard() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    // Null removes the variable, while an empty string sets it to empty; the test needs both.
    void set(const char* value) const {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(SaveStoreDefaultPath, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Unset, empty and relative values all fall back to the folder under HOME; only the absolute
    // path is followed.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/steelwing/save.db"},
        {nullptr, "/home/pilot/.local/share/steelwing/save.db"},
        {"", "/home/pilot/.local/share/steelwing/save.db"},
        {"relative/xdg", "/home/pilot/.local/share/steelwing/save.db"},
    };
    // HOME is fixed too, so the expected paths do not depend on who runs the test.
    const EnvironmentGuard home("HOME");
    const EnvironmentGuard xdg("XDG_DATA_HOME");
    home.set("/home/pilot");
    for (const Case& c : cases) {
        xdg.set(c.xdg);
        EXPECT_EQ(SaveStore::defaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace
} // namespace sw
