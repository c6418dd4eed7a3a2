/*
 * Keeps linked GL programs as files, so that a later run can hand the driver a ready binary
 * instead of sources. load() reads the file for a label, has decode() check it against the key and
 * passes the binary to the driver; a false return leaves the caller to compile, after which
 * store() writes the program through encode(). The folder and the counts are static state shared
 * by every call, so setFolder() has to come before load() or store(), which do nothing while the
 * folder is empty.
 */
#include "platform/render/ProgramCache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {

namespace {
// Opens each file; decode() refuses anything that begins otherwise, so changing the layout in
// encode() calls for a change here too.
constexpr char kMagic[8] = {'B', 'U', 'S', 'P', 'R', 'O', 'G', '1'};
// A program binary larger than this is not one of ours.
constexpr uint32_t kMaxBinary = 64u << 20;
constexpr uint32_t kMaxKey = 4096;

// A static inside a function is built on first use, so it is ready even if a static object
// elsewhere calls in before main().
std::filesystem::path& folderRef() {
  static std::filesystem::path f;
  return f;
}
ProgramCache::Counts& countsRef() {
  static ProgramCache::Counts c;
  return c;
}

// Folds each byte in by xor, then multiply, so the order of the bytes counts as well as their
// values. A changed start value or multiplier makes every kept file stale.
uint64_t fnv64(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// Fills from the last digit backwards, four bits a step, and keeps leading zeros: 0x2f gives
// fourteen zeros and then "2f".
std::string hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[size_t(i)] = digits[v & 15];
  return s;
}

// Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
// Moves `at` on only when it succeeds. Testing `at` against the size first keeps the unsigned
// subtraction from wrapping round.
bool get32(const std::string& in, size_t& at, uint32_t& v) {
  if (at > in.size() || in.size() - at < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(in[at + size_t(i)])) << (8 * i);
  at += 4;
  return true;
}
bool get64(const std::string& in, size_t& at, uint64_t& v) {
  if (at > in.size() || in.size() - at < 8) return false;
  v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t(static_cast<unsigned char>(in[at + size_t(i)])) << (8 * i);
  at += 8;
  return true;
}

// glGetString() gives null on failure, and a std::string must not be built from null.
const char* glText(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

void ProgramCache::setFolder(const std::filesystem::path& folder) { folderRef() = folder; }
const std::filesystem::path& ProgramCache::folder() { return folderRef(); }

ProgramCache::Counts ProgramCache::counts() { return countsRef(); }
void ProgramCache::resetCounts() { countsRef() = Counts{}; }

// The sizes stand beside the hashes, so sources whose hashes collide still differ unless their
// lengths match too. The form is driver|size:hash|size:hash, vertex before fragment.
std::string ProgramCache::key(const std::string& driver, const std::string& vertex, const std::string& fragment) {
  const uint64_t v = fnv64(vertex.data(), vertex.size());
  const uint64_t f = fnv64(fragment.data(), fragment.size());
  return driver + "|" + std::to_string(vertex.size()) + ":" + hex(v) + "|" + std::to_string(fragment.size()) + ":" +
         hex(f);
}

std::string ProgramCache::currentDriver() {
  return std::string(glText(GL_VENDOR)) + " / " + glText(GL_RENDERER) + " / " + glText(GL_VERSION);
}

// Labels that differ only in replaced characters share a file: "a b" and "a/b" both give
// a_b.glprog. The key inside then tells whose program it holds.
std::filesystem::path ProgramCache::fileFor(const std::string& label) {
  std::string name = label.empty() ? "program" : label;
  for (char& c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) c = '_';
  return folderRef() / (name + ".glprog");
}

// Layout: magic (8 bytes), key length (4), key, format (4), binary length (4), checksum (8),
// binary. A 100-byte key and a 5000-byte binary make 28 + 100 + 5000 = 5128 bytes. decode() reads
// the fields in this same order.
std::string ProgramCache::encode(const std::string& key, unsigned format, const std::vector<unsigned char>& binary) {
  std::string out(kMagic, sizeof kMagic);
  put32(out, uint32_t(key.size()));
  out += key;
  put32(out, format);
  put32(out, uint32_t(binary.size()));
  put64(out, fnv64(binary.data(), binary.size()));
  out.append(reinterpret_cast<const char*>(binary.data()), binary.size());
  return out;
}

// `format` and `binary` are written only once every check has passed; on failure just `why`
// changes.
bool ProgramCache::decode(const std::string& in, const std::string& key, unsigned& format,
                          std::vector<unsigned char>& binary, std::string& why) {
  if (in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a kept program";
    return false;
  }
  size_t at = sizeof kMagic;
  uint32_t keyLen = 0, fmt = 0, len = 0;
  uint64_t sum = 0;
  if (!get32(in, at, keyLen) || keyLen > kMaxKey || in.size() - at < keyLen) {
    why = "cut short";
    return false;
  }
  if (in.compare(at, keyLen, key) != 0 || keyLen != key.size()) {
    why = "made for another driver or other shader sources";
    return false;
  }
  at += keyLen;
  if (!get32(in, at, fmt) || !get32(in, at, len) || !get64(in, at, sum)) {
    why = "cut short";
    return false;
  }
  // The binary must fill the rest of the file exactly, so extra bytes at the end are refused as
  // well as missing ones.
  if (len == 0 || len > kMaxBinary || in.size() - at != len) {
    why = "its length does not match";
    return false;
  }
  if (fnv64(in.data() + at, len) != sum) {
    why = "damaged";
    return false;
  }
  format = fmt;
  binary.assign(in.begin() + std::ptrdiff_t(at), in.end());
  return true;
}

bool ProgramCache::available() {
  if (folderRef().empty()) return false;
  // Program binaries are core from desktop GL 4.1 and OpenGL ES 3.0; epoxy gives versions as major
  // * 10 + minor, so 41 is 4.1.
  if (epoxy_is_desktop_gl() && epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary"))
    return false;
  if (!epoxy_is_desktop_gl() && epoxy_gl_version() < 30) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

bool ProgramCache::load(unsigned program, const std::string& label, const std::string& key) {
  if (!available()) return false;
  const std::filesystem::path file = fileFor(label);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;  // first run: nothing kept yet
  const auto size = std::filesystem::file_size(file, ec);
  std::string bytes;
  // The size is checked before the memory is taken. The 64 leaves room for the 28 bytes of fixed
  // fields around key and binary.
  if (!ec && size <= kMaxBinary + kMaxKey + 64) {
    std::ifstream in(file, std::ios::binary);
    bytes.resize(size_t(size));
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) bytes.clear();
  }
  unsigned format = 0;
  std::vector<unsigned char> binary;
  std::string why = bytes.empty() ? "unreadable" : "";
  if (bytes.empty() || !decode(bytes, key, format, binary, why)) {
    Log::info("shader " + label + ": the kept program " + file.string() + " is " + why + "; compiling it");
    ++countsRef().passed;
    return false;
  }
  // Empties errors left by earlier GL calls, which would otherwise look like a refusal of this
  // binary below.
  while (glGetError() != GL_NO_ERROR) {
  }
  glProgramBinary(program, GLenum(format), binary.data(), GLsizei(binary.size()));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (glGetError() != GL_NO_ERROR || !ok) {
    Log::info("shader " + label + ": the driver refused the kept program " + file.string() + "; compiling it");
    ++countsRef().passed;
    return false;
  }
  ++countsRef().loaded;
  return true;
}

void ProgramCache::store(unsigned program, const std::string& label, const std::string& key) {
  if (!available()) return;
  GLint len = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &len);
  if (len <= 0 || uint32_t(len) > kMaxBinary) return;
  std::vector<unsigned char> binary(static_cast<size_t>(len));
  GLenum format = 0;
  GLsizei got = 0;
  glGetProgramBinary(program, len, &got, &format, binary.data());
  // The driver reports how much it really wrote, and the buffer is cut to that so the stored
  // length and checksum cover only those bytes.
  if (got <= 0) return;
  binary.resize(size_t(got));
  const std::filesystem::path file = fileFor(label);
  std::error_code ec;
  // The error is not looked at here: without the folder, opening the file below fails and is
  // logged there.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside and renamed over, so that a run stopped half-way leaves
  // the old file or the new one, never a part.
  std::filesystem::path tmp = file;
  tmp += ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const std::string bytes = encode(key, unsigned(format), binary);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
      Log::info("shader " + label + ": cannot keep the linked program in " + file.parent_path().string());
      out.close();
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    Log::info("shader " + label + ": cannot keep the linked program in " + file.string() + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return;
  }
  // Reached only when the finished file is in place under its final name.
  ++countsRef().stored;
}

}  // namespace eng
