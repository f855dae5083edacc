#pragma once
// Alignment, a pure function shared by every backend: the classic order is
// top, bottom, left, right, then client; unaligned children keep their rect.

#include <span>
#include <vector>

#include "Control.h"
#include "Geometry.h"

namespace vantrel {

struct AlignedChild {
  TAlign Align = TAlign::alNone;
  TRect Rect;  // where the child is now, in the parent's coordinates
};

// The rectangle of each child, in the order given, when `area` is the part of
// the parent that aligned children share. Among children of one alignment the
// one nearer its edge goes first (ties: the earlier child). An aligned child
// keeps its own height (top, bottom) or width (left, right) and takes the
// rest from the area; no size goes below zero however small the area.
std::vector<TRect> AlignChildren(const TRect& area, std::span<const AlignedChild> children);

}  // namespace vantrel
