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
