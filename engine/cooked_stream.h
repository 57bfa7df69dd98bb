#pragma once
// The bytes of a cooked scene file (engine/cooked_scene.h) as the field codecs see them: a codec
// writes its value into a CookedWriter and reads it back from a CookedReader. Numbers go as their
// bytes (the file is only ever read by the executable that wrote it); handles, assets and bound
// operations go through the scene's writer and reader, which know the scene's objects.
//
// A reader never reads past its end: a read that would sets the reader's error and gives zeros,
// and so does every read after it; the scene reader checks the error and drops what it built.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/handle.h"

namespace sw {

class Asset;
struct OpInfo;

class CookedWriter {
public:
    virtual ~CookedWriter() = default;

    // A value of a type that is all bytes (numbers, vectors, colours).
    template <class T>
    void bytesOf(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        out_->append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void bytes(const void* data, std::size_t size) {
        if (size) out_->append(static_cast<const char*>(data), size);
    }
    void count(std::size_t n) { bytesOf(static_cast<uint32_t>(n)); }
    void text(std::string_view text) {
        count(text.size());
        out_->append(text);
    }

    // A handle's target as its place in the cooked scene, or none.
    virtual void handle(ObjectId target) = 0;
    // A shared or scene asset by its kind and name, or none.
    virtual void asset(std::string_view kind, const Asset* asset) = 0;
    // An operation of a registered component type, or none.
    virtual void op(const OpInfo* op) = 0;

    // Marks the scene as one that cannot be cooked (the first reason is kept).
    void refuse(std::string why) {
        if (refused_.empty()) refused_ = std::move(why);
    }
    const std::string& refused() const { return refused_; }

protected:
    explicit CookedWriter(std::string& out) : out_(&out) {}
    void writeTo(std::string& out) { out_ = &out; }

private:
    std::string* out_;
    std::string refused_;
};

class CookedReader {
public:
    virtual ~CookedReader() = default;

    template <class T>
    T bytesOf() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (take(sizeof value)) std::memcpy(&value, at_ - sizeof value, sizeof value);
        return value;
    }
    bool flag() { return bytesOf<uint8_t>() != 0; }
    // Copies `size` bytes into `data` (zeros when they are not all there).
    void bytes(void* data, std::size_t size) {
        if (size == 0) return;
        if (take(size)) std::memcpy(data, at_ - size, size);
        else std::memset(data, 0, size);
    }
    // A count of things that take at least `leastBytes` each: one the rest of the file cannot
    // hold is an error (and reads as 0), so a corrupt count never sizes an allocation.
    std::size_t count(std::size_t leastBytes = 1) {
        const uint32_t n = bytesOf<uint32_t>();
        if (static_cast<uint64_t>(n) * (leastBytes ? leastBytes : 1) > left()) {
            fail("a count of " + std::to_string(n) + " is more than the file holds");
            return 0;
        }
        return n;
    }
    std::string text() {
        const std::size_t size = count(1);
        if (!take(size)) return {};
        return std::string(at_ - size, size);
    }

    virtual ObjectId handle() = 0;
    virtual std::shared_ptr<Asset> asset(std::string_view kind) = 0;
    virtual const OpInfo* op() = 0;

    // The first problem found; reads after it give zeros.
    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        at_ = end_;
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }

protected:
    explicit CookedReader(std::string_view bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

private:
    bool take(std::size_t size) {
        if (size <= left()) {
            at_ += size;
            return true;
        }
        fail("it ends early");
        return false;
    }

    const char* at_;
    const char* end_;
    std::string error_;
};

} // namespace sw
