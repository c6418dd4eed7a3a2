#include "platform/render/FontSet.h"

#include <fstream>

#include <imgui.h>
#include <imgui_internal.h>
#include <iterator>

#include "platform/core/Log.h"

namespace eng {

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the glyph ranges are kept as 16-bit characters");

namespace {
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kSmallSize = 22.f;
constexpr float kLargeSize = 48.f;

std::vector<unsigned char> readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Characters that the Latin font does not carry and the CJK font draws.
bool wantsCjk(unsigned c) { return c >= 0x2E80; }
}  // namespace

void FontSet::init() {
  latin_ = readFile(kLatinFont);
  cjk_ = readFile(kCjkFont);
  if (latin_.empty()) Log::info(std::string("font ") + kLatinFont + " not found; using the built-in font");
  if (cjk_.empty()) Log::info(std::string("font ") + kCjkFont + " not found; Chinese text will not show");
  build();
}

void FontSet::require(const std::string& s) {
  if (cjk_.empty()) return;
  const char* p = s.c_str();
  const char* end = p + s.size();
  while (p < end) {
    unsigned int c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) break;
    p += n;
    if (c == 0) break;
    if (!wantsCjk(c) || c > 0xFFFF) continue;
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
  small_ = large_ = nullptr;
  dirty_ = false;

  {
    ImFontGlyphRangesBuilder b;
    b.AddRanges(atlas->GetGlyphRangesDefault());  // Basic Latin and Latin-1
    static const ImWchar more[] = {0x0100, 0x017F, 0x2010, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0};
    b.AddRanges(more);
    ImVector<ImWchar> r;
    b.BuildRanges(&r);
    latinRanges_.assign(r.begin(), r.end());
  }
  {
    ImFontGlyphRangesBuilder b;
    // CJK symbols and punctuation, kana, full-width forms; the rest on demand.
    static const ImWchar base[] = {0x3000, 0x30FF, 0xFF00, 0xFFEF, 0};
    b.AddRanges(base);
    for (unsigned c : extra_) b.AddChar(static_cast<ImWchar>(c));
    ImVector<ImWchar> r;
    b.BuildRanges(&r);
    cjkRanges_.assign(r.begin(), r.end());
  }
  baked_ = extra_;

  for (float size : {kSmallSize, kLargeSize}) {
    ImFont* f = nullptr;
    if (!latin_.empty()) {
      ImFontConfig cfg;
      cfg.FontDataOwnedByAtlas = false;
      cfg.OversampleH = 2;
      cfg.OversampleV = 1;
      f = atlas->AddFontFromMemoryTTF(latin_.data(), static_cast<int>(latin_.size()), size, &cfg, latinRanges_.data());
    }
    if (!cjk_.empty()) {
      ImFontConfig cfg;
      cfg.FontDataOwnedByAtlas = false;
      cfg.MergeMode = f != nullptr;
      cfg.OversampleH = 1;
      cfg.OversampleV = 1;
      cfg.FontNo = 0;
      ImFont* c = atlas->AddFontFromMemoryTTF(cjk_.data(), static_cast<int>(cjk_.size()), size, &cfg, cjkRanges_.data());
      if (!f) f = c;
    }
    if (!f) {
      ImFontConfig cfg;
      cfg.SizePixels = size;
      f = atlas->AddFontDefault(&cfg);
    }
    (size == kSmallSize ? small_ : large_) = f;
  }
  atlas->Build();
}

bool FontSet::hasGlyph(unsigned c) const {
  return small_ && c <= 0xFFFF && small_->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

ImFont* FontSet::font(float pixelSize) const { return pixelSize <= kSmallSize * 1.3f ? small_ : large_; }

}  // namespace eng
