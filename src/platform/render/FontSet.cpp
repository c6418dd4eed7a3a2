#include "platform/render/FontSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <imgui.h>
#include <imgui_internal.h>
#include <iterator>

#include "platform/core/Log.h"

namespace eng {

// The stored ranges are handed to ImGui as ImWchar arrays, so a build of ImGui with 32-bit
// characters must fail here.
static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the glyph ranges are kept as 16-bit characters");

namespace {
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Ascending order matters: font() takes the first size that fits.
constexpr float kSizes[] = {20.f, 36.f, 64.f};

// The whole file in one read (the CJK font is 5 MB); empty when it cannot be read.
std::vector<unsigned char> readFile(const char* path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<unsigned char> data(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return {};
  return data;
}

// Adds a font read from `data`, which the face keeps for as long as the atlas
// lives: the atlas would otherwise copy the whole file for every size (5 MB
// each for the CJK font), so it is handed the file as its own, which it does
// not copy, and told afterwards that the file is not its own to free.
ImFont* addFont(ImFontAtlas* atlas, std::vector<unsigned char>& data, float size, ImFontConfig& cfg,
                const ImWchar* ranges) {
  cfg.FontDataOwnedByAtlas = true;
  ImFont* f = atlas->AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), size, &cfg, ranges);
  if (!atlas->ConfigData.empty()) atlas->ConfigData.back().FontDataOwnedByAtlas = false;
  return f;
}

// Characters that the Latin font does not carry and the CJK font draws.
bool wantsCjk(unsigned c) { return c >= 0x2E80; }
}  // namespace

void FontSet::init(const std::map<std::string, std::string>& faces) {
  faces_.clear();
  std::map<std::string, std::string> want = faces;
  if (want.empty()) want["body"] = kLatinFont;
  // "body" first: the default face.
  std::vector<std::pair<std::string, std::string>> order;
  if (want.count("body")) order.emplace_back("body", want["body"]);
  for (auto& [n, f] : want)
    if (n != "body") order.emplace_back(n, f);
  for (auto& [n, f] : order) {
    Face face;
    face.name = n;
    face.file = f;
    face.data = readFile(f.c_str());
    if (face.data.empty() && f != kLatinFont) {
      Log::info("font " + f + " not found; the " + n + " face uses " + kLatinFont);
      face.file = kLatinFont;
      face.data = readFile(kLatinFont);
    }
    if (face.data.empty()) Log::info("font " + face.file + " not found; using the built-in font");
    faces_.push_back(std::move(face));
  }
  // The CJK font is read when the first text that needs it is about to be drawn.
  cjk_.clear();
  cjkState_ = std::filesystem::exists(kCjkFont) ? CjkState::Unread : CjkState::Missing;
  if (cjkState_ == CjkState::Missing)
    Log::info(std::string("font ") + kCjkFont + " not found; Chinese text will not show");
  extra_.clear();
  // Each face's smallest size from the start: texts measure with it until
  // the size they are drawn in comes with the first text drawn in it.
  for (Face& face : faces_) {
    face.wanted.assign(std::size(kSizes), false);
    face.wanted[0] = true;
  }
  build();
}

size_t FontSet::sizeIndex(float pixelSize) {
  // The smallest size that is not much smaller than asked (a little scaling
  // down stays crisp; scaling up blurs).
  for (size_t i = 0; i < std::size(kSizes); ++i)
    if (pixelSize <= kSizes[i] * 1.15f) return i;
  return std::size(kSizes) - 1;
}

bool FontSet::wantSizes(const std::string& name, float smallest, float largest) {
  Face* f = face(name);
  if (!f || f->wanted.empty()) return true;
  bool baked = true;
  for (size_t i = sizeIndex(std::min(smallest, largest)); i <= sizeIndex(std::max(smallest, largest)); ++i) {
    if (!f->wanted[i]) {
      f->wanted[i] = true;
      dirty_ = true;
    }
    baked = baked && f->sizes[i];
  }
  return baked;
}

bool FontSet::sizeBaked(const std::string& name, float pixelSize) const {
  const Face* f = face(name);
  const size_t i = sizeIndex(pixelSize);
  return f && i < f->sizes.size() && f->sizes[i];
}

void FontSet::require(const std::string& s) {
  const char* p = s.c_str();
  const char* end = p + s.size();
  while (p < end) {
    unsigned int c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) break;
    p += n;
    if (c == 0) break;
    if (c < 0x80 || c > 0xFFFF) continue;  // plain ASCII is always there
    if (wantsCjk(c)) {
      if (cjkState_ == CjkState::Missing) continue;
      if (cjkState_ == CjkState::Unread) {
        cjk_ = readFile(kCjkFont);
        cjkState_ = cjk_.empty() ? CjkState::Missing : CjkState::Read;
        if (cjk_.empty()) {
          Log::info(std::string("font ") + kCjkFont + " cannot be read; Chinese text will not show");
          continue;
        }
        dirty_ = true;
      }
    }
    if (!baked_.count(c) && extra_.insert(c).second) dirty_ = true;
  }
}

bool FontSet::rebuildIfNeeded() {
  if (!dirty_) return false;
  build();
  return true;
}

void FontSet::build() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->Clear();
  // The texture as tall as the glyphs need, not the next power of two: less
  // to convert, upload and hold.
  atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  atlas->TexDesiredWidth = 1024;  // a phone's texture, not one 2048 wide
  dirty_ = false;

  {
    // Plain ASCII, and the accented letters, dashes, currency signs and
    // arrows that texts drawn so far have asked for.
    ImFontGlyphRangesBuilder b;
    for (unsigned c = 0x20; c < 0x7F; ++c) b.AddChar(static_cast<ImWchar>(c));
    for (unsigned c : extra_)
      if (!wantsCjk(c)) b.AddChar(static_cast<ImWchar>(c));
    ImVector<ImWchar> r;
    b.BuildRanges(&r);
    latinRanges_.assign(r.begin(), r.end());
  }
  {
    ImFontGlyphRangesBuilder b;
    // Only the characters the texts drawn so far have asked for: the whole
    // CJK font baked at three sizes and two faces would hold hundreds of MB.
    for (unsigned c : extra_)
      if (wantsCjk(c)) b.AddChar(static_cast<ImWchar>(c));
    ImVector<ImWchar> r;
    b.BuildRanges(&r);
    cjkRanges_.assign(r.begin(), r.end());
  }
  baked_ = extra_;

  for (Face& face : faces_) {
    face.sizes.assign(std::size(kSizes), nullptr);
    for (size_t i = 0; i < std::size(kSizes); ++i) {
      if (!face.wanted[i]) continue;
      const float size = kSizes[i];
      ImFont* f = nullptr;
      if (!face.data.empty()) {
        ImFontConfig cfg;
        // Small text gains from glyphs baked at twice the width (they sit
        // between pixels well); large glyphs look the same baked once.
        cfg.OversampleH = size < 30.f ? 2 : 1;
        cfg.OversampleV = 1;
        f = addFont(atlas, face.data, size, cfg, latinRanges_.data());
      }
      if (!cjk_.empty()) {
        ImFontConfig cfg;
        cfg.MergeMode = f != nullptr;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.FontNo = 0;
        ImFont* c = addFont(atlas, cjk_, size, cfg, cjkRanges_.data());
        if (!f) f = c;
      }
      if (!f) {
        ImFontConfig cfg;
        cfg.SizePixels = size;
        f = atlas->AddFontDefault(&cfg);
      }
      face.sizes[i] = f;
    }
  }
  atlas->Build();
  // The glyphs are baked; a rebuild reads the faces' files again.
  atlas->ClearInputData();
}

// An unknown name gives the first face; the result is null only before any face is loaded.
const FontSet::Face* FontSet::face(const std::string& name) const {
  for (const Face& f : faces_)
    if (f.name == name) return &f;
  return faces_.empty() ? nullptr : &faces_.front();
}

FontSet::Face* FontSet::face(const std::string& name) {
  return const_cast<Face*>(static_cast<const FontSet*>(this)->face(name));
}

std::vector<std::string> FontSet::faceNames() const {
  std::vector<std::string> out;
  for (const Face& f : faces_) out.push_back(f.name);
  return out;
}

bool FontSet::hasGlyph(unsigned c) const {
  const ImFont* baked = font("", kSizes[0]);
  return baked && c <= 0xFFFF && baked->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

ImFont* FontSet::font(const std::string& name, float pixelSize) const {
  const Face* f = face(name);
  ImFont* any = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
  if (!f || f->sizes.empty()) return any;
  // Its own size, else the nearest baked one, the larger first.
  const int want = static_cast<int>(sizeIndex(pixelSize));
  const int n = static_cast<int>(f->sizes.size());
  for (int d = 0; d < n; ++d) {
    if (want + d < n && f->sizes[size_t(want + d)]) return f->sizes[size_t(want + d)];
    if (want - d >= 0 && f->sizes[size_t(want - d)]) return f->sizes[size_t(want - d)];
  }
  return any;
}

}  // namespace eng
