#include "engine/render/particle_system.h"

namespace sw {

SW_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::play() {
    playing_ = true;
    ++playCount_;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::onEnabled() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisabled() {
    stop();
    clear();
}

} // namespace sw
