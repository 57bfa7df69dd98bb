/*
 * Opens a button's store address, or logs which component and which field lacks one; fieldName
 * serves only that message.
 */
#include "flying/store_link.h"

#include "engine/application.h"
#include "engine/log.h"

namespace steelwing {

void openStorePage(const sw::Component& button, const std::string& address, const char* fieldName) {
    if (address.empty()) {
        sw::Log::error(button.describe() + ": no store page set (" + fieldName + ")");
        return;
    }
    sw::Application::openURL(address);
}

} // namespace steelwing
