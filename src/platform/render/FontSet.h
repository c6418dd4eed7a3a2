// FontSet: the fonts the UI and overlay texts are drawn with: the theme's
// faces ("body", "title": TrueType files, DejaVu Sans when a file is missing)
// for Latin text with WenQuanYi Micro Hei merged in for Chinese, each baked at
// three sizes into Dear ImGui's font atlas. To keep start-up fast the atlas
// starts with each face's smallest size alone, with plain ASCII only:
// - other characters of the faces (accented letters, dashes, currency signs)
//   are baked once a text that has them is about to be drawn;
// - the CJK font file is read when the first text with a CJK character is
//   about to be drawn, and only the CJK characters texts asked for are baked;
// - a face's larger sizes are baked when a text first comes to be drawn in
//   them; until then a text measures with a baked size of its face (glyph
//   advances grow in proportion to the size, so it lays out the same).
// Every text about to be drawn is passed to require() first, and characters
// that are not in the atlas yet are added by rebuilding it before the frame is
// drawn, so any text shows at once; a text whose size wantSizes() finds
// missing is drawn once the rebuild has baked it (the renderer lays its frame
// out again). Missing font files fall back to ImGui's built-in font (one
// information line). Owned by the UiRenderer; used on the main thread with the
// GL context current.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

struct ImFont;

namespace eng {

class FontSet {
 public:
  // Loads the font files (face name -> file) and builds the first atlas
  // (before the GL font texture exists). The first face, or "body", is the default.
  void init(const std::map<std::string, std::string>& faces = {});
  // Notes the characters of a text that the atlas lacks.
  void require(const std::string& utf8);
  // Notes that a text of a face is drawn at pixel heights from `smallest` to
  // `largest` (a text that shrinks to fit); false when a size they are drawn
  // with is not baked yet (the next rebuild bakes it).
  bool wantSizes(const std::string& face, float smallest, float largest);
  // Rebuilds the atlas when require() found new characters or wantSizes() a
  // new size; true when it did (the caller then remakes the GL font texture).
  bool rebuildIfNeeded();
  // The font of a face (the default for an unknown face) that suits a pixel
  // height: its baked size for it, or until that is baked the nearest baked one.
  ImFont* font(float pixelSize) const { return font("", pixelSize); }
  ImFont* font(const std::string& face, float pixelSize) const;
  // True when that face's size for a pixel height is in the atlas.
  bool sizeBaked(const std::string& face, float pixelSize) const;
  std::vector<std::string> faceNames() const;
  size_t extraGlyphs() const { return extra_.size(); }
  // True when the atlas draws this character itself (not the fallback).
  bool hasGlyph(unsigned codepoint) const;
  // True when the CJK font is there to draw Chinese text (read on first need).
  bool hasCjkFont() const { return cjkState_ != CjkState::Missing; }
  // True once the CJK font has been read (a CJK text came to be drawn).
  bool cjkFontRead() const { return !cjk_.empty(); }

 private:
  void build();
  struct Face {
    std::string name, file;
    std::vector<unsigned char> data;
    std::vector<ImFont*> sizes;  // one per size, null until baked
    std::vector<bool> wanted;    // the sizes texts have been drawn in
  };
  // The index of the size a pixel height is drawn with.
  static size_t sizeIndex(float pixelSize);
  const Face* face(const std::string& name) const;
  Face* face(const std::string& name);
  std::vector<Face> faces_;
  std::vector<unsigned char> cjk_;
  enum class CjkState { Unread, Read, Missing };
  CjkState cjkState_ = CjkState::Unread;
  std::set<unsigned> extra_;  // characters added on demand
  std::set<unsigned> baked_;  // extra characters in the current atlas
  // Glyph ranges (ImGui's 16-bit characters, pairs ending in 0); the atlas reads them while it lives.
  std::vector<unsigned short> latinRanges_, cjkRanges_;
  bool dirty_ = false;
};

}  // namespace eng
