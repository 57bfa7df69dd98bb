/*
 * Carries the reward account from one run to the next. The first manager created in a run loads
 * the account and adds the time since the saved quit; quitting adds the run's own length and
 * writes both values back. In between, the account lives in GameConstants, where it outlasts scene
 * loads, and adjustTimer marks that the loading is done. Saved text that cannot be read is logged
 * and replaced by a fallback.
 */
#include "state/daily_reward_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DailyRewardManager)

namespace {

sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

// Only reports: the unreadable text stays in the store until the next quit writes over it.
void reportUnreadable(const std::string& place, std::string_view key, const std::string& text,
                      std::string_view what, std::string_view instead) {
    sw::Log::error(place + ": \"" + std::string(key) + "\" in " + saves().path().string() + " holds '" + text +
                   "', which is not " + std::string(what) + "; using " + std::string(instead) + " instead");
}

} // namespace

void DailyRewardManager::onCreated() {
    const DateTime now = DateTime::now();
    // The account is read back once a run. A later load of this scene in the same run keeps
    // what the run state holds: reading the store again would count the time since the run's
    // start twice (the quit adds it too) and report a full day again after a reset.
    const bool firstStartOfRun = !GameConstants::adjustTimer;
    if (firstStartOfRun) {
        GameConstants::adjustTimer = true;
        GameConstants::gameStartTime = packDateTime(now);
    }

    currentDate = now;
    oldDate = readLastQuit(now);
    if (firstStartOfRun) {
        const TimeSpan closed = elapsedBetween(oldDate, currentDate);
        // A saved account of 20 h and 5 h closed give 25 h. On a first launch nothing is saved,
        // the last quit reads as now, and both terms are zero.
        GameConstants::difference = readAccount(closed) + closed;
    }

    sw::Log::info("Daily reward account hours: " + std::to_string(GameConstants::difference.hours()));
    if (GameConstants::difference >= TimeSpan::fromDays(1)) {
        sw::Log::info("Claim Reward");
        // The whole account is dropped, not just one day of it: 25 h leaves zero, and a three-day
        // absence still earns one reward.
        GameConstants::difference = TimeSpan::zero();
        rewardDue = true;
    }
}

void DailyRewardManager::onApplicationQuit() {
    currentDate = DateTime::now();
    oldDate = runStart(currentDate);
    GameConstants::difference = GameConstants::difference + elapsedBetween(oldDate, currentDate);
    sw::Log::info("Daily reward account: " + timeSpanToText(GameConstants::difference));

    // The saved moment is the one the run was measured to, so the next start counts on from there
    // with no gap or overlap.
    saves().setString(lastQuitKey, dateTimeToText(currentDate));
    saves().setString(accountKey, timeSpanToText(GameConstants::difference));
}

sw::Sequence DailyRewardManager::ShowDailyAward() {
    co_await sw::wait(1.0f);
    if (!OnClaimReward.empty()) OnClaimReward.raise();
}

DateTime DailyRewardManager::readLastQuit(const DateTime& now) const {
    const std::string text = saves().getString(lastQuitKey, dateTimeToText(now));
    if (auto moment = dateTimeFromText(text)) return *moment;
    reportUnreadable(describe(), lastQuitKey, text, "a saved date-time", "the current time");
    return now;
}

TimeSpan DailyRewardManager::readAccount(TimeSpan fallback) const {
    const std::string text = saves().getString(accountKey, timeSpanToText(fallback));
    if (auto span = timeSpanFromText(text)) return *span;
    reportUnreadable(describe(), accountKey, text, "a time span", "the time since the last quit");
    return fallback;
}

// Falling back to now makes the run's length zero, so the quit then saves the account unchanged.
DateTime DailyRewardManager::runStart(const DateTime& now) const {
    if (auto moment = unpackDateTime(GameConstants::gameStartTime)) return *moment;
    sw::Log::error(describe() + ": the run's start " + std::to_string(GameConstants::gameStartTime) +
                   " is not a date-time; counting this run from now");
    return now;
}

} // namespace steelwing
