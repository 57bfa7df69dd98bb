/*
 * Shows, fills and hides a meter image; each call does nothing when the handle is empty.
 */
#include "flying/charge_meter.h"

#include "engine/game_object.h"

namespace steelwing::charge_meter {

void restart(const sw::Handle<sw::Image>& meter) {
    if (sw::Image* image = meter.get()) {
        image->setFillAmount(0.0f);
        image->gameObject().setActive(true);
    }
}

void clear(const sw::Handle<sw::Image>& meter) {
    if (sw::Image* image = meter.get()) {
        image->setFillAmount(0.0f);
        image->gameObject().setActive(false);
    }
}

bool fillOneStep(const sw::Handle<sw::Image>& meter) {
    sw::Image* image = meter.get();
    if (!image) return false;
    // Tested before adding, so the call that fills the meter still returns false: 286 × 0.0035 =
    // 1.001, and call 287 returns true.
    if (image->fillAmount() < 1.0f) {
        image->setFillAmount(image->fillAmount() + fillPerStep);
        return false;
    }
    clear(meter);
    return true;
}

} // namespace steelwing::charge_meter
