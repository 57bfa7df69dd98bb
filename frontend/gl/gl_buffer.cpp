/*
 * Creates, fills, binds and deletes GL buffers and vertex arrays through move-only owners. The GL
 * calls here act on the current context, so one must be current when an owner is made, used or
 * destroyed. A moved-from owner holds the name 0, and its destructor makes no GL call. To lay out
 * vertices, bind the vertex array, then the buffer, then set the attributes.
 */
#include "frontend/gl/gl_buffer.h"

#include <utility>

#include <epoxy/gl.h>

namespace sw::frontend {

GlBuffer::GlBuffer(unsigned target) : target_(target) { glGenBuffers(1, &buffer_); }

GlBuffer::~GlBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

// Size and capacity are cleared with the name, so the moved-from buffer does not claim storage it
// no longer has.
GlBuffer::GlBuffer(GlBuffer&& other) noexcept
    : target_(other.target_), buffer_(std::exchange(other.buffer_, 0)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

GlBuffer& GlBuffer::operator=(GlBuffer&& other) noexcept {
    // Without this check a self-move would delete the buffer and then keep its dead name.
    if (this != &other) {
        if (buffer_) glDeleteBuffers(1, &buffer_);
        target_ = other.target_;
        buffer_ = std::exchange(other.buffer_, 0);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void GlBuffer::bind() const { glBindBuffer(target_, buffer_); }

void GlBuffer::upload(const void* data, std::size_t bytes, bool dynamic) {
    // For an element array buffer this binding is recorded in the bound vertex array, so have the
    // intended array bound first.
    bind();
    // A dynamic upload of 100 bytes allocates; one of 60 then reuses that storage, leaving size 60
    // and capacity 100; one of 120 allocates again. A static upload allocates each time.
    if (dynamic && bytes <= capacity_ && capacity_ > 0) {
        glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
    } else {
        glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        capacity_ = bytes;
    }
    size_ = bytes;
}

VertexArray::VertexArray() { glGenVertexArrays(1, &array_); }

VertexArray::~VertexArray() {
    if (array_) glDeleteVertexArrays(1, &array_);
}

VertexArray::VertexArray(VertexArray&& other) noexcept : array_(std::exchange(other.array_, 0)) {}

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
    if (this != &other) {
        if (array_) glDeleteVertexArrays(1, &array_);
        array_ = std::exchange(other.array_, 0);
    }
    return *this;
}

void VertexArray::bind() const { glBindVertexArray(array_); }

// Does not bind this array itself: the call changes whichever vertex array is bound.
void VertexArray::attribute(unsigned index, int components, std::size_t stride, std::size_t offset,
                            bool perInstance) const {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    // Set in both cases, so a divisor left from an earlier layout of this index is overwritten.
    glVertexAttribDivisor(index, perInstance ? 1u : 0u);
}

} // namespace sw::frontend
