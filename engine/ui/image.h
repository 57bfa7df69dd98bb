#pragma once
// A UI image: a fill amount (clamped to 0..1 on every write), a colour and an optional sprite.
#include <memory>

#include "engine/assets.h"
#include "engine/component.h"

namespace sw {

class Image final : public Component {
public:
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    Color color{};
    std::shared_ptr<Texture> sprite;

    SW_COMPONENT(Image, SW_PROPERTY(fillAmount, setFillAmount), SW_FIELD(color), SW_FIELD(sprite))

private:
    float fillAmount_ = 1.0f;
};

} // namespace sw
