// TextureFactory: the game's textures and icons, drawn in code.
//
// Sections:
//   small helpers    hashing, value noise, fbm, pixel writes, paint()
//   surfaces         paint schemes, road, asphalt, parking, grass, walls, water,
//                    tyres; the maker table; signs, HUD plates, shadows, trees,
//                    facades; finding a maker by name
//   icons            signed-distance shapes, the icon table, iconShape
//   TextureFactory   texture, isKnownTexture, textureNames, sprite, spriteKind
#include "platform/graphics/TextureFactory.h"
#include "platform/core/NameWords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/core/Math.h"

namespace eng {

namespace {
using Rgb = glm::vec3;

// ------------------------------------------------------------ small helpers

uint32_t hash2(int x, int y, uint32_t seed) {
  // The coordinates turn unsigned before the multiplications, so negative cells and overflow wrap
  // in a defined way instead of being signed overflow.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  // Multiplying carries bits only upwards, so the high half is folded down before and after it;
  // rand01 keeps just the low 24 bits and needs them mixed.
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Both ends, 0 and 1, can come out. 24 bits is the most a float holds exactly, so the integer
// converts without rounding.
float rand01(int x, int y, uint32_t seed) { return float(hash2(x, y, seed) & 0xffffff) / float(0xffffff); }

// Smooth value noise that wraps every `period` cells.
float valueNoise(float x, float y, int period, uint32_t seed) {
  // floor, not a plain cast, so a negative position falls in the cell below it: -0.25 is in cell
  // -1 with fx = 0.75.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int xi, int yi) {
    // % keeps the sign of its left side, so one pass is not enough: with period 8, -1 gives -1,
    // then 7 after adding 8. The second % brings values that were already positive back into
    // range. The period must not be 0.
    xi = ((xi % period) + period) % period;
    yi = ((yi % period) + period) % period;
    return rand01(xi, yi, seed);
  };
  // Smoothed weights have no slope at either end, so neighbouring cells meet without a crease
  // along the lattice lines.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// Layered noise in 0..1 over a texture of `size` pixels, seamless when tiled.
float fbm(int px, int py, int size, int baseCells, uint32_t seed) {
  // Four layers, each with half the strength and twice the cells of the one before. The strengths
  // 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, and dividing by that sum brings the result back
  // to 0..1.
  float sum = 0, amp = 0.5f, norm = 0;
  int cells = baseCells;
  for (int o = 0; o < 4; ++o) {
    const float x = float(px) / float(size) * float(cells), y = float(py) / float(size) * float(cells);
    // The layer's cell count is also its wrapping period, which is what makes the texture tile:
    // the position one past the last pixel lands on cell `cells`, which is cell 0 again. Each
    // layer has its own seed so the layers don't repeat one pattern at different scales.
    sum += amp * valueNoise(x, y, cells, seed + o * 17u);
    norm += amp;
    amp *= 0.5f;
    cells *= 2;
  }
  return sum / norm;
}

// Rises from 0 at e0 to 1 at e1 and stays flat outside them. The edges must differ, as their
// difference is the divisor.
float smoothstepf(float e0, float e1, float x) {
  const float t = clampf((x - e0) / (e1 - e0), 0, 1);
  return t * t * (3 - 2 * t);
}

// Starts as opaque white, and marked as known, so a painter has to say so itself when its picture
// only stands for a missing one, as checker() does.
TextureImage blank(int w, int h) {
  TextureImage img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  img.known = true;
  return img;
}

// Does not check x and y: the caller keeps them inside the image. Row 0 is the bottom of the
// picture for the painters here (v = 0 is a facade's shop floor), so y grows upwards.
void put(TextureImage& img, int x, int y, const Rgb& c, float a = 1.f) {
  uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  // Colours may run over 1 in the painters' sums; the clamp stops them from wrapping round in a
  // byte. Adding 0.5 rounds to nearest: 0.5 becomes 128.
  p[0] = static_cast<uint8_t>(clampf(c.r, 0, 1) * 255.f + 0.5f);
  p[1] = static_cast<uint8_t>(clampf(c.g, 0, 1) * 255.f + 0.5f);
  p[2] = static_cast<uint8_t>(clampf(c.b, 0, 1) * 255.f + 0.5f);
  p[3] = static_cast<uint8_t>(clampf(a, 0, 1) * 255.f + 0.5f);
}

// Fills every pixel from a function of (u, v, x, y), u and v at pixel centres in 0..1.
TextureImage paint(int size, const std::function<Rgb(float u, float v, int x, int y)>& f) {
  // Alpha stays 1 throughout; pictures with transparency call put() themselves. As u and v are
  // taken at pixel centres they stay below 1, so a maker can use int(u * 4) as an index from 0 to
  // 3.
  TextureImage img = blank(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) put(img, x, y, f((x + 0.5f) / size, (y + 0.5f) / size, x, y));
  return img;
}

// ------------------------------------------------------------ surfaces

Rgb asphaltAt(int x, int y, int size, uint32_t seed) {
  // The seed picks the pattern, so road, asphalt, parking and zebra have the same tone but
  // different blotches. Noise adds up to 0.12 and grain up to 0.06 to the base grey; the grain's
  // seed is shifted to keep it apart from the noise.
  const float n = fbm(x, y, size, 8, seed);
  const float grain = rand01(x, y, seed + 99) * 0.06f;
  return Rgb(0.23f, 0.23f, 0.25f) + Rgb(n * 0.12f + grain);
}

// The street's surface: asphalt worn darker where the wheels run. Its lines
// are painted on top (the level's markings), so bends and joins stay clean.
TextureImage road() {
  const int s = 256;
  return paint(s, [&](float u, float, int x, int y) {
    // Distance from the nearer of two wheel lines at u = 0.25 and u = 0.75: folding at the middle
    // makes both sides one case. At u = 0.75 it is 0, at the edge and in the middle 0.25.
    const float track = std::fabs(std::fabs(u - 0.5f) - 0.25f);
    // Within 0.03 of a wheel line the surface is darkened to 0.92 of its tone; from 0.12 on it is
    // left as it is.
    const float wear = 1.f - 0.08f * (1.f - smoothstepf(0.03f, 0.12f, track));
    return asphaltAt(x, y, s, 11) * wear;
  });
}

// Swatches of flat colours side by side (StreetModels picks one per shape):
// the road markings' white and yellow, a signal's red and green lamp.
TextureImage markings() {
  // The order is a contract with markingSwatchU: swatch 2 gives u = 0.625, which must fall on red
  // here. Reordering or adding colours means changing both.
  const Rgb swatch[4] = {Rgb(0.95f), Rgb(0.96f, 0.78f, 0.12f), Rgb(1.f, 0.12f, 0.06f), Rgb(0.15f, 1.f, 0.35f)};
  // With 16 pixels and 4 swatches each colour is 4 pixels wide, and a swatch's centre has a
  // neighbour of its own colour on both sides, so filtering there does not mix in the next one.
  return paint(16, [&](float u, float, int, int) { return swatch[std::min(3, static_cast<int>(u * 4.f))]; });
}

TextureImage asphalt() {
  const int s = 256;
  return paint(s, [&](float, float, int x, int y) {
    Rgb c = asphaltAt(x, y, s, 5);
    // Cracks follow the line where a second, coarser noise passes through 0.5. Keeping only 0.494
    // to 0.506 leaves thin winding lines, and since that noise wraps, the cracks join up across
    // tiles.
    const float crack = fbm(x, y, s, 4, 77);
    if (std::fabs(crack - 0.5f) < 0.006f) c *= 0.6f;
    return c;
  });
}

TextureImage parking() {
  const int s = 256;
  return paint(s, [&](float u, float v, int x, int y) {
    Rgb c = asphaltAt(x, y, s, 23);
    // Four bays across. Each dividing line is drawn half at the end of one bay and half at the
    // start of the next, so the one on the texture's border is completed by the neighbouring tile.
    const float cu = std::fmod(u * 4.f, 1.f);
    if ((cu < 0.04f || cu > 0.96f) && v > 0.1f) c = Rgb(0.93f);
    // A white strip along the whole lower edge. The dividers begin only above v = 0.1, leaving
    // bare asphalt between them and the strip.
    if (v < 0.035f) c = Rgb(0.93f);
    return c;
  });
}

TextureImage grass() {
  const int s = 256;
  return paint(s, [&](float, float, int x, int y) {
    // Noise sets the broad patches, while the per-pixel value picks out single blades: about 7
    // pixels in 100 are lightened and 5 darkened.
    const float n = fbm(x, y, s, 8, 3), blade = rand01(x, y, 41);
    Rgb c = glm::mix(Rgb(0.20f, 0.42f, 0.12f), Rgb(0.38f, 0.62f, 0.20f), n);
    if (blade > 0.93f) c *= 1.18f;
    if (blade < 0.05f) c *= 0.8f;
    return c;
  });
}

// The noise blends from a to b, and a fine grain of up to 0.04 is added on top, so the result can
// be slightly lighter than b.
TextureImage noiseSurface(const Rgb& a, const Rgb& b, int cells, uint32_t seed) {
  const int s = 128;
  return paint(s, [&](float, float, int x, int y) {
    return glm::mix(a, b, fbm(x, y, s, cells, seed)) + Rgb(rand01(x, y, seed + 5) * 0.04f);
  });
}

TextureImage sidewalk() {
  const int s = 128;
  return paint(s, [&](float u, float v, int x, int y) {
    // Four by four slabs of 32 pixels. The joint lies on the low side of a slab only, so repeats
    // don't double it; at 0.04 it is one pixel wide (centres 0.016 and 0.047).
    const float gu = std::fmod(u * 4, 1.f), gv = std::fmod(v * 4, 1.f);
    const bool joint = gu < 0.04f || gv < 0.04f;
    const Rgb base = Rgb(0.68f, 0.66f, 0.62f) + Rgb(fbm(x, y, s, 8, 9) * 0.1f);
    return joint ? base * 0.7f : base;
  });
}

TextureImage brick() {
  const int s = 128;
  return paint(s, [&](float u, float v, int x, int y) {
    const int row = int(v * 8);
    // Odd rows move by 0.125 of the texture, half of a brick a quarter wide. The row count is
    // even, so the top row (odd) still staggers against row 0 of the next tile.
    const float shift = (row % 2) ? 0.125f : 0.f;
    const float bu = std::fmod(u * 4 + shift * 4, 1.f), bv = std::fmod(v * 8, 1.f);
    // Bricks are 32 x 16 pixels, so 0.06 of the width and 0.1 of the height both give mortar two
    // pixels thick.
    if (bu < 0.06f || bv < 0.1f) return Rgb(0.75f, 0.73f, 0.68f);
    return Rgb(0.62f, 0.25f, 0.18f) * (0.85f + 0.3f * fbm(x, y, s, 8, 19));
  });
}

TextureImage building() {
  const int s = 256;
  return paint(s, [&](float u, float v, int x, int y) {
    const float wu = std::fmod(u * 4, 1.f), wv = std::fmod(v * 6, 1.f);
    // The cell's indices, not the pixel's, go into the hash below, so a window is lit or dark as a
    // whole and about three in ten are lit.
    const int cellX = int(u * 4), cellY = int(v * 6);
    if (wu > 0.18f && wu < 0.82f && wv > 0.25f && wv < 0.8f) {
      const float lit = rand01(cellX, cellY, 71);
      return lit > 0.7f ? Rgb(0.95f, 0.85f, 0.55f) : Rgb(0.18f, 0.24f, 0.32f) + Rgb(0.1f) * wv;
    }
    return Rgb(0.72f, 0.70f, 0.66f) * (0.9f + 0.15f * fbm(x, y, s, 8, 31));
  });
}

TextureImage stripes(const Rgb& a, const Rgb& b) {
  // u and v both run through four whole periods, so the diagonals meet across tile edges. One
  // period is 32 pixels along an axis, 16 of each colour.
  return paint(128, [&](float u, float v, int, int) { return std::fmod((u + v) * 4.f, 1.f) < 0.5f ? a : b; });
}

TextureImage zebra() {
  const int s = 128;
  return paint(s, [&](float u, float, int x, int y) {
    return std::fmod(u * 6.f, 1.f) < 0.5f ? Rgb(0.93f) : asphaltAt(x, y, s, 13);
  });
}

TextureImage water() {
  const int s = 128;
  return paint(s, [&](float u, float v, int x, int y) {
    // Noise shifts the phase of the wave, which bends otherwise straight bands. Six waves across
    // and one up are whole numbers, so the pattern still tiles.
    const float w = 0.5f + 0.5f * std::sin((u * 6 + fbm(x, y, s, 4, 61) * 2) * 2 * kPi + v * 2 * kPi);
    return glm::mix(Rgb(0.10f, 0.30f, 0.50f), Rgb(0.25f, 0.50f, 0.70f), w * 0.6f);
  });
}

TextureImage wood() {
  const int s = 128;
  return paint(s, [&](float u, float v, int x, int y) {
    // Ten rings across, pushed sideways by up to three periods of noise, which gives the wavy
    // grain.
    const float ring = std::sin((u * 10 + fbm(x, y, s, 4, 83) * 3) * 2 * kPi) * 0.5f + 0.5f;
    (void)v;
    return glm::mix(Rgb(0.45f, 0.28f, 0.14f), Rgb(0.62f, 0.42f, 0.22f), ring);
  });
}

TextureImage leaves() {
  const int s = 128;
  return paint(s, [&](float, float, int x, int y) {
    const float n = fbm(x, y, s, 16, 47);
    // Squaring the noise favours the dark green. Above n = 0.845 the weight passes 1 and the
    // colour goes a little beyond the light green, which mix() allows.
    return glm::mix(Rgb(0.08f, 0.30f, 0.08f), Rgb(0.30f, 0.55f, 0.16f), n * n * 1.4f);
  });
}

TextureImage tyre() {
  const int s = 64;
  return paint(s, [&](float u, float, int x, int y) {
    // A period is 4 pixels, and only the first pixel centre (0.125) is under 0.35, the next being
    // 0.375, so one column in four takes the darker tone.
    const bool tread = std::fmod(u * 16.f, 1.f) < 0.35f;
    return Rgb(tread ? 0.07f : 0.12f) + Rgb(rand01(x, y, 2) * 0.03f);
  });
}

TextureImage solid(const Rgb& c) {
  return paint(8, [&](float, float, int, int) { return c; });
}

TextureImage checker() {
  TextureImage img =
      paint(64, [](float u, float v, int, int) { return ((int(u * 8) + int(v * 8)) % 2) ? Rgb(0.55f) : Rgb(0.80f); });
  // Tells the caller that this picture only stands in for a name nobody paints; texture() falls
  // back to it last.
  img.known = false;
  return img;
}

struct Maker {
  // Must be lower case, as findMaker compares it with the lowered name. Word matching splits it at
  // underscores, so an underscore would make several required words.
  const char* name;
  std::function<TextureImage()> make;
};

// Declared ahead because the table below refers to them before their definitions.
TextureImage hudRim();
TextureImage hudPlate(int w, int h, const Rgb& tint);

const std::vector<Maker>& makers() {
  // Built on first use and constant afterwards; findMaker hands out pointers into it. Some makers
  // have a second name (pavement, wall, tree, tire), and textureNames lists both.
  static const std::vector<Maker> m = {
      {"road", road},
      {"asphalt", asphalt},
      {"parking", parking},
      {"grass", grass},
      {"sidewalk", sidewalk},
      {"pavement", sidewalk},
      {"concrete",
       [] {
         return noiseSurface({0.58f, 0.58f, 0.56f}, {0.72f, 0.71f, 0.68f}, 8, 51);
       }},
      {"sand",
       [] {
         return noiseSurface({0.78f, 0.68f, 0.46f}, {0.90f, 0.82f, 0.60f}, 16, 53);
       }},
      {"dirt",
       [] {
         return noiseSurface({0.36f, 0.26f, 0.16f}, {0.52f, 0.40f, 0.26f}, 8, 57);
       }},
      {"metal",
       [] {
         return noiseSurface({0.55f, 0.57f, 0.60f}, {0.70f, 0.72f, 0.75f}, 32, 59);
       }},
      {"brick", brick},
      {"building", building},
      {"wall", brick},
      {"barrier",
       [] {
         return stripes({0.85f, 0.10f, 0.10f}, {0.95f, 0.95f, 0.95f});
       }},
      {"stripes",
       [] {
         return stripes({0.95f, 0.80f, 0.10f}, {0.10f, 0.10f, 0.10f});
       }},
      {"zebra", zebra},
      {"markings", markings},
      {"water", water},
      {"wood", wood},
      {"leaves", leaves},
      {"tree", leaves},
      {"tyre", tyre},
      {"hudrim", hudRim},
      {"hudplatetall",
       [] {
         return hudPlate(128, 240, {0.1f, 0.6f, 0.2f});
       }},
      {"hudplatewide",
       [] {
         return hudPlate(192, 150, {0.7f, 0.1f, 0.1f});
       }},
      {"tire", tyre},
      {"glass",
       [] {
         return solid({0.35f, 0.50f, 0.60f});
       }},
      {"white",
       [] {
         return solid({1, 1, 1});
       }},
      {"black",
       [] {
         return solid({0.05f, 0.05f, 0.05f});
       }},
      {"checker",
       [] {
         TextureImage c = checker();
         // Asked for by its own name the checker is a real texture, so the mark that checker()
         // cleared is set again.
         c.known = true;
         return c;
       }},
  };
  return m;
}

// A bus's destination sign: amber dot-matrix digits (the route number after
// "routeSign", up to three) on black, 128 x 32.
TextureImage routeSign(const std::string& digits) {
  // Indexed by digit, then by row from the top down; a '1' is a lit dot.
  static const char* const font[10][7] = {{"01110", "10001", "10011", "10101", "11001", "10001", "01110"},
                                          {"00100", "01100", "00100", "00100", "00100", "00100", "01110"},
                                          {"01110", "10001", "00001", "00010", "00100", "01000", "11111"},
                                          {"11110", "00001", "00001", "01110", "00001", "00001", "11110"},
                                          {"00010", "00110", "01010", "10010", "11111", "00010", "00010"},
                                          {"11111", "10000", "11110", "00001", "00001", "10001", "01110"},
                                          {"00110", "01000", "10000", "11110", "10001", "10001", "01110"},
                                          {"11111", "00001", "00010", "00100", "01000", "01000", "01000"},
                                          {"01110", "10001", "10001", "01110", "10001", "10001", "01110"},
                                          {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}};
  // Skips everything that is not a digit and stops taking them at three, so "_12b" shows 12. With
  // no digits the glyph loops do nothing and the sign stays dark. The cast is needed because
  // isdigit is undefined for negative chars.
  std::string d;
  for (char c : digits)
    if (std::isdigit(static_cast<unsigned char>(c)) && d.size() < 3) d += c;
  TextureImage img = blank(128, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x) put(img, x, y, Rgb(0.04f, 0.04f, 0.05f));
  // Each lit dot is 3 x 3 pixels on a 4-pixel grid; glyphs are 5 x 7 dots.
  const int glyphW = 6 * 4, total = static_cast<int>(d.size()) * glyphW - 4;
  // A glyph takes 5 dots and a blank one, 24 pixels, and the last blank is taken off the total.
  // Two digits are 44 wide and start at x = 42; three are 68 wide and start at 30. The dots fill
  // rows 3 to 29.
  const int x0 = (128 - total) / 2, y0 = (32 - 7 * 4) / 2 + 1;
  for (size_t g = 0; g < d.size(); ++g)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (font[d[g] - '0'][row][col] != '1') continue;
        for (int py = 0; py < 3; ++py)
          for (int px = 0; px < 3; ++px) {
            // The font counts rows from the top and the image from the bottom, hence 6 - row;
            // without it the digits would stand on their heads.
            const int x = x0 + static_cast<int>(g) * glyphW + col * 4 + px, y = y0 + (6 - row) * 4 + py;
            if (x >= 0 && x < 128 && y >= 0 && y < 32) put(img, x, y, Rgb(1.0f, 0.68f, 0.08f));
          }
      }
  return img;
}

// The driving screen's steering wheel: a dark rubber rim with grips, three
// silver spokes and a hub with a horn mark, transparent around it.
TextureImage hudRim() {
  const int n = 256;
  TextureImage img = blank(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Position in -1..1 with y upwards, so one radius serves the rim, the spokes and the hub.
      const Vec2 p((x + 0.5f) / n * 2.f - 1.f, (y + 0.5f) / n * 2.f - 1.f);
      const float r = glm::length(p), a = std::atan2(p.y, p.x);
      Rgb c(0);
      float alpha = 0;
      // One and a half pixels in those units; outlines fade over this width instead of ending in
      // steps. Rim, spokes and hub are painted in this order, each later one over the earlier.
      const float edge = 1.5f / n * 2.f;
      if (r > 0.74f && r < 0.98f) {  // rim, lit from above
        // Runs from -1 to 1 across the rim's width and is 0 in its middle (r = 0.86). Darkening by
        // t * t makes the flat ring look round.
        const float t = (r - 0.86f) / 0.12f;
        // 36 is a whole number of waves round the circle, so the grips meet without a break where
        // the angle jumps from pi to -pi.
        const float grip = 0.5f + 0.5f * std::cos(a * 36.f);
        c = Rgb(0.16f, 0.16f, 0.18f) * (1.1f - 0.5f * t * t) + Rgb(0.05f) * grip +
            Rgb(0.12f) * std::max(0.f, p.y) * (1 - t * t);
        // The product fades both sides of the rim, the outer at 0.98 and the inner at 0.74.
        alpha = clampf((0.98f - r) / edge, 0, 1) * clampf((r - 0.74f) / edge, 0, 1);
      }
      // Spokes at the left, the right and down.
      const float spokes[] = {0.f, kPi, -kPi / 2};
      for (float sa : spokes) {
        const Vec2 d(std::cos(sa), std::sin(sa));
        // `along` is the distance out from the centre in the spoke's direction, negative on the
        // far side; `across` is the distance sideways from its middle line, from the cross
        // product.
        const float along = glm::dot(p, d), across = std::fabs(p.x * d.y - p.y * d.x);
        // Spokes taper outwards: the half width is about 0.13 near the hub and 0.10 at the rim.
        const float half = 0.09f + 0.05f * (1.f - along);
        // A spoke reaches to 0.8, past the rim's inner edge at 0.74, so it fills the rim's soft
        // edge and leaves no gap. The alpha test keeps it from painting over solid rim.
        if (along > 0.15f && along < 0.8f && across < half && alpha < 0.99f) {
          c = Rgb(0.72f, 0.74f, 0.78f) * (0.85f + 0.3f * (half - across) / half);
          alpha = std::max(alpha, clampf((half - across) / edge, 0, 1));
        }
      }
      if (r < 0.3f) {  // hub with a horn mark
        c = Rgb(0.22f, 0.23f, 0.26f) * (1.1f - r);
        // The horn's bell opens to the right: its half height is 0.05 up to x = -0.05, then grows
        // to 0.125 at x = 0.1. The second part is the short block behind it.
        const bool mark = (p.x > -0.12f && p.x < 0.1f && std::fabs(p.y) < 0.05f + 0.5f * std::max(0.f, p.x + 0.05f)) ||
                          (p.x < -0.1f && p.x > -0.17f && std::fabs(p.y) < 0.05f);
        if (mark) c = Rgb(0.9f, 0.78f, 0.2f);
        alpha = clampf((0.3f - r) / edge, 0, 1);
      }
      put(img, x, y, c, alpha);
    }
  return img;
}

// A foot pedal's plate: a metal frame round rubber ribs, w x h pixels.
TextureImage hudPlate(int w, int h, const Rgb& tint) {
  TextureImage img = blank(w, h);
  // The corner radius follows the shorter side, so tall and wide plates get round corners of the
  // same character: 128 x 240 gives about 23 pixels.
  const float rad = 0.18f * static_cast<float>(std::min(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // How far the pixel lies beyond the centres of the corner circles, 0 in the straight middle
      // part. Only near a corner are both above 0, and there the length below measures a circle.
      const float dx = std::max({rad - x, x - (w - 1 - rad), 0.f}), dy = std::max({rad - y, y - (h - 1 - rad), 0.f});
      const float d = std::sqrt(dx * dx + dy * dy) - rad;  // < 0 inside the rounded plate
      const float border = std::min({float(x), float(y), float(w - 1 - x), float(h - 1 - y)});
      Rgb c = Rgb(0.62f, 0.64f, 0.68f) * (0.8f + 0.3f * float(y) / float(h));  // the frame
      // The rubber is a plain inner rectangle, set in by a tenth of the shorter side; what lies
      // outside it keeps the frame's metal.
      if (border > 0.1f * std::min(w, h)) {
        // Nine ribs over the height whatever the size, each dark for 55 hundredths of its period
        // and lighter for the rest.
        const float rib = std::fmod(float(y), float(h) / 9.f) / (float(h) / 9.f);
        c = (rib < 0.55f ? Rgb(0.12f, 0.12f, 0.13f) : Rgb(0.24f, 0.24f, 0.26f)) + tint * 0.15f;
      }
      // d is in pixels, so this gives a one-pixel soft outline, half transparent where d = 0.
      put(img, x, y, c, clampf(0.5f - d, 0, 1));
    }
  return img;
}

// A soft round shadow: white, its alpha falling off from the middle.
TextureImage blobShadow() {
  TextureImage img = blank(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (x + 0.5f) / 32.f - 1.f, dy = (y + 0.5f) / 32.f - 1.f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Solid up to r = 0.35, half at 0.675 and gone at 1. The corners lie beyond 1, so the
      // square's border does not show.
      put(img, x, y, Rgb(1.f), 1.f - smoothstepf(0.35f, 1.f, r));
    }
  return img;
}

// A tree's bark (lower half) and leaves (upper half), for the tree model.
TextureImage treeAtlas() {
  return paint(128, [&](float u, float v, int x, int y) {
    // The split at v = 0.5 is shared with the tree model's texture coordinates; moving it here
    // alone would put bark on leaves.
    if (v < 0.5f) {
      const float n = fbm(x, y, 128, 8, 41u);
      return Rgb(0.36f, 0.25f, 0.16f) * (0.75f + 0.5f * n) * (0.85f + 0.15f * std::sin(u * 40.f));
    }
    // Integer division gives 3 x 3 pixels the same random value, so the light flecks are small
    // blocks, about 15 in 100 of them.
    const float n = fbm(x, y, 128, 16, 43u), spot = rand01(x / 3, y / 3, 45u);
    return Rgb(0.18f, 0.42f, 0.16f) * (0.7f + 0.6f * n) + Rgb(0.08f, 0.1f, 0.0f) * (spot > 0.85f ? 1.f : 0.f);
  });
}

// A building's front, 256 x 256 for the whole face: a shop floor with wide
// windows and an awning, upper floors of windows (some lit), a cornice.
TextureImage facade(int kind) {
  static const Rgb walls[6] = {{0.78f, 0.70f, 0.58f}, {0.62f, 0.36f, 0.28f}, {0.80f, 0.80f, 0.76f},
                               {0.55f, 0.60f, 0.66f}, {0.86f, 0.74f, 0.46f}, {0.45f, 0.50f, 0.42f}};
  static const Rgb awnings[6] = {{0.75f, 0.15f, 0.12f}, {0.15f, 0.45f, 0.25f}, {0.15f, 0.3f, 0.7f},
                                 {0.85f, 0.55f, 0.1f},  {0.5f, 0.2f, 0.5f},    {0.2f, 0.55f, 0.65f}};
  // Wraps into the six schemes, negative kinds too: 8 becomes 2 and -1 becomes 5. The names
  // facade6 to facade9 therefore repeat 0 to 3.
  const int k = ((kind % 6) + 6) % 6;
  const Rgb wall = walls[k], awning = awnings[k];
  // The layout varies with the scheme: k = 0 has 4 floors of 4 windows, k = 1 has 5 of 6, and k =
  // 2 has 6 of 5.
  const int floors = 4 + k % 3, cols = 4 + (k * 5) % 3;
  return paint(256, [&](float u, float v, int x, int y) {
    const float n = fbm(x, y, 256, 16, 31u + static_cast<uint32_t>(k)) * 0.08f;
    Rgb c = wall * (0.94f + n);
    // The tests run from the special bands to the plain wall and return at the first match, so the
    // floors below only see v from 0.2 to 0.95.
    if (v > 0.95f) return wall * 0.7f;                                        // cornice
    if (v < 0.2f) {                                                           // shop floor
      if (v > 0.16f) return (int(u * 16) % 2 ? awning : Rgb(0.95f)) * 0.95f;  // striped awning
      const float cu = std::fmod(u * 3.f, 1.f);
      if (v > 0.02f && v < 0.14f && cu > 0.08f && cu < 0.92f) {
        // Of the three shop bays only the middle one has a door, cut out of the middle of its
        // window.
        const bool door = int(u * 3) == 1 && cu > 0.35f && cu < 0.65f;
        return door ? Rgb(0.25f, 0.18f, 0.12f) : Rgb(0.20f, 0.27f, 0.32f) + Rgb(0.25f * (v - 0.02f) / 0.12f);
      }
      return c * 0.85f;
    }
    // Stretches the wall between shop floor and cornice to one unit per floor: with 4 floors, v =
    // 0.575 gives fv = 2, the bottom of the third. The whole part is the floor and the rest the
    // height within it.
    const float fv = (v - 0.2f) / 0.75f * float(floors), cu = std::fmod(u * float(cols), 1.f), cv = std::fmod(fv, 1.f);
    if (cu > 0.22f && cu < 0.78f && cv > 0.25f && cv < 0.85f) {
      // Hashing the column and the floor gives one answer for the whole window; about one in five
      // is lit. The scheme's number in the seed lights different windows on each.
      const bool lit = rand01(int(u * cols), int(fv), 7u + static_cast<uint32_t>(k)) > 0.8f;
      const Rgb glass = lit ? Rgb(0.95f, 0.85f, 0.55f) : Rgb(0.16f, 0.22f, 0.30f) + Rgb(0.12f * cv);
      return (cu < 0.5f && cu > 0.48f) ? c * 0.6f : glass;  // a frame down the middle
    }
    if (cv < 0.1f && cv > 0.04f) return c * 0.82f;  // a ledge under each floor's windows
    return c;
  });
}

std::string lower(const std::string& s) {
  std::string out = s;
  // The cast to unsigned char is required: tolower is undefined for other negative values, which
  // plain chars of non-ASCII names can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A word is the key word itself or it with a plain ending ("steering", "settings").
bool wordIs(const std::string& w, const std::string& part) {
  // rfind with position 0 is a test for the beginning only. The word may then go on with a listed
  // ending and nothing else, so "barrier" is not taken for "bar".
  if (w.rfind(part, 0) != 0) return false;
  const std::string rest = w.substr(part.size());
  return rest.empty() || rest == "s" || rest == "es" || rest == "ing" || rest == "er" || rest == "ed";
}

// True when every part of `key` ("arrow_left": arrow, left) is one of the words.
bool keyMatches(const std::string& key, const std::vector<std::string>& ws) {
  // The order of the words does not matter, so "left_arrow" has the parts of "arrow_left". Extra
  // words in the name are ignored.
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = key.find('_', start);
    // The last part has no underscore after it; it ends at the key's end, and start then passes
    // key.size() and stops the loop.
    if (end == std::string::npos) end = key.size();
    const std::string part = key.substr(start, end - start);
    bool found = false;
    for (const std::string& w : ws)
      if (wordIs(w, part)) found = true;
    if (!found) return false;
    start = end + 1;
  }
  return true;
}

// The game's own textures (TextureFactory::define), by their lower-case names.
struct Defined {
  std::string name;  // as given
  std::function<TextureImage()> make;
};
// Guards the map below; define, definedMaker and textureNames hold it while they touch it.
std::mutex g_definedMutex;
std::map<std::string, Defined>& defined() {
  // Created at the first call, so a define() from another file's static initialiser finds it
  // ready.
  static std::map<std::string, Defined> d;
  return d;
}

const Maker* findMaker(const std::string& name) {
  // An exact name is looked for first, so a longer word match cannot take it over.
  const std::string n = lower(name);
  for (const Maker& m : makers())
    if (n == m.name) return &m;
  // A name made of a known word ("grass2", "Road_main", "roadTex"); the longest word wins.
  const std::vector<std::string> ws = nameWords(name);
  const Maker* best = nullptr;
  size_t bestLen = 0;
  for (const Maker& m : makers()) {
    const std::string w = m.name;
    // Strictly longer, so among words of equal length the earlier table entry wins. A name with
    // both "grass" and "sidewalk" gets sidewalk, 8 letters against 5.
    if (keyMatches(w, ws) && w.size() > bestLen) {
      best = &m;
      bestLen = w.size();
    }
  }
  // Null when no word is known; texture() then draws the checker.
  return best;
}

// ------------------------------------------------------------ icons (signed distances)

float sdCircle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float sdBox(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
  // `half` includes the rounding: the box is shrunk by it here and grown again at the end. At the
  // centre of the brake icon (0.45 x 0.75, round 0.15) this gives -0.3, then -0.45, the distance
  // to the nearest side.
  const Vec2 d = glm::abs(p - c) - half + Vec2(round);
  return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.f) - round;
}
float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  // The nearest point of the line, held between its ends, which gives round caps. r is half the
  // stroke's width, and a and b must differ or this divides by zero.
  const float h = clampf(glm::dot(pa, ba) / glm::dot(ba, ba), 0, 1);
  return glm::length(pa - ba * h) - r;
}
float sdTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inside when on the same side of all three edges.
  auto edge = [&](Vec2 e0, Vec2 e1) {
    const Vec2 e = e1 - e0, n = glm::normalize(Vec2(e.y, -e.x));
    return glm::dot(p - e0, n);
  };
  // The largest of the three signed distances is negative only inside all edges. Off a corner it
  // is less than the true distance, but the outline is where it should be, which is what icon()
  // draws.
  float d = std::max(edge(a, b), std::max(edge(b, c), edge(c, a)));
  // The edge normals point outwards for counter-clockwise corners; turn them for clockwise ones.
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // Lets callers list corners in either direction; the left indicator's first triangle has area
  // -0.84 and comes through here.
  if (area < 0) d = std::max(-edge(a, b), std::max(-edge(b, c), -edge(c, a)));
  return d;
}
float unite(float a, float b) { return std::min(a, b); }
// Takes b out of a. The order of calls matters: a shape united after a cut can fill the hole
// again.
float cut(float a, float b) { return std::max(a, -b); }
float ring(float d, float width) { return std::fabs(d) - width; }

using Shape = std::function<float(Vec2)>;  // distance in units of the icon (-1..1 across)

TextureImage icon(const Shape& shape) {
  const int s = 128;
  TextureImage img = blank(s, s);
  const float px = 2.f / s;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      const Vec2 p(-1 + (x + 0.5f) * px, -1 + (y + 0.5f) * px);
      const float d = shape(p);
      // The colour is white throughout and only alpha carries the shape. The distance is turned
      // into pixels, so the edge fades over one pixel and is half transparent on the outline.
      put(img, x, y, Rgb(1), clampf(0.5f - d / px, 0, 1));
    }
  return img;
}

Shape arrow(float angleDeg) {
  const float a = glm::radians(angleDeg), c = std::cos(a), s = std::sin(a);
  // Captures by value, since the shape outlives this call in the icon table.
  return [c, s](Vec2 p) {
    // Turning the point back by the angle turns the drawn arrow forward: at 90 degrees the point
    // (0, 0.85) becomes (0.85, 0), the tip.
    const Vec2 q(c * p.x + s * p.y, -s * p.x + c * p.y);  // into the arrow's frame (pointing +x)
    return unite(sdBox(q, {-0.25f, 0}, {0.45f, 0.18f}), sdTriangle(q, {0.15f, -0.6f}, {0.85f, 0}, {0.15f, 0.6f}));
  };
}

struct Icon {
  const char* word;
  // Empty for a word that borrows another's drawing through the aliases in iconShape.
  Shape shape;
};

const std::vector<Icon>& icons() {
  // Words without a shape are still listed, because iconKey finds only words in this table. Their
  // drawing must be named in iconShape's aliases. Among matches of equal length the earlier entry
  // wins.
  static const std::vector<Icon> list = {
      {"steer",
       [](Vec2 p) {
         float d = ring(sdCircle(p, {0, 0}, 0.8f), 0.12f);
         d = unite(d, sdCircle(p, {0, 0}, 0.2f));
         d = unite(d, sdSegment(p, {-0.75f, 0.05f}, {0.75f, 0.05f}, 0.08f));
         return unite(d, sdSegment(p, {0, 0}, {0, -0.75f}, 0.08f));
       }},
      {"wheel", nullptr},  // same as steer, filled in below
      {"arrow_left", arrow(180)},
      {"arrow_right", arrow(0)},
      {"arrow_up", arrow(90)},
      {"arrow_down", arrow(270)},
      {"left", arrow(180)},
      {"right", arrow(0)},
      {"up", arrow(90)},
      {"down", arrow(270)},
      {"back", arrow(180)},
      {"next", arrow(0)},
      {"arrow", arrow(0)},
      {"pause",
       [](Vec2 p) {
         return unite(sdBox(p, {-0.3f, 0}, {0.15f, 0.6f}, 0.04f), sdBox(p, {0.3f, 0}, {0.15f, 0.6f}, 0.04f));
       }},
      {"play",
       [](Vec2 p) {
         return sdTriangle(p, {-0.45f, -0.65f}, {0.7f, 0}, {-0.45f, 0.65f});
       }},
      {"home",
       [](Vec2 p) {
         float d = sdTriangle(p, {-0.85f, 0.05f}, {0, 0.8f}, {0.85f, 0.05f});
         d = unite(d, sdBox(p, {0, -0.35f}, {0.55f, 0.42f}));
         // The doorway is cut last, after roof and walls are joined, and reaches below the walls
         // so it stays open at the bottom.
         return cut(d, sdBox(p, {0, -0.5f}, {0.15f, 0.3f}));
       }},
      {"lock",
       [](Vec2 p) {
         float d = sdBox(p, {0, -0.3f}, {0.6f, 0.45f}, 0.08f);
         d = unite(d, cut(ring(sdCircle(p, {0, 0.2f}, 0.38f), 0.1f), sdBox(p, {0, -0.2f}, {1, 0.4f})));
         return cut(d, sdCircle(p, {0, -0.28f}, 0.1f));
       }},
      {"coin",
       [](Vec2 p) {
         float d = sdCircle(p, {0, 0}, 0.85f);
         return cut(d, ring(sdCircle(p, {0, 0}, 0.6f), 0.06f));
       }},
      {"star",
       [](Vec2 p) {
         // Five-pointed star from its polar outline.
         const float ang = std::atan2(p.y, p.x) - kPi / 2, r = glm::length(p);
         // k runs from 0 to 1 between two neighbouring points. The angle is measured from straight
         // up, so one point stands there, and adding 10 pi, a whole number of periods, keeps
         // fmod's input positive.
         const float k = std::fmod(ang + 10 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
         // Radius 0.85 at a point (k = 0), 0.38 in the notch (k = 0.5), and between them by angle:
         // k = 0.25 gives 0.615.
         const float edge = glm::mix(0.85f, 0.38f, std::fabs(k - 0.5f) < 0.5f ? 1 - std::fabs(k - 0.5f) * 2 : 0.f);
         return r - edge;
       }},
      {"tick",
       [](Vec2 p) {
         return unite(sdSegment(p, {-0.6f, 0}, {-0.15f, -0.45f}, 0.13f),
                      sdSegment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.13f));
       }},
      {"check", nullptr},
      {"close",
       [](Vec2 p) {
         return unite(sdSegment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                      sdSegment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
       }},
      {"cross", nullptr},
      {"sound",
       [](Vec2 p) {
         float d =
             unite(sdBox(p, {-0.55f, 0}, {0.18f, 0.22f}), sdTriangle(p, {-0.45f, 0}, {0.05f, -0.6f}, {0.05f, 0.6f}));
         const float arcs =
             unite(ring(sdCircle(p, {0.05f, 0}, 0.4f), 0.06f), ring(sdCircle(p, {0.05f, 0}, 0.7f), 0.06f));
         // The max keeps only what lies right of x = 0.2, so the two full rings become sound waves
         // in front of the speaker.
         return unite(d, std::max(arcs, -(p.x - 0.2f)));
       }},
      {"music",
       [](Vec2 p) {
         float d = unite(sdCircle(p, {-0.35f, -0.5f}, 0.22f), sdCircle(p, {0.45f, -0.35f}, 0.22f));
         d = unite(d, sdSegment(p, {-0.15f, -0.5f}, {-0.15f, 0.55f}, 0.07f));
         d = unite(d, sdSegment(p, {0.65f, -0.35f}, {0.65f, 0.7f}, 0.07f));
         return unite(d, sdSegment(p, {-0.15f, 0.55f}, {0.65f, 0.7f}, 0.1f));
       }},
      {"mute",
       [](Vec2 p) {
         float d =
             unite(sdBox(p, {-0.55f, 0}, {0.18f, 0.22f}), sdTriangle(p, {-0.45f, 0}, {0.05f, -0.6f}, {0.05f, 0.6f}));
         d = unite(d, sdSegment(p, {0.3f, -0.3f}, {0.8f, 0.3f}, 0.08f));
         return unite(d, sdSegment(p, {0.3f, 0.3f}, {0.8f, -0.3f}, 0.08f));
       }},
      {"gear",
       [](Vec2 p) {
         const float ang = std::atan2(p.y, p.x), r = glm::length(p);
         // The cosine passes through eight waves in a turn, so the radius jumps between 0.85 and
         // 0.65 to make eight teeth.
         const float teeth = std::cos(ang * 8) > 0.2f ? 0.85f : 0.65f;
         return cut(r - teeth, sdCircle(p, {0, 0}, 0.28f));
       }},
      {"setting", nullptr},
      {"fuel",
       [](Vec2 p) {
         float d = sdBox(p, {-0.15f, -0.05f}, {0.45f, 0.7f}, 0.08f);
         d = cut(d, sdBox(p, {-0.15f, 0.3f}, {0.28f, 0.2f}));
         return unite(d, sdSegment(p, {0.3f, 0.3f}, {0.7f, 0.0f}, 0.07f));
       }},
      {"indicator_left",
       [](Vec2 p) {
         return unite(sdTriangle(p, {-0.85f, 0}, {-0.15f, 0.6f}, {-0.15f, -0.6f}),
                      sdTriangle(p, {-0.05f, 0}, {0.65f, 0.6f}, {0.65f, -0.6f}));
       }},
      {"indicator_right",
       [](Vec2 p) {
         return unite(sdTriangle(p, {0.85f, 0}, {0.15f, 0.6f}, {0.15f, -0.6f}),
                      sdTriangle(p, {0.05f, 0}, {-0.65f, 0.6f}, {-0.65f, -0.6f}));
       }},
      {"headlight",
       [](Vec2 p) {
         float d = cut(sdCircle(p, {-0.2f, 0}, 0.5f), sdBox(p, {-0.85f, 0}, {0.4f, 0.8f}));
         // A bar closes the side where the circle was cut at x = -0.45, so the lamp gets a flat
         // back.
         d = unite(d, sdBox(p, {-0.47f, 0}, {0.07f, 0.5f}));
         for (float y : {-0.4f, 0.f, 0.4f}) d = unite(d, sdSegment(p, {0.45f, y}, {0.85f, y}, 0.07f));
         return d;
       }},
      {"hazard",
       [](Vec2 p) {
         const float outer = sdTriangle(p, {-0.85f, -0.7f}, {0, 0.8f}, {0.85f, -0.7f});
         const float inner = sdTriangle(p, {-0.5f, -0.5f}, {0, 0.38f}, {0.5f, -0.5f});
         // The outer triangle less the inner one leaves a frame; a smaller solid triangle then
         // goes into the opening.
         return unite(cut(outer, inner), sdTriangle(p, {-0.25f, -0.35f}, {0, 0.1f}, {0.25f, -0.35f}));
       }},
      {"engine",
       [](Vec2 p) {
         float d = sdBox(p, {0, -0.1f}, {0.55f, 0.4f}, 0.06f);
         d = unite(d, sdBox(p, {0, 0.42f}, {0.25f, 0.1f}));
         d = unite(d, sdBox(p, {-0.7f, -0.1f}, {0.15f, 0.18f}));
         d = unite(d, sdBox(p, {0.7f, -0.05f}, {0.15f, 0.28f}));
         return cut(d, sdCircle(p, {0, -0.1f}, 0.17f));
       }},
      {"horn",
       [](Vec2 p) {
         return unite(sdTriangle(p, {-0.7f, 0}, {0.7f, -0.6f}, {0.7f, 0.6f}), sdBox(p, {-0.7f, 0}, {0.12f, 0.2f}));
       }},
      {"door",
       [](Vec2 p) {
         float d = sdBox(p, {0, 0}, {0.5f, 0.8f}, 0.05f);
         d = cut(d, sdBox(p, {0, 0.1f}, {0.36f, 0.58f}));
         // The handle is added after the panel is cut out, so it stays visible inside the opening.
         return unite(d, sdCircle(p, {0.22f, -0.05f}, 0.07f));
       }},
      {"camera",
       [](Vec2 p) {
         float d = sdBox(p, {0, -0.1f}, {0.8f, 0.5f}, 0.1f);
         d = unite(d, sdBox(p, {-0.2f, 0.45f}, {0.25f, 0.12f}));
         return cut(d, ring(sdCircle(p, {0, -0.1f}, 0.3f), 0.07f));
       }},
      {"brake",
       [](Vec2 p) {
         return sdBox(p, {0, 0}, {0.45f, 0.75f}, 0.15f);
       }},
      {"pedal", nullptr},
      {"gas",
       [](Vec2 p) {
         return sdBox(p, {0, 0}, {0.32f, 0.85f}, 0.12f);
       }},
      {"ring",
       [](Vec2 p) {
         return ring(sdCircle(p, {0, 0}, 0.85f), 0.1f);
       }},
      {"circle",
       [](Vec2 p) {
         return sdCircle(p, {0, 0}, 0.95f);
       }},
      {"knob", nullptr},
      {"dot", nullptr},
      {"round", nullptr},
      {"triangle",
       [](Vec2 p) {
         return sdTriangle(p, {-0.85f, -0.7f}, {0.85f, -0.7f}, {0, 0.8f});
       }},
      // Front-end icons: a bus from the side, a person, a video, a shield, a power
      // button, a paint drop and a flag.
      {"bus",
       [](Vec2 p) {
         float d = sdBox(p, {0, 0.05f}, {0.9f, 0.42f}, 0.1f);
         d = cut(d, sdBox(p, {-0.1f, 0.2f}, {0.65f, 0.14f}, 0.03f));
         d = unite(d, sdCircle(p, {-0.5f, -0.45f}, 0.17f));
         return unite(d, sdCircle(p, {0.5f, -0.45f}, 0.17f));
       }},
      {"avatar",
       [](Vec2 p) {
         const float head = sdCircle(p, {0, 0.32f}, 0.33f);
         // The box flattens the shoulders at the bottom. The circle's top, at -0.07, stays just
         // under the head's lowest point at -0.01, so the two read as separate.
         const float body = cut(sdCircle(p, {0, -0.75f}, 0.68f), sdBox(p, {0, -1.1f}, {1, 0.25f}));
         return unite(head, body);
       }},
      {"video",
       [](Vec2 p) {
         const float frame = sdBox(p, {0, 0}, {0.85f, 0.6f}, 0.14f);
         return cut(frame, sdTriangle(p, {-0.25f, -0.32f}, {0.4f, 0}, {-0.25f, 0.32f}));
       }},
      {"shield",
       [](Vec2 p) {
         const float top = sdBox(p, {0, 0.3f}, {0.65f, 0.45f}, 0.05f);
         const float tip = sdTriangle(p, {-0.65f, -0.1f}, {0, -0.9f}, {0.65f, -0.1f});
         return cut(unite(top, tip), unite(sdSegment(p, {-0.3f, 0.0f}, {-0.05f, -0.25f}, 0.09f),
                                           sdSegment(p, {-0.05f, -0.25f}, {0.35f, 0.3f}, 0.09f)));
       }},
      {"power",
       [](Vec2 p) {
         const float arc =
             cut(ring(sdCircle(p, {0, -0.08f}, 0.6f), 0.11f), sdTriangle(p, {0, -0.1f}, {-0.6f, 1}, {0.6f, 1}));
         // The wedge cut above opens the ring at the top; the upright stroke goes in afterwards,
         // or the wedge would remove it too.
         return unite(arc, sdSegment(p, {0, 0.05f}, {0, 0.8f}, 0.11f));
       }},
      {"drop",
       [](Vec2 p) {
         return unite(sdCircle(p, {0, -0.3f}, 0.5f), sdTriangle(p, {-0.45f, -0.1f}, {0, 0.85f}, {0.45f, -0.1f}));
       }},
      {"flag",
       [](Vec2 p) {
         return unite(sdSegment(p, {-0.55f, -0.85f}, {-0.55f, 0.8f}, 0.08f),
                      sdBox(p, {0.05f, 0.45f}, {0.55f, 0.33f}, 0.03f));
       }},
  };
  return list;
}

Shape iconShape(const std::string& word) {
  // None of the targets is itself an alias, so one pass over the list settles the word.
  static const std::vector<std::pair<const char*, const char*>> aliases = {
      {"wheel", "steer"}, {"check", "tick"},  {"cross", "close"}, {"setting", "gear"},
      {"pedal", "brake"}, {"knob", "circle"}, {"dot", "circle"},  {"round", "circle"}};
  std::string w = word;
  for (auto& [from, to] : aliases)
    if (w == from) w = to;
  for (const Icon& i : icons())
    if (w == i.word && i.shape) return i.shape;
  // An empty shape, which sprite() checks for, as calling it would throw.
  return nullptr;
}
}  // namespace

// The maker of a texture the game defined under exactly this name (any letter case).
static std::function<TextureImage()> definedMaker(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_definedMutex);
  auto it = defined().find(lower(name));
  // Returns a copy, so the caller runs the maker after the lock is released. A maker may thus ask
  // for other textures without blocking on this mutex.
  return it == defined().end() ? nullptr : it->second.make;
}

void TextureFactory::define(const std::string& name, std::function<TextureImage()> make) {
  std::lock_guard<std::mutex> lock(g_definedMutex);
  // A second definition under the same name, in whatever letter case, replaces the first. Defined
  // names are looked up before the built-in ones, so a game can replace "grass".
  defined()[lower(name)] = Defined{name, std::move(make)};
}

TextureImage TextureFactory::fill(int size, const std::function<Vec3(float u, float v, int x, int y)>& f) {
  return paint(size, f);
}

TextureImage TextureFactory::texture(const std::string& name) {
  // The order sets who wins: the game's own names, then the special names, then the table with its
  // loose word matching. Each call paints anew; nothing is kept here.
  if (auto make = definedMaker(name)) return make();
  const std::string n = lower(name);
  // 9 is the length of "routesign"; what follows it is the number to show.
  if (n.rfind("routesign", 0) == 0) return routeSign(n.substr(9));
  // Exactly one digit must follow, so "facade3" is taken here while "facade12" goes on to the word
  // search.
  if (n.rfind("facade", 0) == 0 && n.size() == 7 && std::isdigit(static_cast<unsigned char>(n[6])))
    return facade(n[6] - '0');
  if (n == "treeatlas") return treeAtlas();
  if (n == "blobshadow") return blobShadow();
  if (const Maker* m = findMaker(name)) return m->make();
  return checker();
}

bool TextureFactory::isKnownTexture(const std::string& name) {
  // Follows the same steps as texture() without painting. A special name added there has to be
  // added here as well, or the two disagree.
  if (definedMaker(name)) return true;
  const std::string n = lower(name);
  if (n.rfind("routesign", 0) == 0 || n == "treeatlas" || n == "blobshadow") return true;
  if (n.rfind("facade", 0) == 0 && n.size() == 7 && std::isdigit(static_cast<unsigned char>(n[6]))) return true;
  return findMaker(name) != nullptr;
}

std::vector<std::string> TextureFactory::textureNames() {
  std::vector<std::string> out;
  {
    std::lock_guard<std::mutex> lock(g_definedMutex);
    // Gives the spelling passed to define(), though the map sorts by the lower-case key.
    for (const auto& [key, d] : defined()) out.push_back(d.name);
  }
  // A built-in name the game has defined too appears twice. Names that texture() handles apart
  // from the table, such as route signs and facades, are not in the list.
  for (const Maker& m : makers()) out.push_back(m.name);
  return out;
}

namespace {
// The longest icon key whose words the name has ("arrow_left" before "arrow" and "left").
std::string iconKey(const std::string& name) {
  const std::vector<std::string> ws = nameWords(name);
  std::string best;
  for (const Icon& i : icons()) {
    const std::string w = i.word;
    // Strictly longer, so an earlier icon wins a tie; the length test comes first and spares the
    // word search.
    if (w.size() > best.size() && keyMatches(w, ws)) best = w;
  }
  return best;
}
}  // namespace

bool TextureFactory::sprite(const std::string& name, TextureImage& out) {
  const std::string key = iconKey(name);
  // On failure `out` is left as it was, so callers must look at the result first.
  if (key.empty()) return false;
  Shape s = iconShape(key);
  if (!s) return false;
  out = icon(s);
  return true;
}

SpriteKind TextureFactory::spriteKind(const std::string& name) {
  if (name.empty()) return SpriteKind::Plain;
  // Tested before the words, since what follows the prefix is a free name that could contain an
  // icon's word.
  if (name.rfind("target:", 0) == 0) return SpriteKind::Surface;  // a camera's picture (Camera::targetTexture)
  // Icons come before panels: a name with both "pause" and "button" is an icon, while "button"
  // alone is a panel.
  if (!iconKey(name).empty()) return SpriteKind::Icon;
  static const char* panels[] = {"button", "btn",   "panel",  "background", "bg",  "frame", "rounded", "box",
                                 "dialog", "popup", "window", "card",       "bar", "slot",  "sprite"};
  const std::vector<std::string> ws = nameWords(name);
  for (const char* p : panels)
    if (keyMatches(p, ws)) return SpriteKind::Panel;
  if (definedMaker(name)) return SpriteKind::Surface;
  const std::string n = lower(name);
  // Only the exact name counts here, unlike in texture(): "grass" is a surface, but "grass2" is
  // plain even though texture() would paint grass for it.
  for (const Maker& m : makers())
    if (n == m.name) return SpriteKind::Surface;
  return SpriteKind::Plain;
}

}  // namespace eng
