#pragma once
// The header every cooked file starts with (cooked scenes, engine/cooked_scene.h; cooked shared
// asset files, engine/cooked_asset_file.h): what the file is, which executable wrote it, the texts
// it was cooked from and a check of its body.
//
//   magic (8 bytes), format version (u32), build-id (u32 count + bytes),
//   for each source text: its size (u64) and hash (u64), then the body's size (u64) and hash (u64)
//
// Every number is in the executable's own byte order. How many source texts there are is the
// reader's to know (a scene has one; a shared asset file has itself and the files before it).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sw {

using CookedMagic = std::array<char, 8>;

// A text a cooked file was cooked from, as its header records it.
struct CookedSource {
    uint64_t size = 0;
    uint64_t hash = 0;
    static CookedSource of(std::string_view text);
    friend bool operator==(const CookedSource&, const CookedSource&) = default;
};

struct CookedFormat {
    CookedMagic magic;
    uint32_t version;
    const char* what; // for messages: "a cooked scene"
};

namespace cooked_header {

// The running executable's GNU build-id, read from its own ELF note; empty when it has none
// (then nothing is cooked or read cooked).
std::string_view executableIdentity();
// The 64-bit hash of a text or a body the header records.
uint64_t hashOf(std::string_view text);

// The header for a body cooked from `sources` (the body's size and hash left for seal()).
std::string headerOf(const CookedFormat& format, std::span<const CookedSource> sources);
// Puts the body's size and hash in the header of cooked bytes with `sourceCount` sources.
void seal(std::string& bytes, std::size_t sourceCount);

// The body of cooked bytes whose header matches `format`, this executable and `sources`. Nothing
// with `why` empty when they are of something else (another version, executable or text, which is
// no fault); nothing with `why` set when they are corrupt (a wrong magic, a short header, a body
// that does not match its size or hash).
std::optional<std::string_view> bodyOf(std::string_view bytes, const CookedFormat& format,
                                       std::span<const CookedSource> sources, std::string& why);

} // namespace cooked_header
} // namespace sw
