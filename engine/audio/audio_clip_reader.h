#pragma once
// Reads one entry of an assets file's "audio" list: a bare name, or an object with the clip's
// `name`, an optional `length` in seconds and an optional `sound` (an effect) or `music`
// description (docs/sound.md). Every problem is reported at its place through the loader's
// context, so a bad description names the file, the clip and the key.
#include <cstddef>
#include <memory>

namespace sw {

class AudioClip;
class ReadContext;
class SceneValue;

// `index` is the entry's position in the list, for messages about an entry with no name.
// Returns nullptr when the entry gives no name; otherwise the clip, even when its description
// had problems (the loader fails the file on any reported problem).
std::shared_ptr<AudioClip> readAudioClip(const SceneValue& entry, std::size_t index, ReadContext& ctx);

} // namespace sw
