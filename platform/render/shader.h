#pragma once
// A linked GLSL program with cached uniform locations.
#include <string>
#include <unordered_map>

#include "platform/render/gl.h"

namespace kt::gfx {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(Program&& o) noexcept : id_(o.id_), uniforms_(std::move(o.uniforms_)) { o.id_ = 0; }
  Program& operator=(Program&& o) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // False with the compiler's or linker's log in `error`.
  bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace kt::gfx
