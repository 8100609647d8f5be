#pragma once
// A vertex buffer written in pieces through the frame. Each piece lands after the last one
// without waiting: Mesa's software GL finishes the whole frame so far before it lets a
// buffer still in use be rewritten, so rewriting one in place costs a full flush per draw.
// When full, it takes fresh storage and the driver keeps the old one for pending draws.
#include <cstddef>

#include "platform/render/gl.h"

namespace kt::gfx {

class StreamBuffer {
 public:
  explicit StreamBuffer(std::size_t capacityBytes = std::size_t{4} << 20) : capacity_(capacityBytes) {}
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Copies `bytes` in at an offset that is a multiple of `align`, leaves the buffer bound to
  // GL_ARRAY_BUFFER and returns the offset.
  std::size_t write(const void* data, std::size_t bytes, std::size_t align);
  // Makes the storage if there is none yet and binds it to GL_ARRAY_BUFFER.
  void bind();
  GLuint id() const { return id_; }

 private:
  void renew(std::size_t atLeast);
  GLuint id_ = 0;
  std::size_t capacity_;
  std::size_t used_ = 0;
};

}  // namespace kt::gfx
