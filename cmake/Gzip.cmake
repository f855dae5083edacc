# vantrel_gzip(<input> <output>): makes <output> at build time, the gzip
# stream of <input> at best compression with neither name nor time in it
# (GzipFile.cmake), so that the same input gives the same bytes.
find_program(VANTREL_GZIP gzip REQUIRED)
function(vantrel_gzip input output)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GzipFile.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${VANTREL_GZIP} -DINPUT=${input} -DOUTPUT=${output} -P ${script}
    DEPENDS ${input} ${script}
    COMMENT "Compressing ${input}"
    VERBATIM)
endfunction()
