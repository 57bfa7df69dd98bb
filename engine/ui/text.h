#pragma once
// A UI text.
#include <string>

#include "engine/component.h"

namespace sw {

class Text final : public Component {
public:
    std::string text;
    Color color{};

    SW_COMPONENT(Text, SW_FIELD(text), SW_FIELD(color))
};

} // namespace sw
