#include "state/daily_award_handler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "state/my_player_prefs.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DailyAwardHandler)

void DailyAwardHandler::ClaimAwardClicked() {
    OnClaimRewardSound.raise();
    sw::SaveStore& saves = sw::Runtime::current().saves();
    // A balance at the top of the range stays there rather than turning negative.
    const int64_t coins = int64_t{saves.getInt(MyPlayerPrefs::coins, 0)} + claimedCoins;
    saves.setInt(MyPlayerPrefs::coins, static_cast<int32_t>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max())));
    gameObject().setActive(false);
}

void DailyAwardHandler::playStampSound() { OnStampSound.raise(); }

void DailyAwardHandler::playScrollSound() { OnScrollSound.raise(); }

} // namespace steelwing
