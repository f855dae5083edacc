# Run at build time: writes OUTPUT, the gzip stream of INPUT, made by GZIP
# with neither name nor time in it, so that the same input gives the same bytes.
execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GZIP} could not compress ${INPUT}: ${result}")
endif()
