/*
 * Builds, completes and checks the header in front of a cooked body. headerOf() writes it with the
 * body's two fields zeroed, the caller appends the body, and seal() then fills those fields in;
 * bodyOf() walks the same layout from the front and hands back what follows it. The field widths
 * are repeated in headerOf(), bodyFieldsAt() and bodyOf(), so they have to change together. The
 * build-id and the hash used throughout come from executableIdentity() and hashOf().
 */
#include "engine/cooked_header.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace sw {

CookedSource CookedSource::of(std::string_view text) { return {text.size(), cooked_header::hashOf(text)}; }

namespace cooked_header {

namespace {

// Where the body's size sits: after the magic, the version, the build-id's count and bytes, and
// each source's size and hash.
std::size_t bodyFieldsAt(std::size_t identitySize, std::size_t sourceCount) {
    // With a 20-byte build-id and one source this is 8 + 4 + 4 + 20 + 16 = 52, so the body starts
    // at 68; each further source moves both by 16.
    return sizeof(CookedMagic) + 4 + 4 + identitySize + 16 * sourceCount;
}

// The next value of `bytes`, taken off its front; false when they end first.
template <class T>
bool take(std::string_view& bytes, T& out) {
    // When too few bytes are left, neither `bytes` nor `out` is changed. The copy through memcpy
    // is needed because a value may start at any address, for instance after a build-id of odd
    // length.
    if (bytes.size() < sizeof out) return false;
    std::memcpy(&out, bytes.data(), sizeof out);
    bytes.remove_prefix(sizeof out);
    return true;
}

} // namespace

std::string_view executableIdentity() {
    // Worked out on the first call and kept in a static, so the view returned stays valid after
    // the call.
    static const std::string identity = [] {
        std::string found;
        // The first object dl_iterate_phdr reports is the executable itself.
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* out) -> int {
                auto& id = *static_cast<std::string*>(out);
                for (int i = 0; i < info->dlpi_phnum && id.empty(); ++i) {
                    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                    if (segment.p_type != PT_NOTE) continue;
                    const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
                    const char* end = at + segment.p_memsz;
                    while (at + sizeof(ElfW(Nhdr)) <= end) {
                        ElfW(Nhdr) note;
                        std::memcpy(&note, at, sizeof note);
                        const char* name = at + sizeof note;
                        // Name and descriptor are each padded to a multiple of 4: a length of 5
                        // takes 8 bytes, one of 20 takes 20. The note is used only if both fit in
                        // the segment.
                        const char* desc = name + ((note.n_namesz + 3) & ~3u);
                        const char* next = desc + ((note.n_descsz + 3) & ~3u);
                        if (next > end) break;
                        // The length of 4 counts the name's closing zero, which memcmp compares
                        // too. The id is raw bytes and may hold zeros, so it is assigned by
                        // length.
                        if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                            id.assign(desc, note.n_descsz);
                            break;
                        }
                        at = next;
                    }
                }
                return 1; // the executable alone
            },
            &found);
        return found;
    }();
    return identity;
}

uint64_t hashOf(std::string_view text) {
    // Four lanes of eight bytes a step, each step a multiply: a megabyte costs about half a million
    // instructions. Each step is one-to-one in its lane's state, so any one changed word changes
    // the hash.
    constexpr uint64_t prime = 0x9E3779B97F4A7C15ull;
    // The length goes into the first lane because the last word is filled up with zeros: "a" and
    // "a" followed by a zero byte give the same word and differ only here.
    uint64_t a = 0xCBF29CE484222325ull ^ (text.size() * prime), b = 0x84222325CBF29CE4ull, c = 0x2545F4914F6CDD1Dull,
             d = 0x100000001B3ull;
    auto wordAt = [&](std::size_t at) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        return word;
    };
    std::size_t at = 0;
    for (; at + 32 <= text.size(); at += 32) {
        a = (a ^ wordAt(at)) * prime;
        b = (b ^ wordAt(at + 8)) * prime;
        c = (c ^ wordAt(at + 16)) * prime;
        d = (d ^ wordAt(at + 24)) * prime;
    }
    const std::array<uint64_t, 4> lanes = {a, b, c, d};
    uint64_t hash = lanes[0];
    // Each lane is rotated left by 23 bits before it is folded in, so equal changes in two lanes
    // do not simply cancel out.
    for (std::size_t lane = 1; lane < 4; ++lane) hash = (hash ^ ((lanes[lane] << 23) | (lanes[lane] >> 41))) * prime;
    // Takes what the 32-byte steps left over. For 70 bytes they cover 64, and one word here holds
    // the last 6 bytes and two zeros.
    for (; at < text.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, std::min<std::size_t>(8, text.size() - at));
        hash = (hash ^ word) * prime;
        hash ^= hash >> 29;
    }
    hash ^= hash >> 32;
    return hash;
}

std::string headerOf(const CookedFormat& format, std::span<const CookedSource> sources) {
    const std::string_view identity = executableIdentity();
    std::string out(format.magic.data(), format.magic.size());
    // Writes as many bytes as the argument's type has, so the types passed below set the layout:
    // the count is cast to uint32_t because bodyFieldsAt() reckons 4 bytes for it.
    auto put = [&](auto value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(format.version);
    put(static_cast<uint32_t>(identity.size()));
    out += identity;
    for (const CookedSource& source : sources) {
        put(source.size);
        put(source.hash);
    }
    put(uint64_t{0}); // body size and hash, sealed once the body is written
    put(uint64_t{0});
    return out;
}

void seal(std::string& bytes, std::size_t sourceCount) {
    // `sourceCount` must be the number of sources headerOf() was given. With a 20-byte build-id
    // and two sources, passing 1 would write over the second source's record at 52.
    const std::size_t fieldsAt = bodyFieldsAt(executableIdentity().size(), sourceCount);
    const std::size_t bodyAt = fieldsAt + 16;
    if (bytes.size() < bodyAt) return;
    const uint64_t size = bytes.size() - bodyAt;
    const uint64_t hash = hashOf(std::string_view(bytes).substr(bodyAt));
    std::memcpy(bytes.data() + fieldsAt, &size, 8);
    std::memcpy(bytes.data() + fieldsAt + 8, &hash, 8);
}

std::optional<std::string_view> bodyOf(std::string_view bytes, const CookedFormat& format,
                                       std::span<const CookedSource> sources, std::string& why) {
    const std::string_view identity = executableIdentity();
    // `why` is not cleared in this function, so it must come in empty for the caller to tell a
    // quiet mismatch from a fault.
    if (identity.empty()) return std::nullopt;
    // Anything that does not match is a cooked file of something else, not a fault.
    CookedMagic fileMagic{};
    uint32_t version = 0, identitySize = 0;
    if (!take(bytes, fileMagic) || fileMagic != format.magic) {
        why = std::string("it is not ") + format.what + " (its magic is wrong)";
        return std::nullopt;
    }
    const std::string endsEarly = "it ends inside its header";
    if (!take(bytes, version)) {
        why = endsEarly;
        return std::nullopt;
    }
    // Checked before anything further is read, since another version may lay out the rest
    // differently.
    if (version != format.version) return std::nullopt;
    if (!take(bytes, identitySize) || bytes.size() < identitySize) {
        why = endsEarly;
        return std::nullopt;
    }
    if (identitySize != identity.size() || bytes.substr(0, identitySize) != identity) return std::nullopt;
    bytes.remove_prefix(identitySize);
    // The file does not say how many sources it records, so `sources` must have as many entries,
    // in the same order, as when it was cooked.
    for (const CookedSource& expected : sources) {
        CookedSource recorded;
        if (!take(bytes, recorded.size) || !take(bytes, recorded.hash)) {
            why = endsEarly;
            return std::nullopt;
        }
        if (recorded != expected) return std::nullopt;
    }
    uint64_t bodySize = 0, bodyHash = 0;
    if (!take(bytes, bodySize) || !take(bytes, bodyHash)) {
        why = endsEarly;
        return std::nullopt;
    }
    // What is left is the body, and its length must be exact: bytes cut short or added at the end
    // are caught here before the hash is computed.
    if (bodySize != bytes.size()) {
        why = "its body is " + std::to_string(bytes.size()) + " bytes, its header says " + std::to_string(bodySize);
        return std::nullopt;
    }
    if (bodyHash != hashOf(bytes)) {
        why = "its body does not match its hash";
        return std::nullopt;
    }
    // A view into the caller's bytes, not a copy, so they must outlive it.
    return bytes;
}

} // namespace cooked_header
} // namespace sw
