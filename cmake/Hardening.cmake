# Hardened Linux binaries, as Debian builds its own: stack protector, stack
# clash protection and control-flow protection (CET) where the compiler has
# them, full RELRO (relocations read-only, bound at start), and checked libc
# calls where sizes are known (Fortify.cmake). These go before CXXFLAGS and
# LDFLAGS on every command line, so that a user's or packager's own flags,
# which come after them, win.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
set(vantrel_hardening "")
foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "VANTREL_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    string(APPEND vantrel_hardening "${flag} ")
  endif()
endforeach()
set(CMAKE_CXX_FLAGS "${vantrel_hardening}${CMAKE_CXX_FLAGS}")
check_linker_flag(CXX -Wl,-z,relro,-z,now VANTREL_HAS_RELRO_NOW)
if(VANTREL_HAS_RELRO_NOW)
  set(CMAKE_EXE_LINKER_FLAGS "-Wl,-z,relro,-z,now ${CMAKE_EXE_LINKER_FLAGS}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Fortify.cmake)
