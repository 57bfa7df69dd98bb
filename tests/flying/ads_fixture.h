#pragma once
// What the ad service's tests share: a fresh run, consent and permission state per test, the
// real clock stepped frame by frame, and a count of log lines.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/log.h"
#include "engine/runtime.h"
#include "flying/mediation_settings.h"
#include "kits/ad_network/runtime_permissions.h"

namespace steelwing::testing {

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        resetAdState();
    }
    ~AdsTest() override { resetAdState(); }

    static void resetAdState() {
        MediationSettings::userConsent = false;
        kits::RuntimePermissions::resetForTests();
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }
    // Runs frames until `seconds` of real (unscaled) time have passed from now.
    void runRealSeconds(float seconds) {
        const double end = runtime.realClock() + static_cast<double>(seconds);
        while (runtime.realClock() < end - 1e-6) runtime.runFrame();
    }
    // Runs frames until `seconds` of game time have passed since `from` (a game clock reading).
    void runGameUntil(double from, double seconds) {
        while (runtime.gameClock() - from < seconds - 1e-6) runtime.runFrame();
    }

    static int logCount(std::string_view text) {
        int count = 0;
        for (const sw::LogLine& line : sw::Log::lines())
            if (line.text.find(text) != std::string::npos) ++count;
        return count;
    }

    sw::Runtime runtime;
};

} // namespace steelwing::testing
