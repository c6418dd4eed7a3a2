/*
 * Computes where a layout group places its child rects. cellFor() is the way in for one child: it
 * lists the children that take part, takes the padding off the parent, asks the concrete group for
 * cells() and converts the child's cell to the parent's frame. Cells are measured with y down from
 * the inner top-left corner, the parent's frame with y up. preferredSize() answers the reverse
 * question, how large the group wants to be, and reaches nested groups through preferredOf().
 * Results are worked out anew on each call.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/EnumNames.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
// These tables are indexed by enum value, so their order must follow the enumerators.
const char* const kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
const char* const kFits[] = {"Unconstrained", "PreferredSize"};

float num(const Json& j, const char* what) {
  if (!j.is_number()) throw FieldError(std::string("padding ") + what + ": expected a number, got " + j.dump());
  return j.get<float>();
}

// 0, 0.5 or 1 of the free space along x (column) and y (row, from the top).
Vec2 alignFraction(TextAnchor a) {
  // Takes the anchors as numbered row by row, three to a row: value 5 is column 2 of row 1 and
  // gives (1, 0.5).
  const int i = static_cast<int>(a);
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}
}  // namespace

Json FieldCodec<RectOffset>::toJson(const RectOffset& o) { return Json::array({o.left, o.right, o.top, o.bottom}); }
void FieldCodec<RectOffset>::fromJson(const Json& j, RectOffset& o, RefResolver&) {
  if (j.is_array() && j.size() == 4) {
    o = {num(j[0], "left"), num(j[1], "right"), num(j[2], "top"), num(j[3], "bottom")};
  } else if (j.is_object()) {
    // An object changes just the sides it names and the others keep their value, whereas an array
    // or a single number sets all four.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "left") o.left = num(*it, "left");
      else if (it.key() == "right") o.right = num(*it, "right");
      else if (it.key() == "top") o.top = num(*it, "top");
      else if (it.key() == "bottom") o.bottom = num(*it, "bottom");
      else throw FieldError("padding: unknown side \"" + it.key() + "\" (left, right, top, bottom)");
    }
  } else if (j.is_number()) {
    const float v = j.get<float>();
    o = {v, v, v, v};
  } else {
    throw FieldError("padding: expected [left, right, top, bottom], got " + j.dump());
  }
}

Json FieldCodec<GridConstraint>::toJson(const GridConstraint& c) { return enumToJson(c, kConstraints); }
void FieldCodec<GridConstraint>::fromJson(const Json& j, GridConstraint& c, RefResolver&) {
  enumFromJson(j, c, kConstraints, "grid constraint");
}
Json FieldCodec<FitMode>::toJson(const FitMode& m) { return enumToJson(m, kFits); }
void FieldCodec<FitMode>::fromJson(const Json& j, FitMode& m, RefResolver&) { enumFromJson(j, m, kFits, "fit mode"); }

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  if (!gameObject()) return out;
  for (auto& ch : gameObject()->children()) {
    // The child's own switch is what counts, so the layout stays the same while a parent is
    // hidden.
    if (!ch->activeSelf()) continue;
    auto* r = ch->getComponent<RectTransform>();
    if (!r) continue;
    if (auto* e = ch->getComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

// Later sources override earlier ones: sizeDelta, then a nested group's own preferred size, then
// the LayoutElement, where a negative value means unset. A sizeDelta of 100 x 30 with
// preferredWidth 160 and preferredHeight -1 gives 160 x 30. The current width is passed down
// because a flexible grid needs it to know where to wrap.
Vec2 LayoutGroup::preferredOf(const RectTransform* child) {
  Vec2 p = child->sizeDelta;
  const GameObject* go = child->gameObject();
  if (auto* g = go->getComponent<LayoutGroup>(); g && g->enabled()) p = g->preferredSize(p.x);
  if (auto* e = go->getComponent<LayoutElement>(); e && e->enabled()) {
    if (e->preferredWidth >= 0) p.x = e->preferredWidth;
    if (e->preferredHeight >= 0) p.y = e->preferredHeight;
  }
  return p;
}

bool LayoutGroup::cellFor(const RectTransform* child, const Vec2& parentMin, const Vec2& parentSize, Vec2& cellMin,
                          Vec2& cellSize) const {
  const std::vector<RectTransform*> kids = layoutChildren();
  const auto it = std::find(kids.begin(), kids.end(), child);
  // A child that takes no part in the layout leaves both outputs untouched.
  if (it == kids.end()) return false;
  const Vec2 inner(std::max(0.f, parentSize.x - padding.left - padding.right),
                   std::max(0.f, parentSize.y - padding.top - padding.bottom));
  const std::vector<Cell> cs = cells(kids, inner);
  // cells() has to return one cell per child in the order given, since the child's index picks its
  // cell.
  const Cell& c = cs[static_cast<size_t>(it - kids.begin())];
  cellSize = c.size;
  // From the top-left inner corner (y down) to the parent's frame (y up).
  cellMin = {parentMin.x + padding.left + c.at.x, parentMin.y + parentSize.y - padding.top - c.at.y - c.size.y};
  return true;
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize(float) const {
  const std::vector<RectTransform*> kids = layoutChildren();
  float along = 0, across = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    const Vec2 p = preferredOf(kids[i]);
    // Spacing goes between children, not after the last: three children 50 long with spacing 10
    // give 170.
    along += (vertical_ ? p.y : p.x) + (i ? spacing : 0.f);
    across = std::max(across, vertical_ ? p.x : p.y);
  }
  const Vec2 pad(padding.left + padding.right, padding.top + padding.bottom);
  return vertical_ ? Vec2(across, along) + pad : Vec2(along, across) + pad;
}

std::vector<LayoutGroup::Cell> HorizontalOrVerticalLayoutGroup::cells(const std::vector<RectTransform*>& kids,
                                                                      const Vec2& inner) const {
  // Indexing Vec2 by axis lets one body serve both rows and columns.
  const int ax = vertical_ ? 1 : 0, cx = 1 - ax;  // along, across
  const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  std::vector<Vec2> sizes;
  float total = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    const Vec2 p = preferredOf(kids[i]);
    // An axis the group does not control keeps the child's own sizeDelta. Expanding across
    // replaces the preferred size with the full inner size, and needs control of that axis too.
    Vec2 s = controlAlong || controlAcross ? p : kids[i]->sizeDelta;
    if (!controlAlong) s[ax] = kids[i]->sizeDelta[ax];
    if (!controlAcross) s[cx] = kids[i]->sizeDelta[cx];
    if (controlAcross && expandAcross) s[cx] = inner[cx];
    sizes.push_back(s);
    total += s[ax] + (i ? spacing : 0.f);
  }
  float free = inner[ax] - total;
  // Example: inner length 300 and three children of 60 with spacing 10 total 200, so each grows by
  // a third of the 100 left. That uses up the free space, and alignment along this axis then has
  // nothing to shift.
  if (controlAlong && expandAlong && free > 0 && !kids.empty()) {
    for (Vec2& s : sizes) s[ax] += free / float(kids.size());
    free = 0;
  }
  const Vec2 f = alignFraction(childAlignment);
  // Negative free space counts as 0, so children that overflow start at the inner edge and run out
  // past the far end.
  float at = std::max(0.f, free) * f[ax];
  std::vector<Cell> out;
  for (const Vec2& s : sizes) {
    Cell c;
    c.size = s;
    c.at[ax] = at;
    // Not clamped, unlike the start along the axis: a centred child wider than the group sticks
    // out equally on both sides.
    c.at[cx] = (inner[cx] - s[cx]) * f[cx];
    at += s[ax] + spacing;
    out.push_back(c);
  }
  return out;
}

int GridLayoutGroup::columns(int n, float innerWidth) const {
  if (n <= 0) return 1;
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: return count;
    // Rounded up so that the rows suffice: 7 children in 3 rows need 3 columns.
    case GridConstraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
    case GridConstraint::Flexible: break;
  }
  const float step = cellSize.x + spacing.x;
  // Without a positive step the division below has no meaning, so the children go in one row.
  if (step <= 0) return n;
  // The last column needs no spacing after it, hence the spacing added to the width: cells of 100
  // with spacing 10 in 320 give 330 / 110 = 3. The small term keeps rounding from losing a column
  // on an exact fit, and the clamp leaves one column even when the width is too small.
  return std::clamp(static_cast<int>(std::floor((innerWidth + spacing.x) / step + 1e-4f)), 1, n);
}

Vec2 GridLayoutGroup::preferredSize(float width) const {
  const int n = static_cast<int>(layoutChildren().size());
  const int cols = columns(n, width - padding.left - padding.right);
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  // With fewer children than columns the width covers just the children. An empty grid still asks
  // for one cell's width, but for no rows.
  const int c = std::min(cols, std::max(n, 1));
  return {padding.left + padding.right + float(c) * cellSize.x + float(std::max(c - 1, 0)) * spacing.x,
          padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y};
}

std::vector<LayoutGroup::Cell> GridLayoutGroup::cells(const std::vector<RectTransform*>& kids,
                                                      const Vec2& inner) const {
  const int n = static_cast<int>(kids.size());
  const int cols = std::min(columns(n, inner.x), std::max(n, 1));
  const int rows = (n + cols - 1) / cols;
  const Vec2 block(float(cols) * cellSize.x + float(cols - 1) * spacing.x,
                   float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y);
  const Vec2 f = alignFraction(childAlignment);
  // The block is aligned as a whole, so a short last row starts at the block's left edge. A block
  // larger than the inner area starts at 0.
  const Vec2 start(std::max(0.f, inner.x - block.x) * f.x, std::max(0.f, inner.y - block.y) * f.y);
  std::vector<Cell> out;
  for (int i = 0; i < n; ++i) {
    Cell c;
    c.size = cellSize;
    // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1.
    c.at = start + Vec2(float(i % cols) * (cellSize.x + spacing.x), float(i / cols) * (cellSize.y + spacing.y));
    out.push_back(c);
  }
  return out;
}

void LayoutElement::bind(eng::Registry& reg) {
  reg.type<LayoutElement>("LayoutElement")
      .field("ignoreLayout", &LayoutElement::ignoreLayout)
      .field("preferredWidth", &LayoutElement::preferredWidth)
      .field("preferredHeight", &LayoutElement::preferredHeight);
}

void LayoutGroup::bind(eng::Registry& reg) {
  reg.type<LayoutGroup>("LayoutGroup")
      .baseOnly()
      .field("padding", &LayoutGroup::padding)
      .field("childAlignment", &LayoutGroup::childAlignment);
}

// The direction, vertical_, is not among the bound fields, so it is not a scene setting. The row
// and column types below inherit these fields and add none.
void HorizontalOrVerticalLayoutGroup::bind(eng::Registry& reg) {
  reg.type<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .baseOnly()
      .base<LayoutGroup>()
      .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::bind(eng::Registry& reg) {
  reg.type<HorizontalLayoutGroup>("HorizontalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::bind(eng::Registry& reg) {
  reg.type<VerticalLayoutGroup>("VerticalLayoutGroup").base<HorizontalOrVerticalLayoutGroup>();
}

void GridLayoutGroup::bind(eng::Registry& reg) {
  reg.type<GridLayoutGroup>("GridLayoutGroup")
      .base<LayoutGroup>()
      .field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::bind(eng::Registry& reg) {
  reg.type<ContentSizeFitter>("ContentSizeFitter")
      .field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace eng
