#include "ReadingOrder.h"

#include <algorithm>
#include <numeric>

namespace vantrel {

std::vector<std::size_t> ReadingOrder(std::span<const TRect> boxes) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return boxes[a].Top != boxes[b].Top ? boxes[a].Top < boxes[b].Top : boxes[a].Left < boxes[b].Left;
  });
  const auto byLeft = [&](std::size_t a, std::size_t b) { return boxes[a].Left < boxes[b].Left; };
  for (auto line = order.begin(); line != order.end();) {
    // Twice the middle, so that odd heights need no rounding.
    const TRect& first = boxes[*line];
    const long long middle2 = 2LL * first.Top + first.Height;
    const auto end = std::find_if(line, order.end(), [&](std::size_t i) { return 2LL * boxes[i].Top >= middle2; });
    // The first box always belongs to its line, even with no height.
    const auto lineEnd = end == line ? line + 1 : end;
    std::stable_sort(line, lineEnd, byLeft);
    line = lineEnd;
  }
  return order;
}

}  // namespace vantrel
