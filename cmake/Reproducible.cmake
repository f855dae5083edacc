# The same commit builds to the same bytes wherever and whenever it is built:
# the compiler records the source and build folders under fixed names (in
# __FILE__ and debug information), the Windows linker writes no time stamp
# into the executable's header, and installed folders get the same modes
# whatever the umask. The packages take their files' time from
# SOURCE_DATE_EPOCH or the last commit (SourceDateEpoch.cmake).
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=/a=b VANTREL_HAS_FILE_PREFIX_MAP)
if(VANTREL_HAS_FILE_PREFIX_MAP)
  # The last map that matches wins: the build folder may lie in the source's.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
                      "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
endif()
if(WIN32)
  check_linker_flag(CXX -Wl,--no-insert-timestamp VANTREL_HAS_NO_INSERT_TIMESTAMP)
  if(VANTREL_HAS_NO_INSERT_TIMESTAMP)
    add_link_options(-Wl,--no-insert-timestamp)
  endif()
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
