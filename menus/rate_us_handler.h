#pragma once
// The rate-us prompt of the main menu. Rating and "never" both record the answer ("RateUs" 1),
// so the prompt never comes up again; "not now" only closes it. Recording is all the rate button
// does: it opens no page.
#include "engine/component.h"

namespace steelwing {

class RateUsHandler : public sw::Component {
public:
    void RateUsClicked();
    void NotNowClicked();
    void NeverClicked();

    SW_COMPONENT(RateUsHandler, SW_OP(RateUsClicked), SW_OP(NotNowClicked), SW_OP(NeverClicked))

private:
    static void recordAnswer();
    void close();
};

} // namespace steelwing
