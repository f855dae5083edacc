#pragma once
// Geometry, colours, fonts, pens and pictures as the window definition states
// them. A rectangle is in pixels, relative to the top-left corner of its
// parent. A colour is either $00BBGGRR or a system colour ($FF000000 | index)
// that the backend resolves (GetSysColor, the palette).

#include <cstdint>
#include <string>

#include "Classes.h"

namespace vantrel {

struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum class TColor : std::uint32_t {};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clBlue{0xFF0000};
inline constexpr TColor clLime{0x00FF00};
inline constexpr TColor clAqua{0xFFFF00};
inline constexpr TColor clWindowText{0xFF000008};  // COLOR_WINDOWTEXT
inline constexpr TColor clBtnFace{0xFF00000F};     // COLOR_BTNFACE
inline constexpr TColor clWindow{0xFF000005};      // COLOR_WINDOW
inline constexpr TColor clBtnHighlight{0xFF000014};  // COLOR_BTNHIGHLIGHT
inline constexpr TColor clBtnShadow{0xFF000010};     // COLOR_BTNSHADOW

constexpr bool IsSystemColor(TColor c) {
  return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u;
}
// The COLOR_* index of a system colour.
constexpr int SystemColorIndex(TColor c) {
  return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu);
}
constexpr std::uint8_t Red(TColor c) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(c)); }
constexpr std::uint8_t Green(TColor c) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(c) >> 8); }
constexpr std::uint8_t Blue(TColor c) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(c) >> 16); }

// A character set by its Windows number; any number from 0 to 255 may be set.
// Names of our own: windows.h defines the classic ones (ANSI_CHARSET, …) as
// macros.
enum class TFontCharset : std::uint8_t {
  Ansi = 0,
  Default = 1,
  Symbol = 2,
  ShiftJis = 128,
  Gb2312 = 134,
  ChineseBig5 = 136,
};

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

struct TFont {
  std::u16string Name = u"Tahoma";
  // Negative: the character height in pixels at the form's PixelsPerInch;
  // positive: the cell height.
  int Height = -11;
  TFontCharset Charset = TFontCharset::Default;
  TColor Color = clWindowText;
  TFontStyles Style;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// Pen width is a device width: a one-pixel line stays one pixel at any density.
struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

struct TPicture {
  // The bitmap resource to show (the image data is not in the definition).
  std::string ResourceName;
};

}  // namespace vantrel
