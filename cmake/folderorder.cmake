# Checks that the folders of src/ depend downward only: a file includes headers of its own folder
# and of folders earlier in this order, never of a later one. Folders on one line are peers; a
# new folder must be given its place here.
#   cmake -DSOURCE_DIR=<repo>/src -P folderorder.cmake
set(levels
  "common"
  "device"
  "link"
  "config"
  "download"
  "browse"
  "norm"
  "print"
  "live"
  "service"
  "archive"
  "web"
  "app cli")

set(level 0)
foreach(line IN LISTS levels)
  string(REPLACE " " ";" folders "${line}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(faults "")
file(GLOB folders RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  if(NOT DEFINED level_of_${folder})
    string(APPEND faults "\n  src/${folder}/ has no place in the order")
    continue()
  endif()
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z0-9_]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z0-9_]+)/.*$" "\\1" target "${include}")
      file(RELATIVE_PATH file ${SOURCE_DIR} ${source})
      # Folders beside src/ (the emulator) are not in the order.
      if(IS_DIRECTORY ${SOURCE_DIR}/${target} AND level_of_${target} GREATER level_of_${folder})
        string(APPEND faults "\n  src/${file}: ${include} (${target} comes after ${folder})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the folder order:${faults}")
endif()
