# Cross-compile for Windows with MinGW-w64 (i686): the build we ship.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# A 32-bit program needs Wine's 32-bit half, which needs a machine that runs
# i386 code: natively, or through user-mode CPU emulation registered with the
# kernel (scripts/install-deps.sh sets that up where the kernel cannot).
# Asking the 32-bit loader for its version proves both.
if(VANTREL_WINE64)
  get_filename_component(vantrel_wine_dir ${VANTREL_WINE64} DIRECTORY)
  find_program(VANTREL_WINE32 wine PATHS ${vantrel_wine_dir} NO_DEFAULT_PATH)
  if(VANTREL_WINE32)
    execute_process(COMMAND ${VANTREL_WINE32} --version RESULT_VARIABLE vantrel_wine32_status
                    OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
    if(vantrel_wine32_status EQUAL 0)
      set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTREL_WINE64})
    endif()
  endif()
endif()
