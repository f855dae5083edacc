#include "MonitorPlan.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

// The re-flow of the other monitors when one changes size (Relayout).
namespace vantrel::monitors {

namespace {

// Places in 64 bits: the sizes come from the caller unchecked.
struct Rect {
  std::int64_t x = 0, y = 0, width = 0, height = 0;
  std::int64_t Right() const { return x + width; }
  std::int64_t Bottom() const { return y + height; }
};

Rect Wide(const Box& b) { return {b.x, b.y, b.width, b.height}; }

// The length two spans [a0, a1) and [b0, b1) share.
std::int64_t Shared(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

bool Overlap(const Rect& a, const Rect& b) {
  return Shared(a.x, a.Right(), b.x, b.Right()) > 0 && Shared(a.y, a.Bottom(), b.y, b.Bottom()) > 0;
}

bool Touch(const Rect& a, const Rect& b) {
  return ((a.Right() == b.x || b.Right() == a.x) && Shared(a.y, a.Bottom(), b.y, b.Bottom()) > 0) ||
         ((a.Bottom() == b.y || b.Bottom() == a.y) && Shared(a.x, a.Right(), b.x, b.Right()) > 0);
}

bool CornerOnly(const Rect& a, const Rect& b) {
  return (a.Right() == b.x || b.Right() == a.x) && (a.Bottom() == b.y || b.Bottom() == a.y);
}

// A direction to move in: along x or y, forwards or backwards.
struct Direction {
  bool alongX = true;
  int sign = 1;
};

class Planner {
 public:
  Planner(std::span<const Box> boxes, std::size_t changed, std::int32_t width, std::int32_t height)
      : changed_(changed), placed_(boxes.size()), done_(boxes.size(), false) {
    for (const Box& b : boxes) old_.push_back(Wide(b));
    before_ = old_[changed];
    after_ = {before_.x, before_.y, width, height};
  }

  std::vector<Box> Run() {
    Fix(changed_, after_);
    std::vector<std::size_t> queue;
    // 1. The neighbours, on the side they touch.
    for (std::size_t i = 0; i < old_.size(); ++i)
      if (i != changed_ && Touch(old_[i], before_)) {
        PlaceNeighbour(i);
        queue.push_back(i);
      }
    Follow(queue);
    // 3. Corners.
    for (std::size_t i = 0; i < old_.size(); ++i)
      if (!done_[i] && CornerOnly(old_[i], before_) && !Overlap(old_[i], before_)) {
        Rect r = old_[i];
        if (r.x >= before_.Right()) r.x += after_.width - before_.width;
        if (r.y >= before_.Bottom()) r.y += after_.height - before_.height;
        Settle(i, r);
        queue.push_back(i);
      }
    Follow(queue);
    // 4. The rest, each with what touches it.
    for (std::size_t i = 0; i < old_.size(); ++i)
      if (!done_[i]) {
        Settle(i, old_[i]);
        queue.push_back(i);
        Follow(queue);
      }
    if (Connected(old_)) Reconnect();
    std::vector<Box> out;
    for (const Rect& r : placed_)
      out.push_back({static_cast<std::int32_t>(r.x), static_cast<std::int32_t>(r.y),
                     static_cast<std::int32_t>(r.width), static_cast<std::int32_t>(r.height)});
    return out;
  }

 private:
  void Fix(std::size_t i, const Rect& r) {
    placed_[i] = r;
    done_[i] = true;
    order_.push_back(i);
  }

  // The first box placed so far that `r` (box i's place) newly overlaps.
  const Rect* Blocker(std::size_t i, const Rect& r) const {
    for (const std::size_t j : order_)
      if (Overlap(r, placed_[j]) && !Overlap(old_[i], old_[j])) return &placed_[j];
    return nullptr;
  }

  // Box i's place from `r` on in direction `d`, past every box it meets; each
  // step clears one box for good, so there are at most as many as boxes.
  Rect Clear(std::size_t i, Rect r, Direction d) const {
    while (const Rect* b = Blocker(i, r)) {
      if (d.alongX)
        r.x = d.sign > 0 ? b->Right() : b->x - r.width;
      else
        r.y = d.sign > 0 ? b->Bottom() : b->y - r.height;
    }
    return r;
  }

  // Box i at `r`, or as near as it is clear, away from the changed monitor
  // across the side it lies past (of two, the shorter move).
  void Settle(std::size_t i, const Rect& r) {
    const Rect& o = old_[i];
    std::vector<Direction> away;
    if (o.x >= before_.Right()) away.push_back({true, 1});
    if (o.y >= before_.Bottom()) away.push_back({false, 1});
    if (o.Right() <= before_.x) away.push_back({true, -1});
    if (o.Bottom() <= before_.y) away.push_back({false, -1});
    if (away.empty()) away.push_back({true, 1});  // it overlapped the changed one already
    std::optional<Rect> best;
    std::int64_t bestDistance = 0;
    for (const Direction d : away) {
      const Rect c = Clear(i, r, d);
      const std::int64_t distance = std::abs(c.x - r.x) + std::abs(c.y - r.y);
      if (!best || distance < bestDistance) {
        best = c;
        bestDistance = distance;
      }
    }
    Fix(i, *best);
  }

  void PlaceNeighbour(std::size_t i) {
    Rect r = old_[i];
    const bool beside = r.x >= before_.Right() || r.Right() <= before_.x;  // shares a vertical side
    if (r.x >= before_.Right()) r.x += after_.width - before_.width;
    if (r.y >= before_.Bottom()) r.y += after_.height - before_.height;
    // Along the side: the stretch shared before, or the whole new side.
    std::int64_t& along = beside ? r.y : r.x;
    const std::int64_t length = beside ? r.height : r.width;
    const std::int64_t start = beside ? before_.y : before_.x;
    const std::int64_t side = beside ? after_.height : after_.width;
    const std::int64_t shared = Shared(along, along + length, start, start + (beside ? before_.height : before_.width));
    const std::int64_t unslid = along;
    along = std::min(along, start + side - std::min(shared, side));
    // Slid into a box placed before: the nearest clear place along the side,
    // either way, that still shares some of it.
    std::optional<Rect> best;
    for (const int sign : {1, -1}) {
      const Rect c = Clear(i, r, {!beside, sign});
      const std::int64_t at = beside ? c.y : c.x;
      if (Shared(at, at + length, start, start + side) == 0) continue;
      if (!best || std::abs(at - along) < std::abs((beside ? best->y : best->x) - along)) best = c;
    }
    if (best) {
      Fix(i, *best);
      return;
    }
    along = unslid;
    Settle(i, r);
  }

  // 5. A desktop that held together still does: each group of monitors that
  // came apart from the changed one moves, whole, the least distance that
  // makes it touch the rest again without overlapping anything.
  void Reconnect() {
    for (;;) {
      const std::vector<std::size_t> group = Group(placed_, changed_);
      if (group.size() == placed_.size()) return;
      std::vector<bool> inMain(placed_.size(), false);
      for (const std::size_t i : group) inMain[i] = true;
      std::size_t first = 0;
      while (inMain[first]) ++first;
      const std::vector<std::size_t> apart = Group(placed_, first);
      const std::optional<std::pair<std::int64_t, std::int64_t>> move = ShortestJoin(apart, inMain);
      if (!move) return;  // nowhere to go: left where it is
      for (const std::size_t i : apart) {
        placed_[i].x += move->first;
        placed_[i].y += move->second;
      }
    }
  }

  // The monitors that reach monitor `from` through touching ones.
  static std::vector<std::size_t> Group(const std::vector<Rect>& rects, std::size_t from) {
    std::vector<std::size_t> group{from};
    std::vector<bool> in(rects.size(), false);
    in[from] = true;
    for (std::size_t k = 0; k < group.size(); ++k)
      for (std::size_t i = 0; i < rects.size(); ++i)
        if (!in[i] && Touch(rects[i], rects[group[k]])) {
          in[i] = true;
          group.push_back(i);
        }
    return group;
  }

  static bool Connected(const std::vector<Rect>& rects) {
    return rects.empty() || Group(rects, 0).size() == rects.size();
  }

  // The shortest move that makes `apart` touch a monitor in `inMain` and
  // overlap none outside it: one of its monitors against a side of one in
  // the main group, at the nearest place along that side that is clear.
  std::optional<std::pair<std::int64_t, std::int64_t>> ShortestJoin(const std::vector<std::size_t>& apart,
                                                                    const std::vector<bool>& inMain) const {
    const auto clear = [&](std::int64_t dx, std::int64_t dy) {
      for (const std::size_t a : apart) {
        const Rect moved{placed_[a].x + dx, placed_[a].y + dy, placed_[a].width, placed_[a].height};
        for (std::size_t j = 0; j < placed_.size(); ++j)
          if (std::find(apart.begin(), apart.end(), j) == apart.end() && Overlap(moved, placed_[j])) return false;
      }
      return true;
    };
    std::optional<std::pair<std::int64_t, std::int64_t>> best;
    const auto consider = [&](std::int64_t dx, std::int64_t dy) {
      if ((!best || std::abs(dx) + std::abs(dy) < std::abs(best->first) + std::abs(best->second)) && clear(dx, dy))
        best = {dx, dy};
    };
    for (const std::size_t a : apart)
      for (std::size_t b = 0; b < placed_.size(); ++b) {
        if (!inMain[b]) continue;
        const Rect& r = placed_[a];
        const Rect& t = placed_[b];
        // Across: flush with each side of b. Along: no move, or flush with
        // an edge of any monitor, within the stretch that still shares the side.
        std::vector<std::int64_t> alongX{0}, alongY{0};
        for (const Rect& o : placed_) {
          alongX.insert(alongX.end(), {o.Right() - r.x, o.x - r.Right()});
          alongY.insert(alongY.end(), {o.Bottom() - r.y, o.y - r.Bottom()});
        }
        const auto within = [](std::int64_t d, std::int64_t lo, std::int64_t hi) { return std::clamp(d, lo, hi); };
        for (const std::int64_t dx : {t.Right() - r.x, t.x - r.Right()})
          for (const std::int64_t dy : alongY)
            consider(dx, within(dy, t.y - r.Bottom() + 1, t.Bottom() - r.y - 1));
        for (const std::int64_t dy : {t.Bottom() - r.y, t.y - r.Bottom()})
          for (const std::int64_t dx : alongX)
            consider(within(dx, t.x - r.Right() + 1, t.Right() - r.x - 1), dy);
      }
    return best;
  }

  // 2. Breadth first: each box not placed yet moves as the placed box it touched.
  void Follow(std::vector<std::size_t>& queue) {
    for (std::size_t k = 0; k < queue.size(); ++k) {
      const std::size_t leader = queue[k];
      const std::int64_t dx = placed_[leader].x - old_[leader].x;
      const std::int64_t dy = placed_[leader].y - old_[leader].y;
      for (std::size_t i = 0; i < old_.size(); ++i) {
        if (done_[i] || !Touch(old_[i], old_[leader])) continue;
        Rect r = old_[i];
        r.x += dx;
        r.y += dy;
        Settle(i, r);
        queue.push_back(i);
      }
    }
    queue.clear();
  }

  std::size_t changed_;
  std::vector<Rect> old_;
  std::vector<Rect> placed_;
  std::vector<bool> done_;
  std::vector<std::size_t> order_;  // placed so far, in order
  Rect before_, after_;             // the changed monitor
};

}  // namespace

std::vector<Box> Relayout(std::span<const Box> boxes, std::size_t changed, std::int32_t width,
                          std::int32_t height) {
  if (changed >= boxes.size()) return {boxes.begin(), boxes.end()};
  return Planner(boxes, changed, width, height).Run();
}

}  // namespace vantrel::monitors
