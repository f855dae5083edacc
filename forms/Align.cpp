/*
 * Cuts the area up from the outside in: each aligned child takes a strip off one edge and moves
 * that edge inwards, so the next child sees only what is left. The five passes share the four
 * running edges, which is why top and bottom children span the full width and left and right ones
 * fit between them. Results are stored by the child's index, so sorting never changes the order of
 * the output.
 */
#include "Align.h"

#include <algorithm>
#include <cstddef>

namespace vantrel {
namespace {

// Sort key: smaller goes first, i.e. nearer the edge the alignment names.
int EdgeDistance(const AlignedChild& c) {
  switch (c.Align) {
    case TAlign::alTop: return c.Rect.Top;
    // Negated so that the larger bottom sorts first: bottoms 280 and 300 give -280 and -300, and
    // 300 is placed first.
    case TAlign::alBottom: return -c.Rect.Bottom();
    case TAlign::alLeft: return c.Rect.Left;
    case TAlign::alRight: return -c.Rect.Right();
    default: return 0;
  }
}

}  // namespace

std::vector<TRect> AlignChildren(const TRect& area, std::span<const AlignedChild> children) {
  std::vector<TRect> result;
  result.reserve(children.size());
  for (const AlignedChild& c : children) result.push_back(c.Rect);

  int left = area.Left, top = area.Top, right = area.Right(), bottom = area.Bottom();
  // Strips larger than the area make the edges cross; only the size is held at 0, and the edges
  // keep moving.
  const auto across = [&] { return std::max(0, right - left); };
  const auto down = [&] { return std::max(0, bottom - top); };
  for (const TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                             TAlign::alClient}) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i].Align == align) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return EdgeDistance(children[a]) < EdgeDistance(children[b]);
    });
    for (const std::size_t i : order) {
      const int w = children[i].Rect.Width, h = children[i].Rect.Height;
      switch (align) {
        case TAlign::alTop: result[i] = {left, top, across(), h}; top += h; break;
        case TAlign::alBottom: result[i] = {left, bottom - h, across(), h}; bottom -= h; break;
        case TAlign::alLeft: result[i] = {left, top, w, down()}; left += w; break;
        case TAlign::alRight: result[i] = {right - w, top, w, down()}; right -= w; break;
        default: result[i] = {left, top, across(), down()}; break;
      }
    }
  }
  return result;
}

}  // namespace vantrel
