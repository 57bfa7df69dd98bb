#pragma once
// The daily reward panel's buttons: claiming pays 50 coins into the robot mode's balance and
// closes the panel; the panel's animation calls the stamp and scroll sounds.
//
// The sounds belong to the sound manager of the menus, which sits above this folder: the handler
// reports each one through its event and the sound manager, subscribed while it is enabled,
// plays it.
#include "engine/component.h"
#include "engine/event.h"

namespace steelwing {

class DailyAwardHandler : public sw::Component {
public:
    static constexpr int claimedCoins = 50;

    using ClaimRewardSound = void();
    using StampSound = void();
    using ScrollSound = void();
    static inline sw::Event<ClaimRewardSound> OnClaimRewardSound;
    static inline sw::Event<StampSound> OnStampSound;
    static inline sw::Event<ScrollSound> OnScrollSound;

    // The claim button: the claim sound, "coins" + 50, then the panel (this object) closes.
    void ClaimAwardClicked();
    // Called from the panel's animation.
    void playStampSound();
    void playScrollSound();

    SW_COMPONENT(DailyAwardHandler, SW_OP(ClaimAwardClicked), SW_OP(playStampSound), SW_OP(playScrollSound))
};

} // namespace steelwing
