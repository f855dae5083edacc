#pragma once
// Colours, fonts and pens as the window definition states them. A colour is
// either $00BBGGRR or a system colour ($FF000000 | index) that the backend
// resolves (GetSysColor, the palette).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Set.h"

namespace vantrel {

enum class TColor : std::uint32_t {};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clBlue{0xFF0000};
inline constexpr TColor clLime{0x00FF00};
inline constexpr TColor clAqua{0xFFFF00};
inline constexpr TColor clWindowText{0xFF000008};  // COLOR_WINDOWTEXT
inline constexpr TColor clBtnFace{0xFF00000F};     // COLOR_BTNFACE
inline constexpr TColor clWindow{0xFF000005};      // COLOR_WINDOW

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

// clWhite, clBlue, …; nothing for an unknown name.
std::optional<TColor> ColorFromName(std::string_view name);

// Character sets by their Windows numbers.
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
std::optional<std::uint8_t> CharsetFromName(std::string_view name);

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

struct TFont {
  std::u16string Name = u"Tahoma";
  // Negative: the character height in pixels at the form's PixelsPerInch;
  // positive: the cell height.
  int Height = -11;
  std::uint8_t Charset = DEFAULT_CHARSET;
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

}  // namespace vantrel
