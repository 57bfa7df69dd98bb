#pragma once
// The consent step. In the first scene of the build it asks the player, once per installation,
// whether ads may be personalised, starts the ad service with the answer and moves on to the
// next scene in build order. A player who has answered before is not asked again: the scene
// moves on after 2 s. In any other scene the component only swaps the background for the
// privacy button, through which the scene lets the player see the question again.
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class UserConsentManager : public sw::Component {
public:
    // Saved ints: the question has been answered (1), and the answer (1 yes, 0 no).
    static constexpr std::string_view termsShownKey = "TermsShown";
    static constexpr std::string_view userConsentKey = "userConsent";

    static constexpr float answeredBeforeDelay = 2.0f; // a returning player's wait before moving on
    static constexpr float answerDelay = 1.0f;         // from the answer to the next-scene step
    static constexpr float loadDelay = 1.0f;           // from starting the ad service to the load

    sw::Handle<sw::GameObject> TermsPanel;
    sw::Handle<sw::GameObject> PrivacyButton;
    sw::Handle<sw::GameObject> Background;

    void onStarted() override;

    // The panel's buttons.
    void OnClickYes();
    void OnClickNo();
    // Starts the ad service with the player's answer, then loads the next scene in build order.
    void LoadNextScene();

    SW_COMPONENT(UserConsentManager, SW_FIELD(TermsPanel), SW_FIELD(PrivacyButton), SW_FIELD(Background),
                 SW_OP(OnClickYes), SW_OP(OnClickNo), SW_OP(LoadNextScene))

private:
    bool inFirstScene() const;
    int sceneBuildIndex() const;
    void answer(bool consent);
    sw::Sequence nextSceneAfter(float seconds);
    sw::Sequence loadFollowingScene();
};

} // namespace steelwing
