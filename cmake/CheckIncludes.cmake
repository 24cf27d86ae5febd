# Checks the includes of the source tree TORVEK_SRC (cmake -DTORVEK_SRC=...
# -P CheckIncludes.cmake) and fails with every offending file and include
# named:
#   - a file of the plain library (torvek_model) includes no GUI code: no
#     platform/, app/ or window-folder header, no header under a ui/
#     subfolder, no Qt header. Without this check such an include would
#     show only as an undefined reference at link time, or not at all;
#   - core/ and platform/ never include app/ or a window folder: only app/
#     knows every window;
#   - platform/ headers do not pull in the program's settings.
# The build runs it whenever a source changes.
cmake_minimum_required(VERSION 3.22)
if(NOT TORVEK_SRC)
  message(FATAL_ERROR "CheckIncludes.cmake: set TORVEK_SRC to the source folder")
endif()
get_filename_component(TORVEK_SRC "${TORVEK_SRC}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/TorvekSources.cmake)

function(top_folder path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

set(problems "")
file(GLOB_RECURSE files RELATIVE ${TORVEK_SRC} ${TORVEK_SRC}/*.cpp ${TORVEK_SRC}/*.h)
list(SORT files)
foreach(rel IN LISTS files)
  top_folder("${rel}" top)
  set(plain FALSE)
  if(rel MATCHES "/" AND NOT top IN_LIST TORVEK_GUI_FOLDERS AND NOT rel MATCHES "(^|/)ui/")
    set(plain TRUE)
  endif()
  file(STRINGS ${TORVEK_SRC}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" spelled "${line}")
    set(inc "${CMAKE_MATCH_1}")
    top_folder("${inc}" incTop)
    if(plain)
      if(line MATCHES "<Q[A-Za-z]*>" OR inc MATCHES "^Qt")
        string(APPEND problems "\n  src/${rel} includes the Qt header <${inc}>: the plain library uses no Qt")
      elseif(incTop IN_LIST TORVEK_GUI_FOLDERS OR inc MATCHES "(^|/)ui/")
        string(APPEND problems "\n  src/${rel} includes \"${inc}\": the plain library may not include "
                               "platform/, app/, window folders or ui/ subfolders")
      endif()
    endif()
    if((top STREQUAL "core" OR top STREQUAL "platform")
       AND (incTop STREQUAL "app" OR incTop IN_LIST TORVEK_WINDOW_FOLDERS))
      string(APPEND problems "\n  src/${rel} includes \"${inc}\": core/ and platform/ never include app/ "
                             "or a window folder (only app/ knows the windows)")
    endif()
    if(top STREQUAL "platform" AND rel MATCHES "\\.h$" AND inc STREQUAL "core/Settings.h")
      string(APPEND problems "\n  src/${rel} includes \"${inc}\": platform/ headers do not pull in the "
                             "program's settings")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Include check failed:${problems}")
endif()
