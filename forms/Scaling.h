#pragma once
// Density scaling, done here only: design units are pixels at the form's
// PixelsPerInch (96); positions, sizes and font heights become device pixels
// at the monitor's density with Windows' MulDiv rounding.

#include "Geometry.h"
#include "Graphics.h"

namespace vantrel {

// n * numerator / denominator, rounded to the nearest integer with halves away
// from zero, saturated to int. denominator must be positive.
int MulDiv(int n, int numerator, int denominator);

class DensityScale {
 public:
  // Throws std::invalid_argument unless both densities are positive.
  DensityScale(int dpi, int designDpi);

  int Dpi() const { return dpi_; }
  int operator()(int designValue) const { return MulDiv(designValue, dpi_, designDpi_); }
  // Each of left, top, width and height on its own, so equal sizes stay equal.
  TRect operator()(const TRect& r) const;
  TSize operator()(const TSize& s) const;
  // The same font with its height scaled.
  TFont operator()(const TFont& f) const;

 private:
  int dpi_;
  int designDpi_;
};

}  // namespace vantrel
