#pragma once
// Keeps an account of the real time that has passed, across runs of the game, since the account
// was last reset: the time the game was closed plus the time it was open. The account is saved
// when the game quits and read back when the manager is created; once it reaches a full day it
// is reset ("Claim Reward" in the log).
//
// Saved, both as text: "sysString", the moment of the last quit (packed date-time, see
// date_time_text.h), and "differnce" (spelled so), the account (time-span text). The run state
// keeps the first start of this run (GameConstants::gameStartTime, adjustTimer) and the account
// during the run (GameConstants::difference).
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"
#include "state/date_time_text.h"

namespace steelwing {

class DailyRewardManager : public sw::Component {
public:
    using ClaimReward = void();
    // Raised by ShowDailyAward.
    static inline sw::Event<ClaimReward> OnClaimReward;

    // A full day's account was reset in this run and its reward has not been offered yet; the
    // robot mode's main menu offers it (ShowDailyAward) the next time it shows.
    static inline bool rewardDue = false;

    static constexpr std::string_view lastQuitKey = "sysString";
    static constexpr std::string_view accountKey = "differnce";

    // The moment of the last start or quit computation.
    DateTime currentDate;
    // The moment read back: the last quit at a start, the run's first start at quit.
    DateTime oldDate;

    // Adds the time the game was closed to the account (once a run), resets a full day.
    void onCreated() override;
    // Adds the time this run was open and saves the account with the moment of the quit.
    void onApplicationQuit() override;

    // For a caller to start (manager.startSequence(manager.ShowDailyAward())): after 1 s, raises
    // OnClaimReward.
    sw::Sequence ShowDailyAward();

    SW_COMPONENT(DailyRewardManager)

private:
    DateTime readLastQuit(const DateTime& now) const;
    TimeSpan readAccount(TimeSpan fallback) const;
    DateTime runStart(const DateTime& now) const;
};

} // namespace steelwing
