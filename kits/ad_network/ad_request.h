#pragma once
// One request for an ad: the targeting keywords, the network's extra parameters (text keys and
// values, such as the non-personalised-ads switch) and the developer test devices that get test
// ads instead of real ones.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string, std::less<>> extras;
    std::vector<std::string> testDevices;

    AdRequest& addKeyword(std::string keyword);
    AdRequest& addExtra(std::string key, std::string value);
    AdRequest& addTestDevice(std::string device);

    bool hasKeyword(std::string_view keyword) const;
    // The extra's value, or empty when the request has none under `key`.
    std::string extra(std::string_view key) const;
};

} // namespace kits
