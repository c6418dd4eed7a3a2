#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"

namespace eng {

namespace {
GLuint compile(const std::string& label, GLenum kind, const char* body) {
  const std::string text = GlApi::shaderSource(body);
  const char* src = text.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::error("shader " + label + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " +
               log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& label, const char* vs, const char* fs) {
  GLuint v = compile(label, GL_VERTEX_SHADER, vs);
  GLuint f = compile(label, GL_FRAGMENT_SHADER, fs);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glBindAttribLocation(p, 0, "aPos");
  glBindAttribLocation(p, 1, "aNormal");
  glBindAttribLocation(p, 2, "aUv");
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    Log::error("shader " + label + " does not link: " + log.data());
    glDeleteProgram(p);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = p;
  locations_.clear();
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int loc = id_ ? glGetUniformLocation(id_, name) : -1;
  locations_.emplace(name, loc);
  return loc;
}

void GlProgram::set(const char* n, int v) { glUniform1i(location(n), v); }
void GlProgram::set(const char* n, float v) { glUniform1f(location(n), v); }
void GlProgram::set(const char* n, const Vec2& v) { glUniform2fv(location(n), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* n, const Vec3& v) { glUniform3fv(location(n), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* n, const glm::vec4& v) { glUniform4fv(location(n), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* n, const glm::mat3& m) { glUniformMatrix3fv(location(n), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::set(const char* n, const glm::mat4& m) { glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace eng
