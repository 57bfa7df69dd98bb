/*
 * Fills a request through adders that return the request itself, so calls can be chained, and
 * looks up what was added.
 */
#include "kits/ad_network/ad_request.h"

#include <algorithm>

namespace kits {

AdRequest& AdRequest::addKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest& AdRequest::addExtra(std::string key, std::string value) {
    // A repeated key replaces its value: "k" set to "0" and then "1" leaves one entry, "1".
    extras.insert_or_assign(std::move(key), std::move(value));
    return *this;
}

AdRequest& AdRequest::addTestDevice(std::string device) {
    testDevices.push_back(std::move(device));
    return *this;
}

bool AdRequest::hasKeyword(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::string AdRequest::extra(std::string_view key) const {
    auto it = extras.find(key);
    return it == extras.end() ? std::string() : it->second;
}

} // namespace kits
