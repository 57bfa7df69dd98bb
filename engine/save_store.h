#pragma once
// The save store: ints, floats and strings under case-sensitive keys, kept on disk in a small
// database. Every value is also held in memory, so reads never touch the disk; each write goes
// straight to the database and has survived a crash of the game once the call returns.
//
// One key holds one value of one kind. Writing another kind replaces it, and reading a key as the
// wrong kind gives the default, as if the key were absent. Nothing here throws; a failing disk is
// reported in the log and the game carries on with the values in memory.
//
// Not thread-safe: use one store from one thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

enum class SavedKind { integer, real, text };

class SaveStore {
public:
    // Where the store's writes go.
    enum class Mode {
        saving,        // to the file
        readOnly,      // the file or its folder cannot be written: its values are read, writes stay in memory
        inMemory,      // no file could be used (or ":memory:" was asked for)
        heldElsewhere, // another copy of the game has the file open; nothing was read from it
    };

    // Opens or creates the store at `path`; ":memory:" gives a private in-memory store.
    // Missing parent folders are created. A file that cannot be opened as the store for a reason
    // inside it (not a database, a damaged header or page, other tables or columns) is renamed to
    // "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC, plus "-N" if taken) together with its -wal/-shm
    // files, bytes unchanged, and a fresh store starts at `path`. Reasons outside the file leave
    // it untouched: a file or folder that cannot be written is read only (Mode::readOnly), a file
    // another copy holds is not read (Mode::heldElsewhere), anything else (a full disk, a path
    // that is a folder) runs in memory. Each case says so once in the log.
    explicit SaveStore(const std::filesystem::path& path);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // $XDG_DATA_HOME/steelwing/save.db when XDG_DATA_HOME is set and absolute,
    // else $HOME/.local/share/steelwing/save.db.
    static std::filesystem::path defaultPath();

    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;

    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Folds the log of recent writes back into the file once it has grown (a checkpoint, which
    // syncs the disk). Called between frames, so a write itself never waits for a sync; a log
    // that grows far beyond that is folded back by the write that finds it so.
    void tidy();

    bool hasKey(std::string_view key) const;
    // Every key with the kind of its value, in key order (for tools such as the session recorder).
    std::vector<std::pair<std::string, SavedKind>> entries() const;
    // For tools and tests; the game itself never deletes.
    void deleteKey(std::string_view key);

    // The file in use (read only ones included), or ":memory:".
    const std::filesystem::path& path() const;
    // No file behind the store: nothing was read and nothing will be written.
    bool inMemory() const;
    Mode mode() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace sw
