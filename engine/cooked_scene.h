#pragma once
// Scenes cooked at build time: a compiled scene (engine/scene_loader.h) written as bytes, so the
// first load of a scene in a run reads its own assets, lighting, objects, components and fields
// without parsing the scene file's text or checking it again.
//
// A cooked file is used only when its header matches: its magic and format version, the running
// executable's GNU build-id, and the size and hash of the scene file's text as the loader reads
// it now. Anything else (no cooked file, another executable, a changed scene) and the text path
// runs as it always did. A cooked file that matches but is corrupt is rejected with one line to
// the log, and the text path runs. What the file holds is described in docs/architecture.md.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/scene.h"

namespace sw {

class CookedScene {
public:
    // The folder of the running executable's cooked scenes, set once at start from the
    // executable's own location; empty (the default) reads none.
    static void setDirectory(std::filesystem::path directory);
    static const std::filesystem::path& directory();
    // The cooked file of the scene file `sceneFile` in `directory`.
    static std::filesystem::path fileFor(const std::filesystem::path& sceneFile, const std::filesystem::path& directory);

    // The running executable's GNU build-id, read from its own ELF note; empty when it has none
    // (then nothing is cooked or read cooked).
    static std::string_view executableIdentity();
    // The 64-bit hash of a scene file's text the header records.
    static uint64_t hashOf(std::string_view text);

    // Cooks the scene file `sceneFile` (built on `sharedAssets`) into `cookedFile`. False, with
    // the scene's load messages or the reason in `errors`, when it has problems or cannot be
    // cooked; no cooked file is left then.
    static bool cook(const std::filesystem::path& sceneFile, const std::filesystem::path& cookedFile,
                     const AssetLibrary* sharedAssets, std::vector<std::string>& errors);
    // The cooked bytes of `compiled`, the scene the text `text` of `sceneFile` compiles to; empty
    // with `why` set when it cannot be cooked.
    static std::string bytesOf(const Scene& compiled, const std::string& text, const std::string& sceneFile,
                               std::string& why);

    // The compiled scene of `sceneFile`, whose text is `text`, read from its cooked file in
    // directory() when there is one that matches; nullptr when there is none (or it is corrupt,
    // which is logged) and the text must be compiled.
    static std::unique_ptr<Scene> read(const std::filesystem::path& sceneFile, std::string_view text,
                                       const AssetLibrary* sharedAssets);
    // The same from cooked bytes in memory: nullptr with `why` empty when they do not match
    // `text` or this executable, with `why` set when they are corrupt.
    static std::unique_ptr<Scene> fromBytes(std::string_view bytes, const std::string& sceneFile, std::string_view text,
                                            const AssetLibrary* sharedAssets, std::string& why);
    // Puts the body's size and hash in the header of cooked bytes (the writer's last step).
    static void seal(std::string& bytes);
};

} // namespace sw
