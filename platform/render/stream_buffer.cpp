/*
 * Appends pieces to one GL buffer by moving a used mark forward, and starts again at offset 0 in
 * new storage when a piece does not fit. Issue the draws that use an offset before a later
 * write(), which may replace the storage.
 */
#include "platform/render/stream_buffer.h"

#include <cstring>

namespace kt::gfx {

StreamBuffer::~StreamBuffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

void StreamBuffer::renew(std::size_t atLeast) {
  while (capacity_ < atLeast) capacity_ *= 2;
  if (!id_) glGenBuffers(1, &id_);
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  used_ = 0;
}

void StreamBuffer::bind() {
  if (!id_) renew(0);
  else glBindBuffer(GL_ARRAY_BUFFER, id_);
}

std::size_t StreamBuffer::write(const void* data, std::size_t bytes, std::size_t align) {
  if (align == 0) align = 1;
  // Rounds up to any multiple, not just powers of two: 10 used bytes with align 12 give offset 12.
  std::size_t at = (used_ + align - 1) / align * align;
  if (!id_ || at + bytes > capacity_) {
    renew(bytes);
    at = 0;
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, id_);
  }
  if (bytes > 0) {
    void* p = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                               GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (p) {
      std::memcpy(p, data, bytes);
      glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
    }
  }
  used_ = at + bytes;
  return at;
}

}  // namespace kt::gfx
