/*
 * Checks that the option for listing components is accepted, and that the listing shows component
 * types with their fields and marks a type that serves as a base.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/component_list.h"

namespace sw::app {
namespace {

TEST(ComponentListTest, ListsEachTypeFromItsDescription) {
    std::string error;
    CommandLine options;
    ASSERT_TRUE(parseCommandLine({"--components"}, options, error)) << error;
    EXPECT_TRUE(options.listComponents);

    const std::string text = describeComponents();
    // Searching for both lines at once requires interactable to come directly below Button.
    EXPECT_NE(text.find("Button\n  field interactable: bool\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  field onClick: list\n"), std::string::npos);
    EXPECT_NE(text.find("Slider\n"), std::string::npos);
    EXPECT_NE(text.find("  field value: float\n"), std::string::npos) << "properties are fields too";
    EXPECT_NE(text.find("Collider (a base of others)\n"), std::string::npos);
}

} // namespace
} // namespace sw::app
