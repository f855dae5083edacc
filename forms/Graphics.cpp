/*
 * Translates the colour and character set names of a definition into their values by searching
 * small constant tables.
 */
#include "Graphics.h"

#include <array>
#include <utility>

namespace vantrel {

// The match is exact and case-sensitive: "clBlue" gives a colour, "clblue" gives nothing.
std::optional<TColor> ColorFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, TColor>, 8> kColors{{
      {"clBlack", clBlack},
      {"clWhite", clWhite},
      {"clBlue", clBlue},
      {"clLime", clLime},
      {"clAqua", clAqua},
      {"clWindowText", clWindowText},
      {"clBtnFace", clBtnFace},
      {"clWindow", clWindow},
  }};
  for (const auto& [n, c] : kColors)
    if (n == name) return c;
  // An unlisted name is reported as nothing, leaving the caller to decide; black could not serve
  // as the failure value, being a colour itself.
  return std::nullopt;
}

std::optional<std::uint8_t> CharsetFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 6> kCharsets{{
      {"ANSI_CHARSET", ANSI_CHARSET},
      {"DEFAULT_CHARSET", DEFAULT_CHARSET},
      {"SYMBOL_CHARSET", 2},
      {"SHIFTJIS_CHARSET", 128},
      {"GB2312_CHARSET", 134},
      {"CHINESEBIG5_CHARSET", 136},
  }};
  for (const auto& [n, c] : kCharsets)
    if (n == name) return c;
  return std::nullopt;
}

}  // namespace vantrel
