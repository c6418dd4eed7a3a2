// GlProgram: one linked GLSL program and its uniforms by name. Made by the
// renderers when the window opens (GL context current); owned by them; freed
// with them. A failed compile or link logs the driver's message and leaves the
// program invalid (drawing with it does nothing). With a ProgramCache folder
// set, a program linked in an earlier run is taken from it instead.
#pragma once
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool build(const std::string& label, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return id_ != 0; }
  void use() const;
  unsigned id() const { return id_; }

  int location(const char* name);
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const Vec2& v);
  void set(const char* name, const Vec3& v);
  void set(const char* name, const glm::vec4& v);
  void set(const char* name, const glm::mat3& m);
  void set(const char* name, const glm::mat4& m);

 private:
  void adopt(unsigned program);
  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
