// Any bytes as the save file: the game either uses it or moves it aside, bytes kept, and starts a
// fresh save; it never runs in memory with the file left in place.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/save_store.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fs::path folder = sw::fuzz::scratchFolder() / "save";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "save.db";
    const std::string bytes = sw::fuzz::asText(data, size);
    sw::fuzz::writeScratch("save/save.db", data, size);
    {
        sw::SaveStore store(file);
        FUZZ_CHECK(store.mode() == sw::SaveStore::Mode::saving, "the store runs without its file");
        store.setInt("fuzz.written", 7);
    }
    // Moved aside: one file beside it holds the bytes as they were.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("save.db.corrupt-") || name.ends_with("-wal") || name.ends_with("-shm")) continue;
        ++aside;
        FUZZ_CHECK(readAll(entry.path()) == bytes, "the file moved aside lost bytes");
    }
    FUZZ_CHECK(aside <= 1, "more than one file moved aside");
    sw::SaveStore reopened(file);
    FUZZ_CHECK(reopened.mode() == sw::SaveStore::Mode::saving, "the store's own file does not open again");
    FUZZ_CHECK(reopened.getInt("fuzz.written") == 7, "a write was lost");
    sw::fuzz::forgetLog();
    return 0;
}
