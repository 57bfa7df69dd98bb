#pragma once
// A UI image: a colour, an optional sprite (a texture asset, drawn tinted by the colour) and a
// fill amount (clamped to 0..1 on every write). With a fill method other than "none" only the
// filled part is drawn: a bar from its origin side, or a pie from its origin edge. An image
// that is a raycast target (the default) catches taps, so a panel blocks the widgets below it.
#include <memory>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/ui/named_choice.h"
#include "engine/ui/ui_layout.h"

namespace sw {

enum class FillMethod { none, horizontal, vertical, radial };
// How the rect is drawn: "auto" is a raised panel on a button's own image and a flat rectangle
// elsewhere; "panel" the raised, bordered panel anywhere (a dialog's card); the rest are icons
// drawn from shapes inside the rect, in the image's colour.
enum class ImageShape { automatic, flat, panel, circle, ring, padlock, check };

} // namespace sw

SW_NAMED_CHOICE(sw::FillMethod, "none", "horizontal", "vertical", "radial")
SW_NAMED_CHOICE(sw::ImageShape, "auto", "flat", "panel", "circle", "ring", "padlock", "check")

namespace sw {

class Image final : public Component {
public:
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    Color color{};
    std::shared_ptr<Texture> sprite;
    FillMethod fillMethod = FillMethod::none;
    // horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from the
    // top; radial: the pie starts at 0 the top, 1 the right, 2 the bottom, 3 the left.
    int fillOrigin = 0;
    bool fillClockwise = true; // radial only
    bool raycastTarget = true;
    ImageShape shape = ImageShape::automatic;

    // The part of `rect` a bar fill covers (all of it for "none" and "radial").
    ScreenRect filledRect(const ScreenRect& rect) const;

    SW_COMPONENT(Image, SW_PROPERTY(fillAmount, setFillAmount), SW_FIELD(color), SW_FIELD(sprite),
                 SW_FIELD(fillMethod), SW_FIELD(fillOrigin), SW_FIELD(fillClockwise), SW_FIELD(raycastTarget),
                 SW_FIELD(shape))

private:
    float fillAmount_ = 1.0f;
};

} // namespace sw
