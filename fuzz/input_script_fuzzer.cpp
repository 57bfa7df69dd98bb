// Any bytes as an input script: parsed or refused line by line, and every line that parses,
// written back, parses to the same line.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/input_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text = sw::fuzz::asText(data, size);
    sw::app::InputScript script;
    std::vector<std::string> errors;
    const bool parsed = sw::app::parseScript(text, "fuzzed.script", 1e6, script, errors);
    FUZZ_CHECK(parsed == errors.empty(), "a script refused without a message, or read with one");
    if (!parsed) return 0;
    for (const sw::app::ScriptAction& action : script.actions) {
        const std::string line = sw::app::describe(action);
        sw::app::InputScript again;
        std::vector<std::string> againErrors;
        FUZZ_CHECK(sw::app::parseScript(line, "again.script", 1e6, again, againErrors), line);
        FUZZ_CHECK(again.actions.size() == 1, line);
        FUZZ_CHECK(sw::app::describe(again.actions[0]) == line, line + " came back as " + sw::app::describe(again.actions[0]));
    }
    return 0;
}
