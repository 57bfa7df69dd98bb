#include "kits/minimap/minimap.h"

#include "engine/game_object.h"

namespace kits {

SW_REGISTER_COMPONENT(Minimap)

void Minimap::show() { setShown(true); }
void Minimap::hide() { setShown(false); }

void Minimap::setShown(bool shown) {
    isShown = shown;
    if (auto* p = panel.get()) p->setActive(shown);
}

void Minimap::onLateFrame() {
    const sw::Transform* t = target.get();
    if (!t) return;
    sw::Transform& self = transform();
    self.setPosition(t->position() + sw::Vec3::up() * height);
    const float heading = rotateWithTarget ? t->eulerAngles().y : 0.0f;
    self.setRotation(sw::Quat::fromEuler({90.0f, heading, 0.0f}));
}

} // namespace kits
