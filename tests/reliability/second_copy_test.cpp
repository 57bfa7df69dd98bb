// A second copy of the game started on a save that another copy holds says so and does not start:
// playing on would lose all its progress, since none of it could be saved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/save_store.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct GameRun {
    int exitStatus = -1;
    std::string errors;
};

// Runs the game headless on `save` for a second of the demo scene, its stderr kept.
GameRun runGame(const fs::path& save, const fs::path& errorFile) {
    std::vector<std::string> args{STEELWING_EXECUTABLE, "--headless", "--scene", "Demo", "--seconds", "1",
                                  "--save", save.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    GameRun run;
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    std::ifstream in(errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

TEST(SecondCopy, RefusesToStartOnASaveAnotherCopyHolds) {
    const fs::path dir = fs::temp_directory_path() / ("steelwing-second-copy-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path save = dir / "save.db";
    sw::Log::setEcho(false);
    {
        sw::SaveStore first(save);
        first.setInt("coins", 150);
        const GameRun second = runGame(save, dir / "stderr.txt");
        EXPECT_EQ(second.exitStatus, 2);
        EXPECT_NE(second.errors.find("in use by another copy of the game"), std::string::npos) << second.errors;
        EXPECT_NE(second.errors.find(save.string()), std::string::npos) << second.errors;
        first.setInt("coins", 300); // the first copy saves on
    }
    EXPECT_EQ(sw::SaveStore(save).getInt("coins"), 300);
    // Once the first copy has closed it, the game starts on it as usual.
    const GameRun later = runGame(save, dir / "stderr.txt");
    EXPECT_EQ(later.exitStatus, 0) << later.errors;
    fs::remove_all(dir);
}

} // namespace
