#include "engine/audio/audio.h"

#include "engine/math.h"
#include "engine/runtime.h"

namespace sw {

float Audio::volume() { return Runtime::current().audio().volume; }

void Audio::setVolume(float volume) { Runtime::current().audio().volume = mathf::clamp01(volume); }

} // namespace sw
