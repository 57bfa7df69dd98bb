// Crash test of the save store: a writer process reports each write the store has acknowledged
// (the call returned), is killed with SIGKILL at a random moment, and the store is reopened after
// each kill to check that every acknowledged write is there.
//
//   save_crash_driver FILE KILLS SEED
//
// Write number i stores i under key "k" + (i % 64), so after a kill each key must hold the last
// acknowledged write to it or, at most, the one write that was under way. Prints a summary and
// exits 1 on the first write lost (or a store that does not come back), 0 otherwise.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/save_store.h"

namespace {

constexpr int64_t keyCount = 64;

std::string keyOf(int64_t write) { return "k" + std::to_string(write % keyCount); }

// The child: writes from `first` on, telling the parent each acknowledged number on `out`.
[[noreturn]] void writeForever(const std::filesystem::path& file, int64_t first, int out) {
    sw::SaveStore store(file);
    if (store.mode() != sw::SaveStore::Mode::saving) _exit(3);
    for (int64_t i = first;; ++i) {
        store.setInt(keyOf(i), static_cast<int32_t>(i));
        const std::string ack = std::to_string(i) + "\n";
        if (write(out, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) _exit(4);
    }
}

// Reads acknowledgements until `deadline` (then kills the writer) and to the end of the pipe.
int64_t collectAcks(int in, pid_t writer, std::chrono::steady_clock::time_point deadline) {
    int64_t last = -1;
    std::string pending;
    bool killed = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!killed && left.count() <= 0) {
            kill(writer, SIGKILL);
            killed = true;
        }
        pollfd wait{in, POLLIN, 0};
        if (poll(&wait, 1, killed ? -1 : static_cast<int>(std::max<int64_t>(left.count(), 0))) < 0) continue;
        if (!(wait.revents & (POLLIN | POLLHUP))) continue;
        char buffer[65536];
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            last = std::stoll(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (!killed) kill(writer, SIGKILL);
    return last;
}

// Every key holds the last acknowledged write to it, or the one after it that was under way.
// `inFlight` is the one write that may have landed without its acknowledgement.
bool checkAcknowledged(const sw::SaveStore& store, int64_t acknowledged, int64_t inFlight, int64_t& highest,
                       std::string& problem) {
    highest = acknowledged;
    for (int64_t key = 0; key < keyCount; ++key) {
        int64_t lastWrite = acknowledged - ((acknowledged % keyCount - key + keyCount) % keyCount);
        const int32_t found = store.getInt("k" + std::to_string(key), -1);
        if (lastWrite >= 0 && found < lastWrite) {
            problem = "key k" + std::to_string(key) + " holds " + std::to_string(found) + ", acknowledged " +
                      std::to_string(lastWrite);
            return false;
        }
        if (found > inFlight) {
            problem = "key k" + std::to_string(key) + " holds " + std::to_string(found) + ", beyond any write made";
            return false;
        }
        if (found > highest) highest = found;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: save_crash_driver FILE KILLS SEED\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    const long kills = std::atol(argv[2]);
    std::mt19937 random(static_cast<uint32_t>(std::atol(argv[3])));
    sw::Log::setEcho(false);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix);

    int64_t next = 0;          // the first write of the next writer
    int64_t acknowledgedAll = -1;
    int64_t totalAcks = 0;
    for (long k = 0; k < kills; ++k) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 2;
        const pid_t writer = fork();
        if (writer == 0) {
            close(pipeEnds[0]);
            writeForever(file, next, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // From right at the start (while the store opens) to well into a run of writes.
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random));
        const int64_t acked = collectAcks(pipeEnds[0], writer, std::chrono::steady_clock::now() + delay);
        close(pipeEnds[0]);
        int status = 0;
        waitpid(writer, &status, 0);
        if (acked >= 0) {
            acknowledgedAll = acked;
            totalAcks += acked - next + 1;
        }

        sw::SaveStore store(file);
        if (store.mode() != sw::SaveStore::Mode::saving) {
            std::fprintf(stderr, "kill %ld: the store did not come back from its file\n", k + 1);
            return 1;
        }
        int64_t highest = 0;
        std::string problem;
        const int64_t inFlight = acked >= next ? acked + 1 : next;
        if (!checkAcknowledged(store, acknowledgedAll, inFlight, highest, problem)) {
            std::fprintf(stderr, "kill %ld: an acknowledged write was lost: %s\n", k + 1, problem.c_str());
            return 1;
        }
        next = highest + 1;
    }
    std::printf("%ld kills, %lld acknowledged writes, none lost\n", kills, static_cast<long long>(totalAcks));
    return 0;
}
