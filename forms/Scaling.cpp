/*
 * Converts design units to device pixels: rectangles, sizes and fonts pass their numbers one by
 * one through the integer overload, which rests on MulDiv.
 */
#include "Scaling.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vantrel {

int MulDiv(int n, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{n} * numerator;
  const std::int64_t magnitude = product < 0 ? -product : product;
  // Adds half the denominator before truncating, with both sides doubled to stay in whole numbers:
  // 5 * 144 / 96 gives (1440 + 96) / 192 = 8. The sign returns afterwards, so -5 gives -8.
  const std::int64_t rounded = (2 * magnitude + denominator) / (2 * std::int64_t{denominator});
  const std::int64_t result = product < 0 ? -rounded : rounded;
  if (result > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (result < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(result);
}

DensityScale::DensityScale(int dpi, int designDpi) : dpi_(dpi), designDpi_(designDpi) {
  // The design density becomes MulDiv's denominator, which must be positive.
  if (dpi <= 0 || designDpi <= 0) throw std::invalid_argument("pixel densities must be positive");
}

TRect DensityScale::operator()(const TRect& r) const {
  return {(*this)(r.Left), (*this)(r.Top), (*this)(r.Width), (*this)(r.Height)};
}

TSize DensityScale::operator()(const TSize& s) const { return {(*this)(s.Width), (*this)(s.Height)}; }

TFont DensityScale::operator()(const TFont& f) const {
  TFont scaled = f;
  scaled.Height = (*this)(f.Height);
  return scaled;
}

}  // namespace vantrel
