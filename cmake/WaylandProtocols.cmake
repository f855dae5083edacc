# Client code for Wayland protocols, generated at build time by wayland-scanner
# (Debian: libwayland-bin) from each protocol's XML; the client library is
# libwayland-dev's, the standard protocols' XML wayland-protocols'.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET GLOBAL wayland-client)
pkg_get_variable(vantrel_protocols_pkgdatadir wayland-protocols pkgdatadir)
find_path(WAYLAND_PROTOCOLS_DIR stable/xdg-shell/xdg-shell.xml
  HINTS ${vantrel_protocols_pkgdatadir} PATHS /usr/share PATH_SUFFIXES wayland-protocols)
if(NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols not found (Debian: wayland-protocols)")
endif()
find_program(WAYLAND_SCANNER wayland-scanner)
if(NOT WAYLAND_SCANNER)
  message(FATAL_ERROR "wayland-scanner not found (Debian: libwayland-bin)")
endif()

# A static library `target` of the interface tables of the protocols in the
# XML files that follow: `tables` is the C++ file that includes the generated
# C (the project enables no C compiler, and sanitized builds need none), and
# those who link the library get the protocols' client headers.
function(vantrel_wayland_protocols target tables)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(files)
  foreach(xml ${ARGN})
    get_filename_component(protocol ${xml} NAME_WE)
    set(header ${dir}/${protocol}-client-protocol.h)
    set(code ${dir}/${protocol}-protocol.c)
    add_custom_command(
      OUTPUT ${header} ${code}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
      DEPENDS ${xml}
      COMMENT "wayland-scanner: ${protocol}"
      VERBATIM)
    list(APPEND files ${header} ${code})
  endforeach()
  add_library(${target} STATIC ${tables} ${files})
  set_source_files_properties(${files} PROPERTIES HEADER_FILE_ONLY ON)
  # The scanner's code, built without our warnings; its header's
  # declarations carry no visibility, its tables' definitions do.
  target_compile_options(${target} PRIVATE -Wno-attributes)
  target_include_directories(${target} SYSTEM PUBLIC ${dir})
  target_link_libraries(${target} PUBLIC PkgConfig::WAYLAND_CLIENT)
endfunction()
