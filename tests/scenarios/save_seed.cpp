// Prepares a save store for a scenario that needs saved state a fresh store does not have: the
// store is made empty, then each KEY=TEXT pair is written as a string.
//
//   save_seed STORE KEY=TEXT...
// Exit status 0 when written, 2 for a bad command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/save_store.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_seed STORE KEY=TEXT...\n");
        return 2;
    }
    const std::filesystem::path path = argv[1];
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path.string() + suffix);
    sw::SaveStore store(path);
    for (int i = 2; i < argc; ++i) {
        const std::string_view pair = argv[i];
        const auto eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            std::fprintf(stderr, "save_seed: '%s' is not KEY=TEXT\n", argv[i]);
            return 2;
        }
        store.setString(pair.substr(0, eq), pair.substr(eq + 1));
    }
    return 0;
}
