# Cross-compile for Windows with MinGW-w64 (posix threads); the including
# toolchain file names the processor.
set(CMAKE_SYSTEM_NAME Windows)
set(vantrel_mingw_triple ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${vantrel_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${vantrel_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${vantrel_mingw_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${vantrel_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests run under Wine's 64-bit loader, which runs 32-bit programs too as
# WoW64 processes. It is on PATH, or in Wine's own folder where distributions
# keep it off PATH (Debian).
find_program(VANTREL_WINE64 wine64 PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin)
