#pragma once
// A UI text, drawn in its object's rect: its size in reference pixels, aligned horizontally and
// vertically, wrapped at word breaks to the rect's width unless `wrap` is off.
#include <string>

#include "engine/component.h"
#include "engine/ui/named_choice.h"

namespace sw {

enum class TextAlign { left, center, right };
enum class TextVerticalAlign { top, middle, bottom };

} // namespace sw

SW_NAMED_CHOICE(sw::TextAlign, "left", "center", "right")
SW_NAMED_CHOICE(sw::TextVerticalAlign, "top", "middle", "bottom")

namespace sw {

class Text final : public Component {
public:
    std::string text;
    Color color{};
    float fontSize = 28.0f;
    TextAlign alignment = TextAlign::center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::middle;
    bool wrap = true;

    SW_COMPONENT(Text, SW_FIELD(text), SW_FIELD(color), SW_FIELD(fontSize), SW_FIELD(alignment),
                 SW_FIELD(verticalAlignment), SW_FIELD(wrap))
};

} // namespace sw
