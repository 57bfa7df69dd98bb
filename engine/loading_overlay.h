#pragma once
// Marks a loading screen: whatever a scene shows over everything while a load it asked for is on
// its way. If that load fails (the problems are in the log and the scene stays as it was), the
// overlay goes away again, so the player is back where they were instead of facing a loading
// screen for good.
#include <string>

#include "engine/component.h"

namespace sw {

class LoadingOverlay final : public Component {
public:
    void onEnabled() override;
    void onDisabled() override;

    SW_COMPONENT(LoadingOverlay)

private:
    void loadFailed(const std::string& scene);
};

} // namespace sw
