#include "engine/cooked_asset_file.h"

#include <optional>

#include "engine/cooked_assets.h"
#include "engine/cooked_scene.h"
#include "engine/cooked_stream.h"
#include "engine/json_document.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/whole_file.h"

namespace sw {

// The layout of a cooked asset file:
//   header: engine/cooked_header.h, with a source for each file of the build list up to this one
//   body:   the assets the file adds (engine/cooked_assets.h)
namespace {

constexpr CookedFormat format = {{'S', 'W', 'A', 'S', 'S', 'E', 'T', 'S'}, 1, "a cooked asset file"};

// Assets name one another by kind and name only; nothing in them is a handle or an operation.
class AssetFileWriter final : public CookedWriter {
public:
    explicit AssetFileWriter(std::string& out) : CookedWriter(out) {}
    void handle(ObjectId) override { refuse("an asset holds a reference to an object"); }
    void asset(std::string_view, const Asset*) override { refuse("an asset names an asset by number"); }
    void op(const OpInfo*) override { refuse("an asset holds a bound operation"); }
};

class AssetFileReader final : public CookedReader {
public:
    explicit AssetFileReader(std::string_view body) : CookedReader(body) {}
    ObjectId handle() override {
        fail("an asset holds a reference to an object");
        return {};
    }
    std::shared_ptr<Asset> asset(std::string_view) override {
        fail("an asset names an asset by number");
        return nullptr;
    }
    const OpInfo* op() override {
        fail("an asset holds a bound operation");
        return nullptr;
    }
};

// Reads the assets of a cooked body into `library`; false with `why` set when it is corrupt (what
// was read so far then stays in `library`).
bool readBody(std::string_view body, AssetLibrary& library, std::string& why) {
    AssetFileReader in(body);
    readCookedAssets(in, library);
    if (!in.failed() && in.left() != 0) in.fail("it has bytes after its last asset");
    if (!in.failed()) return true;
    why = in.error();
    return false;
}

} // namespace

std::vector<std::filesystem::path> CookedAssetFile::filesOfBuild(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "build.json";
    std::optional<std::string> text = readWholeFile(file);
    if (!text) return {};
    std::vector<std::string> errors;
    const std::optional<JsonDocument> build = JsonDocument::read(std::move(*text), file.string(), errors);
    if (!build) return {};
    const JsonValue assets = build->root().member("assets");
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; assets.isArray() && i < assets.size(); ++i)
        if (assets.at(i).isString()) files.push_back(dataDir / assets.at(i).asString());
    return files;
}

bool CookedAssetFile::cook(std::span<const std::filesystem::path> files, std::size_t index,
                           const std::filesystem::path& cookedFile, std::vector<std::string>& errors) {
    std::error_code ignored;
    std::filesystem::remove(cookedFile, ignored); // a file that does not cook leaves none behind
    if (index >= files.size()) {
        errors.push_back(cookedFile.string() + ": cannot be cooked: no such shared asset file in the build");
        return false;
    }
    std::vector<CookedSource> sources;
    for (std::size_t i = 0; i <= index; ++i) {
        const std::optional<FileBytes> text = readWholeBytes(files[i]);
        if (!text) {
            errors.push_back(files[i].string() + ": cannot be read");
            return false;
        }
        sources.push_back(CookedSource::of(text->view()));
    }
    // The files before it as the build reads them; their own messages are theirs to report.
    AssetLibrary before;
    std::vector<std::string> theirs;
    for (std::size_t i = 0; i < index; ++i) SceneLoader::loadAssets(files[i], before, theirs);
    AssetLibrary own;
    own.setFallback(&before);
    if (!SceneLoader::loadAssets(files[index], own, errors)) return false;
    std::string why;
    const std::string bytes = bytesOf(own, sources, why);
    if (bytes.empty()) {
        errors.push_back(files[index].string() + ": cannot be cooked: " + why);
        return false;
    }
    return writeWholeFile(cookedFile, bytes, errors);
}

std::string CookedAssetFile::bytesOf(const AssetLibrary& own, std::span<const CookedSource> sources, std::string& why) {
    if (cooked_header::executableIdentity().empty()) {
        why = "this executable has no build-id";
        return {};
    }
    std::string body;
    AssetFileWriter writer(body);
    writeCookedAssets(own, writer);
    if (!writer.refused().empty()) {
        why = writer.refused();
        return {};
    }
    std::string bytes = cooked_header::headerOf(format, sources) + body;
    seal(bytes, sources.size());
    return bytes;
}

void CookedAssetFile::seal(std::string& bytes, std::size_t sourceCount) { cooked_header::seal(bytes, sourceCount); }

bool CookedAssetFile::fromBytes(std::string_view bytes, std::span<const CookedSource> sources, AssetLibrary& library,
                                std::string& why) {
    const std::optional<std::string_view> body = cooked_header::bodyOf(bytes, format, sources, why);
    if (!body) return false;
    // Read apart first, so that a fault found halfway leaves the library as it was; the files
    // before this one are its fallback, where what it names is found.
    AssetLibrary own;
    own.setFallback(&library);
    if (!readBody(*body, own, why)) return false;
    own.forEachOwn([&](const std::string& kind, const std::shared_ptr<Asset>& asset) { library.add(kind, asset); });
    return true;
}

SharedAssetReader::SharedAssetReader(AssetLibrary& library) : library_(library) { pending_.setFallback(&library_); }

SharedAssetReader::~SharedAssetReader() { finish(); }

void SharedAssetReader::read(const std::filesystem::path& file, std::vector<std::string>& errors) {
    if (readCooked(file)) return;
    finish(); // the text is read on top of everything before it
    SceneLoader::loadAssets(file, library_, errors);
}

void SharedAssetReader::finish() {
    if (pending_.size() != 0) {
        if (library_.size() == 0) {
            pending_.setFallback(nullptr); // the library falls back to no other
            library_ = std::move(pending_);
        } else {
            pending_.forEachOwn([&](const std::string& kind, const std::shared_ptr<Asset>& asset) { library_.add(kind, asset); });
        }
    }
    startPending();
}

void SharedAssetReader::startPending() {
    pending_ = AssetLibrary();
    pending_.setFallback(&library_);
    pendingBytes_.clear();
    pendingBodies_.clear();
}

bool SharedAssetReader::readCooked(const std::filesystem::path& file) {
    if (!chainRead_ || CookedScene::directory().empty() || cooked_header::executableIdentity().empty()) return false;
    const std::optional<FileBytes> text = readWholeBytes(file);
    if (!text) {
        chainRead_ = false; // the files after it were cooked on a text this run does not have
        return false;
    }
    sources_.push_back(CookedSource::of(text->view()));
    const std::filesystem::path cooked = CookedScene::fileFor(file, CookedScene::directory());
    std::optional<FileBytes> bytes = readWholeBytes(cooked);
    if (!bytes) return false;
    std::string why;
    const std::optional<std::string_view> body = cooked_header::bodyOf(bytes->view(), format, sources_, why);
    if (body && readBody(*body, pending_, why)) {
        pendingBodies_.push_back(*body);
        pendingBytes_.push_back(std::move(*bytes)); // the body's bytes stay where they are
        return true;
    }
    if (!why.empty()) Log::error(cooked.string() + ": not used, read from the asset file's text instead: " + why);
    if (body) rereadPending(); // this file's body was read partly into them
    return false;
}

void SharedAssetReader::rereadPending() {
    const std::vector<std::string_view> bodies = pendingBodies_;
    std::vector<FileBytes> bytes = std::move(pendingBytes_);
    startPending();
    for (const std::string_view body : bodies) {
        std::string ignored; // each read whole before
        readBody(body, pending_, ignored);
        pendingBodies_.push_back(body);
    }
    pendingBytes_ = std::move(bytes);
}

} // namespace sw
