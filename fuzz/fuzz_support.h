#pragma once
// Shared by the fuzz targets: a scratch folder of this process for files the code under test
// reads by path, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/log.h"

namespace sw::fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        sw::Log::setEcho(false);
        // In memory where the machine has it: the save store syncs its files, and a disk would
        // make each run wait for that.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path dir = base / ("steelwing-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

inline std::filesystem::path writeScratch(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::filesystem::path file = scratchFolder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
    return file;
}

inline std::string asText(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The log keeps every line of the run; a fuzzer's millions of runs must not pile them up.
inline void forgetLog() { sw::Log::clear(); }

} // namespace sw::fuzz

// Stops the run loudly: libFuzzer keeps the input that got here.
#define FUZZ_CHECK(condition, message)                                                          \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", #condition, std::string(message).c_str()); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)
