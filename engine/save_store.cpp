#include "engine/save_store.h"

#include "engine/log.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace sw {
namespace fs = std::filesystem;

namespace {

// Bumped whenever the table layout changes, so an older or newer save is recognised.
constexpr int kSchemaVersion = 1;
constexpr std::string_view kMemoryPath = ":memory:";
// Long enough to ride out a save tool reading the file, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 100;
// Log pages after which tidy() folds the log back into the file (about a megabyte), and the far
// larger count at which a write does it itself.
constexpr int kTidyPages = 1000;
constexpr int kMostLogPages = 20000;

// The number stored in the `kind` column; also the index into Value.
enum class Kind : int { integer = 0, real = 1, text = 2 };
using Value = std::variant<int32_t, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

struct CloseDatabase {
    void operator()(sqlite3* db) const noexcept { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

int prepare(sqlite3* db, std::string_view sql, Statement& out, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw,
                                      nullptr);
    out.reset(raw);
    return rc;
}

// A null data pointer (an empty string_view) would bind SQL NULL instead of an empty text.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement that returns no rows we need.
int execute(sqlite3* db, std::string_view sql) {
    Statement statement;
    int rc = prepare(db, sql, statement);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string errorText(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// How an attempt to open the save went. `damaged`: the reason is inside the file (its header, its
// pages, its tables), so it is moved aside and a fresh save starts. `held`: another copy of the
// game has it open. `failed`: the reason is outside the file (the disk, the rights, memory), so
// the file is left as it is.
enum class OpenStatus { ok, damaged, held, failed };

// Only called once the file is known to be a regular file that this process may read and write,
// so an error that is not about the disk, a lock or memory comes from what the file holds: a
// "read-only" verdict then comes from a header byte, "unsupported file format" from a short or
// foreign header.
OpenStatus statusFor(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenStatus::held;
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT: return OpenStatus::failed;
    default: return OpenStatus::damaged;
    }
}

struct OpenResult {
    OpenStatus status = OpenStatus::failed;
    std::string reason;
    Database db;
    ValueMap values;
    bool fresh = false; // an empty database: the table is still to be made
};

constexpr std::string_view kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

OpenResult failure(OpenResult result, OpenStatus status, std::string reason) {
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

std::optional<float> decodeFloat(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    // The database turns NaN into NULL; give it back as NaN rather than losing the key.
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double wide = sqlite3_column_double(row, column);
        if (std::isfinite(wide) && std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
            return std::nullopt;
        return static_cast<float>(wide);  // exact: every float we wrote was widened losslessly
    }
    default: return std::nullopt;
    }
}

// One row of the table, or nothing when the row is not something this game wrote.
std::optional<Value> decodeValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == static_cast<int>(Kind::integer)) {
        if (type != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 wide = sqlite3_column_int64(row, 2);
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return Value(std::in_place_type<int32_t>, static_cast<int32_t>(wide));
    }
    if (kind == static_cast<int>(Kind::real)) {
        const std::optional<float> value = decodeFloat(row, 2);
        if (!value) return std::nullopt;
        return Value(std::in_place_type<float>, *value);
    }
    if (kind == static_cast<int>(Kind::text) && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 2));
        return Value(std::in_place_type<std::string>, text ? std::string(text, size) : std::string());
    }
    return std::nullopt;
}

int userVersion(sqlite3* db) {
    Statement statement;
    if (prepare(db, "PRAGMA user_version", statement) != SQLITE_OK) return -1;
    return sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : -1;
}

// Checks the file's pages; a damaged or foreign file is `unreadable`.
OpenResult checkIntegrity(OpenResult result) {
    Statement check;
    int rc = prepare(result.db.get(), "PRAGMA quick_check", check);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failure(std::move(result), statusFor(rc), errorText(result.db.get(), rc));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string text = verdict ? verdict : "";
    if (text != "ok")
        return failure(std::move(result), OpenStatus::damaged, "integrity check failed: " + text);
    return result;
}

// What sqlite_master holds: nothing in a new save, else exactly our table as we create it (no
// other table, index, view or trigger, no other columns or keys).
OpenResult checkSchema(OpenResult result) {
    sqlite3* db = result.db.get();
    Statement objects;
    int rc = prepare(db, "SELECT type, name, sql FROM sqlite_master", objects);
    int count = 0;
    bool ours = false;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
            ++count;
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
            const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 2));
            ours = ours || (type && name && sql && std::string_view(type) == "table" &&
                            std::string_view(name) == "entries" && std::string_view(sql) == kCreateTable);
        }
    }
    if (rc != SQLITE_DONE) return failure(std::move(result), statusFor(rc), errorText(db, rc));
    result.fresh = count == 0;
    if (result.fresh) return result;
    if (!ours || count != 1)
        return failure(std::move(result), OpenStatus::damaged,
                       ours ? "it holds more than the save table" : "it holds other tables or columns, no save data");
    if (const int version = userVersion(db); version != kSchemaVersion)
        return failure(std::move(result), OpenStatus::damaged, "unknown save version " + std::to_string(version));
    return result;
}

// Reads every saved value of a checked file.
OpenResult loadValues(OpenResult result) {
    if (result.fresh) return result;
    sqlite3* db = result.db.get();
    Statement rows;
    int rc = prepare(db, "SELECT key, kind, value FROM entries", rows);
    if (rc != SQLITE_OK) return failure(std::move(result), statusFor(rc), errorText(db, rc));
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const auto keySize = static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 0));
        std::optional<Value> value = decodeValue(rows.get());
        if (!key || !value)
            return failure(std::move(result), OpenStatus::damaged, "the save table holds a row of unknown kind");
        result.values.insert_or_assign(std::string(key, keySize), std::move(*value));
    }
    if (rc != SQLITE_DONE) return failure(std::move(result), statusFor(rc), errorText(db, rc));
    return result;
}

bool inWalMode(sqlite3* db) {
    Statement statement;
    if (prepare(db, "PRAGMA journal_mode", statement) != SQLITE_OK || sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return mode && std::string_view(mode) == "wal";
}

// Makes the file ready for writes and takes it for this run; doubles as a check that it can be
// written at all.
OpenResult prepareForWrites(OpenResult result) {
    sqlite3* db = result.db.get();
    // Durability: in WAL mode a commit appends its pages to the -wal file with write() before the
    // call returns. Once written they sit in the operating system's file cache, which outlives our
    // process, so a crash or kill -9 right after a write loses nothing and the next open replays
    // the log. synchronous=NORMAL only skips the fsync on each commit, which matters for power
    // loss or a kernel crash, not for the game dying; skipping it keeps a write in microseconds.
    // Checkpoints still sync, so even a power cut leaves a sound file, at worst missing the
    // latest writes.
    // Small pages: a write appends one page to the log, and the rows here are tiny. Only takes
    // effect on a new file, so it must come before anything is written.
    // A new save: the empty file is stamped as WAL and the table made in one transaction, all
    // unsynced. A crash or power cut before the first checkpoint can only leave an empty or
    // unreadable new save behind (moved aside at the next start), and nothing of the player's is
    // in it yet, so a new player's first start waits for no disk sync.
    // An existing save gets an empty write transaction instead. Either way this run now holds the
    // file's write lock until it closes it (locking_mode is EXCLUSIVE), so a second copy of the
    // game finds it taken instead of playing on unsaved.
    const std::string setup =
        result.fresh ? "PRAGMA page_size = 1024; PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; "
                       "BEGIN IMMEDIATE; " + std::string(kCreateTable) + "; PRAGMA user_version = " +
                           std::to_string(kSchemaVersion) + "; COMMIT; PRAGMA synchronous = NORMAL"
                     : "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; BEGIN IMMEDIATE; COMMIT";
    if (const int rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        const std::string reason = errorText(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure(std::move(result), statusFor(rc), reason);
    }
    // The file and its folder are writable (checked before), so a database that still will not
    // write or keep a log says so from its header. journal_mode answers with the mode it ended up
    // in rather than failing.
    if (sqlite3_db_readonly(db, "main") == 1)
        return failure(std::move(result), OpenStatus::damaged, "its header marks it read only");
    if (!inWalMode(db)) return failure(std::move(result), OpenStatus::damaged, "it cannot keep a write-ahead log");
    return result;
}

// The game's own rules for the file, whatever it holds: no schema code of the file runs, and
// writes to sqlite_master are refused.
void harden(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, static_cast<int*>(nullptr));
}

OpenResult openDatabase(const fs::path& path) {
    OpenResult result;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    result.db.reset(raw);
    if (rc != SQLITE_OK) return failure(std::move(result), statusFor(rc), errorText(raw, rc));
    // Until the file is known to be good, closing it must not fold the -wal file into it (and
    // delete it): a file we move aside keeps its log beside it, untouched.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    harden(raw);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // The game is the file's only user while it runs. Holding the lock for the whole session
    // (set before the first read, so the -wal index lives in our memory, not a shared -shm file)
    // halves the cost of a write; a second copy of the game finds the file "locked".
    execute(raw, "PRAGMA locking_mode = EXCLUSIVE");

    result.status = OpenStatus::ok;
    result = checkIntegrity(std::move(result));
    if (result.status == OpenStatus::ok) result = checkSchema(std::move(result));
    if (result.status == OpenStatus::ok) result = loadValues(std::move(result));
    return result;
}

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

// The files that belong to a database besides the main one.
constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

bool takenWithCompanions(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (std::string_view suffix : kCompanions)
        if (fs::exists(fs::symlink_status(withSuffix(base, suffix), ec))) return true;
    return false;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return std::string(text.data(), size);
}

std::optional<fs::path> freeAsideName(const fs::path& file) {
    const std::string stem = file.filename().string() + ".corrupt-" + utcStamp();
    for (int counter = 0; counter < 1000; ++counter) {
        fs::path aside = file.parent_path() / (counter == 0 ? stem : stem + "-" + std::to_string(counter));
        if (!takenWithCompanions(aside)) return aside;
    }
    return std::nullopt;
}

// Renames `file` and its companions to a free "<name>.corrupt-<stamp>" name; nothing is deleted
// and nothing existing is overwritten. Companions go first: a stale -wal left beside a fresh
// database would be replayed into it.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const std::optional<fs::path> aside = freeAsideName(file);
    if (!aside) {
        error = "no free name to move it aside";
        return std::nullopt;
    }
    std::error_code ec;
    for (std::string_view suffix : kCompanions) {
        const fs::path companion = withSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, withSuffix(*aside, suffix), ec);
        if (ec) {
            error = "cannot rename " + quoted(companion) + ": " + ec.message();
            return std::nullopt;
        }
    }
    fs::rename(file, *aside, ec);
    if (ec) {
        error = "cannot rename it: " + ec.message();
        return std::nullopt;
    }
    return aside;
}

// A new folder only this process uses, under the system's temporary folder; empty if none can be made.
fs::path privateFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "steelwing-save-XXXXXX").string();
    if (ec) return {};
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

} // namespace

struct SaveStore::State {
    fs::path path;
    Mode mode = Mode::saving;
    ValueMap values;
    // The statement is declared after the database so that it is finalized first.
    Database db;
    Statement upsert;
    // Keys whose last write failed; each is reported once, not every frame, until it saves again.
    KeySet failingKeys;
    // Pages in the log since the last checkpoint, as the database reports after each commit.
    int logPages = 0;

    void checkpoint();

    void open(const fs::path& wanted);
    static bool canWriteBeside(const fs::path& wanted, bool exists);
    void openReadOnly(const fs::path& wanted);
    void adopt(OpenResult opened);
    void fallBackToMemory(const fs::path& wanted, const std::string& reason, ValueMap kept);

    template <typename T>
    const T* find(std::string_view key) const;
    void remember(std::string_view key, Value value);
    template <typename BindValue>
    void persist(std::string_view key, Kind kind, BindValue bindValue);
    void reportWrite(std::string_view key, int rc, std::string_view action);
};

void SaveStore::State::open(const fs::path& wanted) {
    if (wanted == kMemoryPath) {
        path = kMemoryPath;
        mode = Mode::inMemory;
        return;
    }
    std::error_code ec;
    if (wanted.has_parent_path()) fs::create_directories(wanted.parent_path(), ec);
    if (ec) {
        fallBackToMemory(wanted, "cannot create folder " + quoted(wanted.parent_path()) + ": " +
                                     ec.message(), {});
        return;
    }
    // Reasons outside the file are looked at first: they leave the file exactly as it is.
    const fs::file_status status = fs::status(wanted, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        fallBackToMemory(wanted, "it is not a file", {});
        return;
    }
    if (exists && ::access(wanted.c_str(), R_OK) != 0) {
        fallBackToMemory(wanted, "it cannot be read: " + std::error_code(errno, std::generic_category()).message(), {});
        return;
    }
    if (!canWriteBeside(wanted, exists)) {
        if (exists) openReadOnly(wanted);
        else fallBackToMemory(wanted, "its folder cannot be written", {});
        return;
    }

    OpenResult opened = openDatabase(wanted);
    if (opened.status == OpenStatus::ok) opened = prepareForWrites(std::move(opened));
    if (opened.status == OpenStatus::damaged) {
        opened.db.reset();  // closed before it is renamed
        std::string error;
        const std::optional<fs::path> aside = moveAside(wanted, error);
        if (!aside) {
            fallBackToMemory(wanted, "unreadable save (" + opened.reason + ") that could not be "
                                     "moved aside: " + error, {});
            return;
        }
        Log::error("save file " + quoted(wanted) + " is unreadable (" + opened.reason +
                   "); moved it to " + quoted(*aside) + " and started a fresh save");
        opened = openDatabase(wanted);
        if (opened.status == OpenStatus::ok) opened = prepareForWrites(std::move(opened));
    }
    if (opened.status == OpenStatus::held) {
        path = kMemoryPath;
        mode = Mode::heldElsewhere;
        Log::error("save file " + quoted(wanted) + " is in use by another copy of the game (" + opened.reason +
                   "); close that copy first");
        return;
    }
    if (opened.status != OpenStatus::ok) {
        fallBackToMemory(wanted, opened.reason, std::move(opened.values));
        return;
    }
    path = wanted;
    adopt(std::move(opened));
}

// The file itself and its folder (for the -wal file beside it) must both be writable.
bool SaveStore::State::canWriteBeside(const fs::path& wanted, bool exists) {
    const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    return !exists || ::access(wanted.c_str(), W_OK) == 0;
}

// A save the game may read but not write: its progress is shown and nothing is written. The file
// and its -wal are read through a private copy, so the log's latest writes count too and the
// original is never touched (not even by a lock).
void SaveStore::State::openReadOnly(const fs::path& wanted) {
    const std::string notSaved = "save file " + quoted(wanted) +
                                 " or its folder cannot be written: your progress is shown but will not be saved";
    std::error_code ec;
    const fs::path copyFolder = privateFolder();
    OpenResult opened;
    if (!copyFolder.empty()) {
        const fs::path copy = copyFolder / "save.db";
        bool copied = fs::copy_file(wanted, copy, ec) && !ec;
        const fs::path wal = withSuffix(wanted, "-wal");
        if (copied && fs::exists(fs::symlink_status(wal, ec))) copied = fs::copy_file(wal, withSuffix(copy, "-wal"), ec) && !ec;
        // The copies keep the original's rights; this run owns them, so it may write them.
        for (const fs::path& each : {copy, withSuffix(copy, "-wal")})
            if (copied && fs::exists(each, ec)) fs::permissions(each, fs::perms::owner_read | fs::perms::owner_write, ec);
        if (copied) opened = openDatabase(copy);
        else opened.reason = "cannot copy it: " + ec.message();
        opened.db.reset();
        fs::remove_all(copyFolder, ec);
    } else {
        opened.reason = "no private folder to read it through";
    }
    path = wanted;
    mode = Mode::readOnly;
    if (opened.status == OpenStatus::ok) {
        values = std::move(opened.values);
        Log::error(notSaved);
    } else {
        Log::error(notSaved + " (and it cannot be read either: " + opened.reason + ")");
    }
}

void SaveStore::State::adopt(OpenResult opened) {
    const int rc = prepare(opened.db.get(),
                           "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           upsert, SQLITE_PREPARE_PERSISTENT);
    if (rc != SQLITE_OK) {
        const std::string reason = errorText(opened.db.get(), rc);
        upsert.reset();
        fallBackToMemory(path, reason, std::move(opened.values));
        return;
    }
    // The file is good: from now on closing it may fold the log back in as usual. While it is
    // open, the log is folded back by tidy() between frames rather than by whichever write
    // happens to fill it (a checkpoint syncs the log and the file: no write should wait for it).
    sqlite3_db_config(opened.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    execute(opened.db.get(), "PRAGMA wal_autocheckpoint = 0");
    sqlite3_wal_hook(
        opened.db.get(),
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<State*>(self)->logPages = pages;
            return SQLITE_OK;
        },
        this);
    values = std::move(opened.values);
    db = std::move(opened.db);
}

void SaveStore::State::fallBackToMemory(const fs::path& wanted, const std::string& reason,
                                        ValueMap kept) {
    Log::error("cannot use save file " + quoted(wanted) + " (" + reason +
               "); this run keeps its progress in memory only and will not be saved");
    path = kMemoryPath;
    mode = Mode::inMemory;
    values = std::move(kept);
}

template <typename T>
const T* SaveStore::State::find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void SaveStore::State::remember(std::string_view key, Value value) {
    if (const auto it = values.find(key); it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

template <typename BindValue>
void SaveStore::State::persist(std::string_view key, Kind kind, BindValue bindValue) {
    if (!upsert) return;
    sqlite3_stmt* statement = upsert.get();
    // Every parameter is bound again on each write, so the key pointer left bound after the
    // reset below is never read.
    int rc = bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(kind));
    if (rc == SQLITE_OK) rc = bindValue(statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    reportWrite(key, rc, "save");
    sqlite3_reset(statement);
    if (logPages >= kMostLogPages) checkpoint();
}

void SaveStore::State::checkpoint() {
    if (!db) return;
    sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    logPages = 0;
}

void SaveStore::State::reportWrite(std::string_view key, int rc, std::string_view action) {
    if (rc == SQLITE_OK) {
        if (!failingKeys.empty())
            if (const auto it = failingKeys.find(key); it != failingKeys.end()) failingKeys.erase(it);
        return;
    }
    if (failingKeys.contains(key)) return;
    failingKeys.emplace(key);
    Log::error("could not " + std::string(action) + " key '" + std::string(key) + "' in " +
               quoted(path) + ": " + errorText(db.get(), rc) + " (kept in memory for this run)");
}

SaveStore::SaveStore(const fs::path& path) : state_(std::make_unique<State>()) {
    state_->open(path);
}

SaveStore::~SaveStore() = default;

fs::path SaveStore::defaultPath() {
    const fs::path inData = fs::path("steelwing") / "save.db";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const fs::path dataHome(xdg);
        if (dataHome.is_absolute()) return dataHome / inData;
    }
    return homeFolder() / ".local" / "share" / inData;
}

int32_t SaveStore::getInt(std::string_view key, int32_t def) const {
    const int32_t* value = state_->find<int32_t>(key);
    return value ? *value : def;
}

float SaveStore::getFloat(std::string_view key, float def) const {
    const float* value = state_->find<float>(key);
    return value ? *value : def;
}

std::string SaveStore::getString(std::string_view key, std::string_view def) const {
    const std::string* value = state_->find<std::string>(key);
    return value ? *value : std::string(def);
}

void SaveStore::setInt(std::string_view key, int32_t value) {
    state_->remember(key, Value(std::in_place_type<int32_t>, value));
    state_->persist(key, Kind::integer,
                    [value](sqlite3_stmt* statement) { return sqlite3_bind_int(statement, 3, value); });
}

void SaveStore::setFloat(std::string_view key, float value) {
    state_->remember(key, Value(std::in_place_type<float>, value));
    state_->persist(key, Kind::real, [value](sqlite3_stmt* statement) {
        return sqlite3_bind_double(statement, 3, static_cast<double>(value));
    });
}

void SaveStore::setString(std::string_view key, std::string_view value) {
    state_->remember(key, Value(std::in_place_type<std::string>, value));
    state_->persist(key, Kind::text,
                    [value](sqlite3_stmt* statement) { return bindText(statement, 3, value); });
}

void SaveStore::tidy() {
    if (state_->logPages >= kTidyPages) state_->checkpoint();
}

bool SaveStore::hasKey(std::string_view key) const {
    return state_->values.find(key) != state_->values.end();
}

std::vector<std::pair<std::string, SavedKind>> SaveStore::entries() const {
    std::vector<std::pair<std::string, SavedKind>> out;
    out.reserve(state_->values.size());
    for (const auto& [key, value] : state_->values) out.emplace_back(key, static_cast<SavedKind>(value.index()));
    std::sort(out.begin(), out.end());
    return out;
}

void SaveStore::deleteKey(std::string_view key) {
    if (const auto it = state_->values.find(key); it != state_->values.end())
        state_->values.erase(it);
    if (!state_->db) return;
    Statement remove;
    int rc = prepare(state_->db.get(), "DELETE FROM entries WHERE key = ?1", remove);
    if (rc == SQLITE_OK) rc = bindText(remove.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(remove.get());
    state_->reportWrite(key, rc == SQLITE_DONE ? SQLITE_OK : rc, "delete");
}

const fs::path& SaveStore::path() const { return state_->path; }

bool SaveStore::inMemory() const { return state_->mode == Mode::inMemory || state_->mode == Mode::heldElsewhere; }

SaveStore::Mode SaveStore::mode() const { return state_->mode; }

} // namespace sw
