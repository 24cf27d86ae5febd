# Checks the includes of the source tree TORVEK_SRC (cmake -DTORVEK_SRC=...
# -P CheckIncludes.cmake) and fails with every offending file and include
# named. The folders' kinds and order are cmake/TorvekSources.cmake's.
#   - a file of the plain library (torvek_model) includes no GUI code: no
#     header of a Qt folder, app/ or a window folder, no header under a ui/
#     subfolder, no Qt header in any spelling (<QString>, "QString",
#     <QtCore/QString>, <QtWidgets>, <qstring.h>, "qstring.h"). Without this
#     check such an include would show only as an undefined reference at
#     link time, or not at all;
#   - only app/ knows the windows: no other folder includes app/ or a window
#     folder, but a window folder its own;
#   - a window folder includes no other window folder and nothing of app/:
#     what windows ask of each other goes through the application's services
#     (TORVEK_APP_INTERFACE), in a folder below them;
#   - every folder stands above all it includes (TORVEK_FOLDER_ORDER), its
#     ui/ subfolder with it, and every folder has its place there;
#   - platform/ headers do not pull in the program's settings.
# Each rule judges the file an include reaches, not its spelling: "Foo.h",
# "../x/Foo.h" and "x/../y/Foo.h" are resolved as the compiler resolves them.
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

# Whether an included name is a Qt header: a module folder or module header
# (Qt...), a class header (Q followed by a name, no extension), or one of
# Qt's lower-case headers (q....h, also inside a module folder).
function(is_qt_header inc out)
  get_filename_component(base "${inc}" NAME)
  if(inc MATCHES "^Qt" OR inc MATCHES "^Q[A-Za-z0-9_]*$" OR base MATCHES "^q[a-z0-9_]*\\.h$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The path below src/ that an include reaches: a quoted include beside the
# including file first, then on the include path (src/); <...> on the
# include path only. "." and ".." are resolved. Where no such file exists
# (the compiler then fails anyway), the include path's reading is taken,
# unless it climbs out of src/ and the reading beside the file does not.
function(resolve_include rel inc quoted out)
  get_filename_component(dir "${rel}" DIRECTORY)
  if(dir)
    cmake_path(SET beside NORMALIZE "${dir}/${inc}")
  else()
    cmake_path(SET beside NORMALIZE "${inc}")
  endif()
  cmake_path(SET onPath NORMALIZE "${inc}")
  if(quoted AND EXISTS "${TORVEK_SRC}/${dir}/${inc}")
    set(${out} "${beside}" PARENT_SCOPE)
  elseif(EXISTS "${TORVEK_SRC}/${inc}" OR NOT quoted OR NOT onPath MATCHES "^\\.\\./")
    set(${out} "${onPath}" PARENT_SCOPE)
  else()
    set(${out} "${beside}" PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
string(REPLACE ";" "/, " qtFolders "${TORVEK_QT_FOLDERS}/")
set(unplaced "")
file(GLOB_RECURSE files RELATIVE ${TORVEK_SRC} ${TORVEK_SRC}/*.cpp ${TORVEK_SRC}/*.h)
list(SORT files)
foreach(rel IN LISTS files)
  top_folder("${rel}" top)
  set(inFolder FALSE)
  if(rel MATCHES "/")
    set(inFolder TRUE)
  endif()
  set(plain FALSE)
  if(inFolder AND NOT top IN_LIST TORVEK_GUI_FOLDERS AND NOT rel MATCHES "(^|/)ui/")
    set(plain TRUE)
  endif()
  list(FIND TORVEK_FOLDER_ORDER "${top}" place)
  if(inFolder AND place EQUAL -1 AND NOT top IN_LIST unplaced)
    list(APPEND unplaced "${top}")
    string(APPEND problems "\n  src/${top}/ has no place in TORVEK_FOLDER_ORDER (cmake/TorvekSources.cmake): "
                           "put it after the folders it includes")
  endif()
  file(STRINGS ${TORVEK_SRC}/${rel} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" spelled "${line}")
    set(written "${CMAKE_MATCH_1}")
    set(quoted FALSE)
    if(spelled MATCHES "^\"")
      set(quoted TRUE)
    endif()
    resolve_include("${rel}" "${written}" ${quoted} inc)
    # Messages name the include as written, and the file it reaches where
    # that reads otherwise.
    set(named "\"${written}\"")
    if(NOT inc STREQUAL written)
      string(APPEND named " (${inc})")
    endif()
    top_folder("${inc}" incTop)
    set(found "")
    if(plain)
      is_qt_header("${written}" qt)
      if(qt)
        set(found "the plain library uses no Qt")
        set(named "the Qt header ${spelled}")
      elseif(incTop IN_LIST TORVEK_GUI_FOLDERS OR inc MATCHES "(^|/)ui/")
        string(CONCAT found "the plain library may not include the Qt folders (${qtFolders}), app/, window folders "
                            "or ui/ subfolders")
      endif()
    elseif(inFolder AND NOT top STREQUAL "app" AND NOT incTop STREQUAL top
           AND (incTop STREQUAL "app" OR incTop IN_LIST TORVEK_WINDOW_FOLDERS))
      if(NOT top IN_LIST TORVEK_WINDOW_FOLDERS)
        set(found "only app/ includes app/ or a window folder (only app/ knows the windows)")
      elseif(incTop STREQUAL "app")
        string(CONCAT found "a window folder includes nothing of app/; what it asks of the application is "
                            "${TORVEK_APP_INTERFACE}")
      else()
        string(CONCAT found "a window folder includes no other window folder; windows reach each other through "
                            "${TORVEK_APP_INTERFACE}")
      endif()
    endif()
    list(FIND TORVEK_FOLDER_ORDER "${incTop}" incPlace)
    if(NOT found AND NOT place EQUAL -1 AND incPlace GREATER place)
      string(CONCAT found "${top}/ stands below ${incTop}/, and a folder includes only the folders below it "
                          "(TORVEK_FOLDER_ORDER)")
    endif()
    if(NOT found AND top STREQUAL "platform" AND rel MATCHES "\\.h$" AND inc STREQUAL "core/Settings.h")
      set(found "platform/ headers do not pull in the program's settings")
    endif()
    if(found)
      string(APPEND problems "\n  src/${rel} includes ${named}: ${found}")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Include check failed:${problems}")
endif()
