#pragma once
// Opening a store page from a button. The addresses are scene values; a button whose address was
// left empty says so in the log instead of opening nothing silently.
#include <string>

#include "engine/component.h"

namespace steelwing {

void openStorePage(const sw::Component& button, const std::string& address, const char* fieldName);

} // namespace steelwing
