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
    // Opens or creates the store at `path`; ":memory:" gives a private in-memory store.
    // Missing parent folders are created. A file that is not a readable save (not a database,
    // damaged, or holding other tables) is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC, plus
    // "-N" if taken) together with its -wal/-shm files, and a fresh store starts at `path`.
    // If no file can be used at all, the store runs in memory and says so in the log.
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

    bool hasKey(std::string_view key) const;
    // Every key with the kind of its value, in key order (for tools such as the session recorder).
    std::vector<std::pair<std::string, SavedKind>> entries() const;
    // For tools and tests; the game itself never deletes.
    void deleteKey(std::string_view key);

    // The file in use, or ":memory:".
    const std::filesystem::path& path() const;
    bool inMemory() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace sw
