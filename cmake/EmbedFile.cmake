# Run by vantrel_embed at build time: writes OUTPUT, a C++ source defining
# vantrel::res::SYMBOL() over the bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(size EQUAL 0)
  set(bytes "0")
else()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
endif()
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Generated from ${name} by vantrel_embed: do not edit.
#include <cstddef>
#include <string_view>

namespace vantrel::res {
namespace {

constexpr unsigned char kBytes[] = {
    ${bytes}};
constexpr std::size_t kSize = ${size};

}  // namespace

std::string_view ${SYMBOL}() { return {reinterpret_cast<const char*>(kBytes), kSize}; }

}  // namespace vantrel::res
")
