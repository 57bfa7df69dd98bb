#pragma once
// SDL's disk audio driver writes what the mixer plays (S16, stereo, 48 kHz, in real time) to a
// file of the test's own. These helpers read it back: tests wait on the file (a second of wall
// time at most, for the driver's pace) and look at the samples written after a mark.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sw::testing {

class DiskSound {
public:
    static constexpr std::uintmax_t blockBytes = 1024 * 2 * sizeof(int16_t); // the mixer's block

    DiskSound() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        file_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("steelwing_") + test->test_suite_name() + "_" + test->name() + ".raw");
        std::filesystem::remove(file_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskSound() {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }

    std::uintmax_t size() const {
        std::error_code ignored;
        const std::uintmax_t s = std::filesystem::file_size(file_, ignored);
        return ignored ? 0 : s;
    }
    // The samples written from byte `from` on.
    std::vector<int16_t> samplesFrom(std::uintmax_t from) const {
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> out;
        int16_t s = 0;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) out.push_back(s);
        return out;
    }
    static bool silent(const std::vector<int16_t>& samples) {
        for (int16_t s : samples)
            if (s != 0) return false;
        return true;
    }
    bool soundsFrom(std::uintmax_t from) const { return !silent(samplesFrom(from)); }

    // Calls `step` (a frame of the game, say) every 1/60 s of wall time until `done` or `limit`
    // has passed; true when `done`.
    static bool within(const std::function<bool()>& done, const std::function<void()>& step = [] {},
                       std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        return done();
    }
    // Waits until `bytes` more have been written after `from`.
    bool writtenPast(std::uintmax_t from, std::uintmax_t bytes, const std::function<void()>& step = [] {}) const {
        return within([&] { return size() >= from + bytes; }, step);
    }

    // Whether what the mixer writes from now on is silence: the blocks in flight are let pass, the
    // next ones are read (`step` runs meanwhile, every 1/60 s).
    bool silentFromNow(const std::function<void()>& step = [] {}) const {
        const std::uintmax_t from = size() + 4 * blockBytes;
        return writtenPast(from, 4 * blockBytes, step) && silent(samplesFrom(from));
    }

private:
    std::filesystem::path file_;
};

} // namespace sw::testing
