#pragma once
// The main menu's about dialog: links to the publisher's pages and the privacy policy, a
// more-apps button that only clicks, and back (a reload of "GamePlay", which opens on the main
// menu). The addresses are set in the scene; a link with no address logs an error and opens
// nothing.
#include <string>

#include "engine/component.h"

namespace steelwing {

class AboutUsHandler : public sw::Component {
public:
    // Scene configuration: the pages' addresses.
    std::string facebookPage;
    std::string youTubePage;
    std::string googlePlusPage;
    std::string twitterPage;
    std::string privacyPolicyPage;

    void Fb();
    void Yt();
    void Gplus();
    void Tw();
    void PrivacyPolicy();
    void MoreAppsButton();
    void BackButtonClicked();

    SW_COMPONENT(AboutUsHandler, SW_FIELD(facebookPage), SW_FIELD(youTubePage), SW_FIELD(googlePlusPage),
                 SW_FIELD(twitterPage), SW_FIELD(privacyPolicyPage), SW_OP(Fb), SW_OP(Yt), SW_OP(Gplus), SW_OP(Tw),
                 SW_OP(PrivacyPolicy), SW_OP(MoreAppsButton), SW_OP(BackButtonClicked))

private:
    void openPage(const std::string& address, const char* field) const;
};

} // namespace steelwing
