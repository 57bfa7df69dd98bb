#pragma once
// The build's shared asset files (build.json's "assets") cooked at build time, so a start reads
// their assets as bytes instead of parsing and checking their text.
//
// Each file is cooked on top of the files before it in the build list (a model names a material
// of an earlier file): its cooked form holds the assets that file adds, and its header records the
// size and hash of its own text and of every text before it. It is used only when the header
// matches (magic, version, the running executable's build-id, those texts as they read now);
// anything else and the file is read from its text as it always was, with every message the
// same. A cooked file that matches but is corrupt is rejected with one line to the log, and the
// text is read. The cooked files sit beside the cooked scenes (CookedScene::directory()).
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/cooked_header.h"
#include "engine/whole_file.h"

namespace sw {

class CookedAssetFile {
public:
    // The shared asset files `dataDir`'s build list names, in order; empty when it names none
    // (or does not read).
    static std::vector<std::filesystem::path> filesOfBuild(const std::filesystem::path& dataDir);

    // Cooks `files[index]`, read from its text on top of the files before it, into `cookedFile`.
    // False, with its messages or the reason in `errors`, when it has problems or cannot be
    // cooked; no cooked file is left then.
    static bool cook(std::span<const std::filesystem::path> files, std::size_t index,
                     const std::filesystem::path& cookedFile, std::vector<std::string>& errors);
    // The cooked bytes of `own` (the assets one file adds; its fallback holds the files' before
    // it), cooked from texts that read as `sources`; empty with `why` set when it cannot be cooked.
    static std::string bytesOf(const AssetLibrary& own, std::span<const CookedSource> sources, std::string& why);

    // Adds the assets of cooked bytes to `library` when they match `sources` (the file's text and
    // those before it) and this executable: true then. False with `why` empty when they do not
    // match, with `why` set when they are corrupt; `library` is left as it was either way.
    static bool fromBytes(std::string_view bytes, std::span<const CookedSource> sources, AssetLibrary& library,
                          std::string& why);
    // Puts the body's size and hash in the header of cooked bytes cooked from `sourceCount` texts.
    static void seal(std::string& bytes, std::size_t sourceCount);
};

// Reads the build's shared asset files one after another into one library: each from its cooked
// file when one matches, else from its text (SceneLoader::loadAssets), with its messages.
//
// The files read cooked one after another are read into a library of their own over the shared
// one and handed over together (at the next file read from its text, at finish() and at the
// reader's end), in one move when the shared library is still empty, so most starts add each
// asset once. A corrupt one found among them is dropped by reading the ones before it again.
class SharedAssetReader {
public:
    // `library` is the build's shared library: it falls back to no other.
    explicit SharedAssetReader(AssetLibrary& library);
    ~SharedAssetReader();
    SharedAssetReader(const SharedAssetReader&) = delete;
    SharedAssetReader& operator=(const SharedAssetReader&) = delete;

    // Reads `file`, the next of the build list.
    void read(const std::filesystem::path& file, std::vector<std::string>& errors);
    // Puts every asset read so far into the library.
    void finish();

private:
    bool readCooked(const std::filesystem::path& file);
    void startPending();
    void rereadPending();

    AssetLibrary& library_;
    AssetLibrary pending_;                     // read cooked, not yet handed over
    std::vector<FileBytes> pendingBytes_;      // their cooked files
    std::vector<std::string_view> pendingBodies_; // the bodies in them
    std::vector<CookedSource> sources_;        // the texts read so far, in order
    bool chainRead_ = true;                    // false once a file's text could not be read
};

} // namespace sw
