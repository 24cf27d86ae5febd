# The rules of the include check (CheckIncludes.cmake): what src/ may hold,
# and what a file of it may include. Includes are judged on the files the
# compiler reached, at their real paths, so neither the spelling of an
# include nor a file's extension matters. The folders' kinds and order are
# TorvekSources.cmake's.
include(${CMAKE_CURRENT_LIST_DIR}/TorvekSources.cmake)

# Where the file at rel (a path under src/) stands, as <prefix>_top (its top
# folder; empty at the top of src/), <prefix>_place (its index in
# TORVEK_FOLDER_ORDER, -1 for none; the top of src/ stands above every
# folder) and <prefix>_gui (whether it is GUI code).
macro(torvek_include_traits rel prefix)
  if("${rel}" MATCHES "^([^/]+)/")
    set(${prefix}_top "${CMAKE_MATCH_1}")
    list(FIND TORVEK_FOLDER_ORDER "${${prefix}_top}" ${prefix}_place)
    if(${prefix}_top IN_LIST TORVEK_GUI_FOLDERS OR "${rel}" MATCHES "(^|/)ui/")
      set(${prefix}_gui TRUE)
    else()
      set(${prefix}_gui FALSE)
    endif()
  else()
    set(${prefix}_top "")
    list(LENGTH TORVEK_FOLDER_ORDER ${prefix}_place)
    set(${prefix}_gui TRUE)
  endif()
endmacro()

# Sets out to the rule that the file at rel breaks by reaching the file
# reached (src:<path under src/>, qt:<path>, imagemagick:<path> or
# other:<path>, as CheckIncludes.cmake names it), or to "" where it may:
#   - only pictdecoder/ uses ImageMagick;
#   - a file of the plain library reaches no GUI code: no Qt header, no file
#     of a Qt folder, app/, a window folder or a ui/ subfolder. Without this
#     check such an include would show only as an undefined reference at
#     link time, or not at all;
#   - nothing in a folder includes the top of src/ (the program's entry);
#   - only app/ knows the windows: no other folder includes app/ or a window
#     folder, but a window folder its own;
#   - a window folder includes no other window folder and nothing of app/:
#     what windows ask of each other goes through the application's services
#     (TORVEK_APP_INTERFACE), in a folder below them;
#   - every folder stands above all it includes (TORVEK_FOLDER_ORDER), its
#     ui/ subfolder with it;
#   - platform/ headers do not pull in the program's settings.
function(torvek_include_rule rel reached out)
  set(rule "")
  torvek_include_traits("${rel}" f)
  if(reached MATCHES "^imagemagick:")
    if(NOT f_top STREQUAL TORVEK_IMAGEMAGICK_FOLDER)
      set(rule "only ${TORVEK_IMAGEMAGICK_FOLDER}/ (the PICT decoder program) uses ImageMagick")
    endif()
  elseif(reached MATCHES "^qt:")
    if(NOT f_gui)
      set(rule "the plain library uses no Qt")
    endif()
  elseif(reached MATCHES "^src:(.*)")
    set(inc "${CMAKE_MATCH_1}")
    torvek_include_traits("${inc}" i)
    if(inc STREQUAL rel)
    elseif(f_top AND NOT i_top)
      set(rule "the top of src/ (the program's entry) stands above every folder")
    elseif(NOT f_gui AND i_gui)
      string(REPLACE ";" "/, " qtFolders "${TORVEK_QT_FOLDERS}/")
      string(CONCAT rule "the plain library may not include the Qt folders (${qtFolders}), app/, window folders "
                         "or ui/ subfolders")
    elseif(f_top AND NOT f_top STREQUAL "app" AND NOT i_top STREQUAL f_top
           AND (i_top STREQUAL "app" OR i_top IN_LIST TORVEK_WINDOW_FOLDERS))
      if(NOT f_top IN_LIST TORVEK_WINDOW_FOLDERS)
        set(rule "only app/ includes app/ or a window folder (only app/ knows the windows)")
      elseif(i_top STREQUAL "app")
        string(CONCAT rule "a window folder includes nothing of app/; what it asks of the application is "
                           "${TORVEK_APP_INTERFACE}")
      else()
        string(CONCAT rule "a window folder includes no other window folder; windows reach each other through "
                           "${TORVEK_APP_INTERFACE}")
      endif()
    elseif(NOT f_place EQUAL -1 AND i_place GREATER f_place)
      string(CONCAT rule "${f_top}/ stands below ${i_top}/, and a folder includes only the folders below it "
                         "(TORVEK_FOLDER_ORDER)")
    elseif(f_top STREQUAL "platform" AND NOT rel MATCHES "\\.cpp$" AND inc STREQUAL "core/Settings.h")
      set(rule "platform/ headers do not pull in the program's settings")
    endif()
  endif()
  set(${out} "${rule}" PARENT_SCOPE)
endfunction()

# How a message names a reached file.
function(torvek_include_shown reached out)
  if(reached MATCHES "^src:(.*)")
    set(shown "${CMAKE_MATCH_1}")
  elseif(reached MATCHES "^qt:(.*)")
    set(shown "the Qt header ${CMAKE_MATCH_1}")
  elseif(reached MATCHES "^imagemagick:(.*)")
    set(shown "ImageMagick's header ${CMAKE_MATCH_1}")
  else()
    string(REGEX REPLACE "^other:" "" shown "${reached}")
  endif()
  set(${out} "${shown}" PARENT_SCOPE)
endfunction()

# The files of src/ that are code, by their extension: sources and headers
# of C and C++. Only these need a place (notes, help texts and an editor's
# files may lie anywhere); what a compile reads is judged whatever its name.
set(TORVEK_CODE_FILE_PATTERN "\\.(c|cc|cpp|cxx|c\\+\\+|h|hh|hpp|hxx|h\\+\\+|inl|ipp|tpp|tcc)$")

# Sets problems to what the tree src holds that it may not:
#   - links: a file is judged by the folder it lies in;
#   - code files at the top of src/ but the program's entry;
#   - folders holding code without a place in TORVEK_FOLDER_ORDER.
function(torvek_include_check_layout src problems)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${src} ${src}/*)
  list(SORT entries)
  set(found "")
  set(unplaced "")
  foreach(rel IN LISTS entries)
    torvek_include_traits("${rel}" f)
    if(IS_SYMLINK ${src}/${rel})
      string(APPEND found "\n  src/${rel} is a link: each file is judged by the folder it lies in, so src/ holds "
                          "no links")
    elseif(IS_DIRECTORY ${src}/${rel} OR NOT rel MATCHES "${TORVEK_CODE_FILE_PATTERN}")
    elseif(NOT f_top AND NOT rel STREQUAL TORVEK_PROGRAM_ENTRY)
      string(APPEND found "\n  src/${rel} lies in no folder: only the program's entry, ${TORVEK_PROGRAM_ENTRY}, "
                          "stands at the top of src/")
    elseif(f_place EQUAL -1 AND NOT f_top IN_LIST unplaced)
      list(APPEND unplaced "${f_top}")
      string(APPEND found "\n  src/${f_top}/ has no place in TORVEK_FOLDER_ORDER (cmake/TorvekSources.cmake): "
                          "put it after the folders it includes")
    endif()
  endforeach()
  set(${problems} "${found}" PARENT_SCOPE)
endfunction()
