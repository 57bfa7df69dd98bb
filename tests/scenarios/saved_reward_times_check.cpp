// Checks, after a run of the game, that a save store holds the daily reward's two times in their
// saved forms: "sysString", the moment of the quit as packed date-time text (a local time, so a
// negative number, close to now), and "differnce", the account as time-span text, between zero
// and a day. Each text must be exactly what the game writes for the value it names.
//
//   saved_reward_times_check STORE
// Exit status 0 when both hold, 1 with the problems on stderr, 2 for a bad command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/save_store.h"
#include "state/date_time_text.h"
#include "state/time_span_text.h"

namespace {

using steelwing::DateTime;
using steelwing::TimeSpan;

constexpr const char* lastQuitKey = "sysString";
constexpr const char* accountKey = "differnce";
// The run that wrote the store has only just ended.
const TimeSpan recent = TimeSpan::fromDays(1);

void checkLastQuit(const sw::SaveStore& store, std::vector<std::string>& problems) {
    const std::string text = store.getString(lastQuitKey, "");
    const auto moment = steelwing::dateTimeFromText(text);
    if (!moment) {
        problems.push_back(std::string(lastQuitKey) + " holds '" + text + "', not a saved date-time");
        return;
    }
    if (steelwing::dateTimeToText(*moment) != text)
        problems.push_back(std::string(lastQuitKey) + " holds '" + text + "', not as the game writes it");
    if (moment->kind() != steelwing::DateTimeKind::local || text.front() != '-')
        problems.push_back(std::string(lastQuitKey) + " holds '" + text + "', not a local time");
    const TimeSpan age = steelwing::elapsedBetween(*moment, DateTime::now());
    if (age < TimeSpan::zero() || age > recent)
        problems.push_back(std::string(lastQuitKey) + " holds '" + text + "', not the time of a run that just ended");
}

void checkAccount(const sw::SaveStore& store, std::vector<std::string>& problems) {
    const std::string text = store.getString(accountKey, "");
    const auto span = steelwing::timeSpanFromText(text);
    if (!span) {
        problems.push_back(std::string(accountKey) + " holds '" + text + "', not a time span");
        return;
    }
    if (steelwing::timeSpanToText(*span) != text)
        problems.push_back(std::string(accountKey) + " holds '" + text + "', not as the game writes it");
    if (*span < TimeSpan::zero() || *span >= recent)
        problems.push_back(std::string(accountKey) + " holds '" + text + "', outside zero to a day");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: saved_reward_times_check STORE\n");
        return 2;
    }
    const std::filesystem::path path = argv[1];
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "%s: no such store\n", path.c_str());
        return 1;
    }
    const sw::SaveStore store(path);
    std::vector<std::string> problems;
    for (const char* key : {lastQuitKey, accountKey})
        if (!store.hasKey(key)) problems.push_back(std::string(key) + " was never saved");
    if (problems.empty()) {
        checkLastQuit(store, problems);
        checkAccount(store, problems);
    }
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", path.c_str(), p.c_str());
    if (problems.empty()) std::printf("%s: sysString and differnce hold their saved forms\n", path.c_str());
    return problems.empty() ? 0 : 1;
}
