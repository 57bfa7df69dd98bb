#pragma once
// Turns a scene file into objects. The whole file is checked first: every problem is reported
// with the file and the place, and a file with any problem gives no scene at all.
// The format is described in docs/scenes.md.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/json_document.h"
#include "engine/scene.h"

namespace sw {

class SceneLoader {
public:
    // Reads `file` into a new scene whose roots are built but not yet active. Returns nullptr
    // and fills `errors` ("file: place: problem") when the file has any problem. A file is parsed,
    // checked and built once per run into a compiled scene that is never activated; a later load
    // that reads the same text (on the same shared assets) is a copy of it.
    static std::unique_ptr<Scene> load(const std::string& name, int buildIndex, const std::filesystem::path& file,
                                       const AssetLibrary* sharedAssets, std::vector<std::string>& errors);
    // The compiled scene of `file` itself, to be read only (a look at what the file holds without
    // building it again); nullptr with `errors` filled as for load(). The next load copies it.
    static std::shared_ptr<const Scene> compiled(const std::filesystem::path& file, const AssetLibrary* sharedAssets,
                                                 std::vector<std::string>& errors);
    // A new scene, built but not yet active, as load() gives it from `compiled` (which compiled()
    // gave). It cannot fail, so a caller may take the old scene down first and let the copy reuse
    // its memory.
    static std::unique_ptr<Scene> copy(const Scene& compiled, const std::string& name, int buildIndex,
                                       const AssetLibrary* sharedAssets);
    // The same from text already in memory (`file` only names it in messages).
    static std::unique_ptr<Scene> loadText(const std::string& name, int buildIndex, const std::string& text,
                                           const std::string& file, const AssetLibrary* sharedAssets,
                                           std::vector<std::string>& errors);
    // Reads a file of shared assets (the "assets" section alone) into `library`.
    static bool loadAssets(const std::filesystem::path& file, AssetLibrary& library, std::vector<std::string>& errors);
    // Drops every compiled file kept for later loads, so the next load parses its file again.
    static void forgetParsedFiles();
    // Drops the compiled files built on `sharedAssets` (which is about to change or go).
    static void forgetFilesBuiltOn(const AssetLibrary* sharedAssets);

private:
    class Builder;
    // Builds the objects of a cooked scene as Builder does from text (engine/cooked_scene.cpp).
    class CookedBuilder;
    friend class CookedScene;
    // Builds a scene from a parsed file; the document is only read.
    static std::unique_ptr<Scene> build(const std::string& name, int buildIndex, JsonValue document,
                                        const std::string& file, const AssetLibrary* sharedAssets,
                                        std::vector<std::string>& errors);
};

} // namespace sw
