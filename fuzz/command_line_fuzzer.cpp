// Any bytes as a command line (arguments split at NUL bytes): accepted or refused with a message
// naming the option, never a crash.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    sw::app::CommandLine line;
    std::string error;
    const bool accepted = sw::app::parseCommandLine(args, line, error);
    FUZZ_CHECK(accepted == error.empty(), "refused without a message, or accepted with one: " + error);
    if (accepted) {
        FUZZ_CHECK(line.frameSeconds > 0.0 && line.frameSeconds <= 1.0, "a frame outside (0, 1] s");
        FUZZ_CHECK(line.seconds > 0.0 && line.seconds / line.frameSeconds <= 2147483647.0, "a run that never ends");
    }
    return 0;
}
