#include "MonitorPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vantrel::monitors {

std::optional<std::size_t> PickMode(std::span<const ListedMode> modes, std::uint32_t width,
                                    std::uint32_t height, std::optional<double> currentHz) {
  std::optional<std::size_t> closest, preferred, highest;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const ListedMode& m = modes[i];
    if (m.width < 0 || m.height < 0 || static_cast<std::uint32_t>(m.width) != width ||
        static_cast<std::uint32_t>(m.height) != height)
      continue;
    if (currentHz) {
      const double distance = std::abs(m.refreshHz - *currentHz);
      const double best = closest ? std::abs(modes[*closest].refreshHz - *currentHz) : distance;
      if (!closest || distance < best || (distance == best && m.refreshHz > modes[*closest].refreshHz))
        closest = i;
    }
    if (m.preferred && !preferred) preferred = i;
    if (!highest || m.refreshHz > modes[*highest].refreshHz) highest = i;
  }
  if (closest) return closest;
  if (preferred) return preferred;
  return highest;
}

bool IsScale(double scale) { return std::isfinite(scale) && scale > 0; }

bool IsTransform(std::int64_t transform) { return transform >= 0 && transform <= 7; }

bool Carries(std::uint32_t width, std::uint32_t height) {
  constexpr std::uint32_t kLargest = std::numeric_limits<std::int32_t>::max();
  return width > 0 && height > 0 && width <= kLargest && height <= kLargest;
}

Box BoxAt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, double scale,
          std::int64_t transform, LayoutUnits units) {
  const auto measure = [scale = IsScale(scale) ? scale : 1.0, units](std::int32_t pixels) {
    if (units == LayoutUnits::kPhysical) return pixels;
    // A tiny scale must not overflow the conversion.
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    const double logical = std::clamp(pixels / scale, -kLargest, kLargest);
    return static_cast<std::int32_t>(units == LayoutUnits::kLogicalNearest ? std::round(logical) : std::trunc(logical));
  };
  const std::int32_t w = measure(width), h = measure(height);
  return IsSideways(transform) ? Box{x, y, h, w} : Box{x, y, w, h};
}

std::optional<double> ChooseScale(std::span<const double> listed, double current, double preferred) {
  constexpr double kSameScale = 0.125;  // half of GNOME's quarter steps
  // The listed scale nearest to `wanted`, when it is near enough.
  const auto near = [listed](double wanted, double within) -> std::optional<double> {
    std::optional<double> best;
    for (const double scale : listed)
      if (IsScale(scale) && std::abs(scale - wanted) < within &&
          (!best || std::abs(scale - wanted) < std::abs(*best - wanted)))
        best = scale;
    return best;
  };
  if (IsScale(current))
    if (const std::optional<double> same = near(current, kSameScale)) return same;
  if (IsScale(preferred))
    if (const std::optional<double> same = near(preferred, kSameScale)) return same;
  return near(IsScale(current) ? current : 1.0, std::numeric_limits<double>::infinity());
}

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
    // Slid into a box placed before: back along the side as far as needed.
    Rect back = Clear(i, r, {!beside, 1});
    if ((beside ? back.y : back.x) <= unslid) {
      Fix(i, back);
      return;
    }
    along = unslid;
    Settle(i, r);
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
