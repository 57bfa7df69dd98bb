#pragma once
// Owners of GL buffer and vertex-array names (move-only; deleted with their owner).
#include <cstddef>

namespace sw::frontend {

class GlBuffer {
public:
    // `target` is GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, ...
    explicit GlBuffer(unsigned target = 0x8892 /* GL_ARRAY_BUFFER */);
    ~GlBuffer();
    GlBuffer(GlBuffer&& other) noexcept;
    GlBuffer& operator=(GlBuffer&& other) noexcept;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    void bind() const;
    // Replaces the contents (GL_STATIC_DRAW when `dynamic` is false, else GL_DYNAMIC_DRAW). A
    // dynamic buffer keeps its storage while the new data fits, so per-frame uploads do not
    // reallocate.
    void upload(const void* data, std::size_t bytes, bool dynamic = false);
    unsigned id() const { return buffer_; }
    std::size_t size() const { return size_; }

private:
    unsigned target_;
    unsigned buffer_ = 0;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class VertexArray {
public:
    VertexArray();
    ~VertexArray();
    VertexArray(VertexArray&& other) noexcept;
    VertexArray& operator=(VertexArray&& other) noexcept;
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    void bind() const;
    // Float attribute `index` of `components` floats, `stride` bytes apart, from `offset`, read
    // from the bound GL_ARRAY_BUFFER; `perInstance` advances it once per instance.
    void attribute(unsigned index, int components, std::size_t stride, std::size_t offset, bool perInstance = false) const;
    unsigned id() const { return array_; }

private:
    unsigned array_ = 0;
};

} // namespace sw::frontend
