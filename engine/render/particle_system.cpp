#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time.h"

namespace sw {

SW_REGISTER_COMPONENT(ParticleSystem)

namespace {

constexpr double never = std::numeric_limits<double>::infinity();
constexpr std::uint32_t burstIds = 0x80000000u; // burst particles' numbers, apart from the rate's

// A steady pseudo-random number in [0, 1) for (window, particle, channel): no state, so a moment
// drawn twice looks the same.
float hash01(std::uint32_t serial, std::uint32_t particle, std::uint32_t channel) {
    std::uint32_t h = serial * 0x9e3779b9u ^ particle * 0x85ebca6bu ^ channel * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// A direction within the cone round `axis`: `spread` 0 is the axis, 1 any way at all.
Vec3 coneDirection(Vec3 axis, float spread, std::uint32_t serial, std::uint32_t particle) {
    const float z = 1.0f - 2.0f * hash01(serial, particle, 1);
    const float angle = 6.2831853f * hash01(serial, particle, 2);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 any{ring * std::cos(angle), z, ring * std::sin(angle)};
    const Vec3 mixed = lerp(axis, any, spread);
    return magnitude(mixed) > 1e-4f ? normalized(mixed) : axis;
}

} // namespace

void ParticleSystem::play() {
    playing_ = true;
    ++playCount_;
    if (emissionEnabled) openWindow();
}

void ParticleSystem::stop() {
    playing_ = false;
    closeWindow();
}

void ParticleSystem::clear() {
    ++clearCount_;
    hasCurrent_ = hasPrevious_ = false;
    const bool emitting = windowOpen_;
    windowOpen_ = false;
    if (emitting) openWindow(false); // a system still emitting goes on from now, with no new burst
}

void ParticleSystem::setEmissionEnabled(bool on) {
    emissionEnabled = on;
    if (on && playing_) openWindow();
    else closeWindow();
}

void ParticleSystem::openWindow(bool bursts) {
    if (windowOpen_) return;
    if (hasCurrent_) {
        previous_ = current_;
        hasPrevious_ = true;
    }
    current_ = {static_cast<double>(Time::time()), never, nextSerial_++, bursts};
    hasCurrent_ = true;
    windowOpen_ = true;
}

void ParticleSystem::closeWindow() {
    if (!windowOpen_) return;
    current_.end = Time::time();
    windowOpen_ = false;
}

double ParticleSystem::emissionEnd(const Window& w) const {
    return duration > 0.0f ? std::min(w.end, w.start + static_cast<double>(duration)) : w.end;
}

void ParticleSystem::windowParticles(const Window& w, double now, std::vector<Particle>* out, std::size_t& count,
                                     std::size_t budget) const {
    if (lifetime <= 0.0f || now < w.start) return;
    const auto life = static_cast<double>(lifetime);
    const auto perSecond = static_cast<double>(rate);
    // The emission flag may have been written directly: then nothing new comes from now on.
    const bool cutNow = windowOpen_ && &w == &current_ && !isEmitting();
    const double end = cutNow ? std::min(emissionEnd(w), now) : emissionEnd(w);
    auto emit = [&](std::uint32_t id, double born) {
        if (count >= budget) return;
        const double ageSeconds = std::max(now - born, 0.0);
        if (now - born < -1e-6 || ageSeconds >= life) return;
        ++count;
        if (!out) return;
        const auto seconds = static_cast<float>(ageSeconds);
        const float t = seconds / lifetime;
        const float pace = speed * (0.5f + 0.5f * hash01(w.serial, id, 3));
        Particle p;
        p.offset = coneDirection(direction, spread, w.serial, id) * (pace * seconds);
        p.drop = 0.5f * gravity * seconds * seconds;
        p.size = startSize + (endSize - startSize) * t;
        p.color = lerp(startColor, endColor, t);
        p.age = t;
        out->push_back(p);
    };
    // Newest first, so a full budget keeps the freshest.
    if (rate > 0.0f) {
        // Born at start + k / rate: up to now, and strictly before the window's end (a hair of
        // slack: a duration given in single precision lands a rounding step off a birth).
        constexpr double slack = 1e-6;
        const double upToNow = std::floor((now - w.start) * perSecond + slack);
        const double beforeEnd = end == never ? upToNow : std::ceil((end - w.start) * perSecond - slack) - 1.0;
        if (std::min(upToNow, beforeEnd) >= 0.0) {
            const auto newest = static_cast<long long>(std::min(upToNow, beforeEnd));
            const auto oldest = std::max(0LL, static_cast<long long>(std::floor((now - life - w.start) * perSecond)) + 1);
            for (long long k = newest; k >= oldest && count < budget; --k)
                emit(static_cast<std::uint32_t>(k), w.start + static_cast<double>(k) / perSecond);
        }
    }
    if (w.bursts)
        for (int i = 0; i < burst && count < budget; ++i) emit(burstIds + static_cast<std::uint32_t>(i), w.start);
}

std::size_t ParticleSystem::liveParticles(double now, std::vector<Particle>& out) const {
    std::size_t count = 0;
    const auto budget = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (hasCurrent_) windowParticles(current_, now, &out, count, budget);
    if (hasPrevious_) windowParticles(previous_, now, &out, count, budget);
    return count;
}

bool ParticleSystem::hasLiveParticles(double now) const {
    std::size_t count = 0;
    if (hasCurrent_) windowParticles(current_, now, nullptr, count, 1);
    if (!count && hasPrevious_) windowParticles(previous_, now, nullptr, count, 1);
    return count > 0;
}

void ParticleSystem::onEnabled() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisabled() {
    stop();
    clear();
}

} // namespace sw
