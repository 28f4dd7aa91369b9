# Checks that lupdate finds every text under the context the program translates it in: each tr()
# is a class's own (Q_OBJECT or Q_DECLARE_TR_FUNCTIONS), so lupdate has nothing to warn about
# (a tr() outside a class, a class without a context of its own, an unknown qualifier); and that
# the English translation holds every text of the sources, each one finished.
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repo> -DWORK_DIR=<folder> -P trcontexts.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY_FILE ${SOURCE_DIR}/translations/kapstat_en.ts ${WORK_DIR}/kapstat_en.ts)
execute_process(
  COMMAND ${LUPDATE} -silent -no-obsolete -locations none -extensions cpp,h
          -I ${SOURCE_DIR}/src -I ${SOURCE_DIR}
          ${SOURCE_DIR}/src ${SOURCE_DIR}/sim -ts ${WORK_DIR}/kapstat_en.ts
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "lupdate does not find every text under its class:\n${output}")
endif()

# A text that is new or changed in the sources comes out of lupdate unfinished.
file(READ ${WORK_DIR}/kapstat_en.ts translation)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\""
       unfinished "${translation}")
list(LENGTH unfinished count)
if(count GREATER 0)
  string(REGEX REPLACE "[ \n]*<translation type=\"unfinished\"" "" unfinished "${unfinished}")
  string(REPLACE ";" "\n" unfinished "${unfinished}")
  message(FATAL_ERROR "translations/kapstat_en.ts lacks the English of ${count} texts "
                      "(cmake --build build --target update_translations, then translate):\n"
                      "${unfinished}")
endif()
