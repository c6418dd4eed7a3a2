/*
 * Turns a pair of shader bodies into a linked GL program and sets its uniforms by name. A build
 * first tries the program cache, and on a miss compiles, links and stores the result there for a
 * later run. Either way the finished program is adopted, which replaces the one held before and
 * empties the table of uniform locations. The setters write to whichever program is current in GL,
 * so use() has to come before them.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/ProgramCache.h"

namespace eng {

namespace {
GLuint compile(const std::string& label, GLenum kind, const std::string& text) {
  const char* src = text.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so that an empty log still reads as a valid empty string.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::error("shader " + label + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The attribute slots every mesh's vertex layout uses.
void bindAttributes(GLuint p) {
  glBindAttribLocation(p, 0, "aPos");
  glBindAttribLocation(p, 1, "aNormal");
  glBindAttribLocation(p, 2, "aUv");
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& label, const char* vs, const char* fs) {
  const std::string vText = GlApi::shaderSource(vs), fText = GlApi::shaderSource(fs);
  // A program linked in an earlier run on this driver from these very
  // sources is taken from the cache folder.
  const bool cached = !ProgramCache::folder().empty();
  const std::string key = cached ? ProgramCache::key(ProgramCache::currentDriver(), vText, fText) : std::string();
  if (cached) {
    // The cache loads into a fresh program object; when it has nothing usable, that object is
    // dropped and the sources are compiled below.
    GLuint p = glCreateProgram();
    bindAttributes(p);
    if (ProgramCache::load(p, label, key)) {
      adopt(p);
      return true;
    }
    glDeleteProgram(p);
  }
  GLuint v = compile(label, GL_VERTEX_SHADER, vText);
  GLuint f = compile(label, GL_FRAGMENT_SHADER, fText);
  // Both shaders are compiled before either result is checked, so one run logs the errors of both.
  // Deleting just the one that succeeded avoids a leak.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // Attribute slots take effect at link time, so they are bound before glLinkProgram(); so is the
  // hint that lets the binary be read back.
  bindAttributes(p);
  const bool keep = cached && ProgramCache::available();
  if (keep) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them here and frees them along with the
  // program.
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
  if (keep) ProgramCache::store(p, label, key);
  adopt(p);
  return true;
}

// Takes ownership of a linked program. A failed build never gets here, so a program built earlier
// stays in place. Locations belong to one linked program, hence the cleared table.
void GlProgram::adopt(unsigned p) {
  if (id_) glDeleteProgram(id_);
  id_ = p;
  locations_.clear();
}

void GlProgram::use() const { glUseProgram(id_); }

// Asks the driver once per name. A name the program lacks is remembered as -1 too, and GL silently
// ignores a uniform set at -1.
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
void GlProgram::set(const char* n, const glm::mat3& m) {
  glUniformMatrix3fv(location(n), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::set(const char* n, const glm::mat4& m) {
  glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace eng
