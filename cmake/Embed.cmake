# vantrel_embed(<target> <file> <symbol>): compiles the bytes of <file>,
# unchanged, into <target> as `std::string_view vantrel::res::<symbol>()`
# (declare it where it is used). Regenerated whenever <file> changes.
function(vantrel_embed target file symbol)
  get_filename_component(input "${file}" ABSOLUTE)
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFile.cmake")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embed/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${input}" "-DOUTPUT=${output}" "-DSYMBOL=${symbol}"
            -P "${script}"
    DEPENDS "${input}" "${script}"
    COMMENT "Embedding ${file} as vantrel::res::${symbol}()"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
