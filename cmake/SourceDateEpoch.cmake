# Read by cpack before it packs: where the environment gives no
# SOURCE_DATE_EPOCH, the time of the source tree's last commit becomes it, so
# that the files in the packages carry that time, not the build's. A tree
# without its history packs with the time of packing.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_VANTREL_GIT)
  execute_process(COMMAND "${CPACK_VANTREL_GIT}" -C "${CPACK_VANTREL_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE vantrel_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE vantrel_git_status ERROR_QUIET)
  if(vantrel_git_status EQUAL 0 AND vantrel_commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${vantrel_commit_time})
  endif()
endif()
