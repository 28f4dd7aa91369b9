# Checks that lupdate finds every text under the context the program translates it in: each tr()
# is a class's own (Q_OBJECT or Q_DECLARE_TR_FUNCTIONS), so lupdate has nothing to warn about
# (a tr() outside a class, a class without a context of its own, an unknown qualifier).
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repo> -DWORK_DIR=<folder> -P trcontexts.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${LUPDATE} -silent -no-obsolete -I ${SOURCE_DIR}/src -I ${SOURCE_DIR}
          ${SOURCE_DIR}/src ${SOURCE_DIR}/sim -ts ${WORK_DIR}/contexts.ts
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "lupdate does not find every text under its class:\n${output}")
endif()
