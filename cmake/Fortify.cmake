# _FORTIFY_SOURCE=2 in optimised builds, unless the distribution's flags or
# its compiler set a level already (Debian's dpkg-buildflags, Ubuntu's GCC):
# theirs stands, and nothing is defined twice.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS} -O2")
check_cxx_source_compiles("
#ifdef _FORTIFY_SOURCE
#error set already
#endif
int main() { return 0; }" VANTREL_FORTIFY_UNSET)
unset(CMAKE_REQUIRED_FLAGS)
if(VANTREL_FORTIFY_UNSET)
  # Optimised only: glibc warns about fortify without optimisation.
  add_compile_definitions($<$<CONFIG:Release,MinSizeRel,RelWithDebInfo>:_FORTIFY_SOURCE=2>)
endif()
