/*
 * Turns the panel's clicks and animation calls into events and one payment, keeping no state of
 * its own.
 */
#include "state/daily_award_handler.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "state/my_player_prefs.h"
#include "state/saved_sum.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DailyAwardHandler)

void DailyAwardHandler::ClaimAwardClicked() {
    OnClaimRewardSound.raise();
    sw::SaveStore& saves = sw::Runtime::current().saves();
    addToSavedInt(saves, MyPlayerPrefs::coins, claimedCoins);
    // Comes last, so the sound event and the payment are done before the panel goes inactive.
    gameObject().setActive(false);
}

void DailyAwardHandler::playStampSound() { OnStampSound.raise(); }

void DailyAwardHandler::playScrollSound() { OnScrollSound.raise(); }

} // namespace steelwing
