# Judges what one compile of the build included, by the rules of
# IncludeRules.cmake, and fails naming every offending file, what it
# includes and the rule. CompileCheckingIncludes.sh, the compiler launcher
# of the program's targets, runs it after each compile:
#   cmake -DTORVEK_CHECK_CONFIG=<config> -DTORVEK_SRC=<src> -DTORVEK_SOURCE=<the compiled file>
#         -DTORVEK_TREE=<its -H lines> [-DTORVEK_FORCED=<the -H lines of its forced includes>]
#         -DTORVEK_LAUNCHER=<the launcher> [-DTORVEK_DEPFILE=<its dependency file>]
#         [-DTORVEK_PRECOMPILED_AS=<path under src>] -P CheckIncludes.cmake
# What the compiler opened is judged at its real path, whatever the include
# was written like: through a macro, `..`, a link, a forced -include, a
# folder of -I, under #ifdef NDEBUG. A precompiled header (the source CMake
# makes for it) is judged as if it lay at TORVEK_PRECOMPILED_AS; a source
# outside src/ (a test's, or one Qt generated in the build folder) is free,
# but the files of src/ it reaches are judged.
#
# Without TORVEK_SOURCE it judges what the tree TORVEK_SRC holds (links,
# code files out of place), as the configure step does.
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake)
if(NOT TORVEK_SRC)
  message(FATAL_ERROR "CheckIncludes.cmake: set TORVEK_SRC")
endif()
file(REAL_PATH "${TORVEK_SRC}" srcReal)

if(NOT TORVEK_SOURCE)
  torvek_include_check_layout("${srcReal}" problems)
  if(problems)
    message(FATAL_ERROR "Include check failed:${problems}")
  endif()
  return()
endif()
include(${TORVEK_CHECK_CONFIG})

# The check's own files (this one, the rules it includes, the folders' order,
# what the build told it and the launcher): what they judged is judged again
# when one changes.
set(checkFiles "")
foreach(file "${CMAKE_CURRENT_LIST_FILE}" "${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake"
             "${CMAKE_CURRENT_LIST_DIR}/TorvekSources.cmake" "${TORVEK_CHECK_CONFIG}" "${TORVEK_LAUNCHER}")
  file(REAL_PATH "${file}" real)
  list(APPEND checkFiles "${real}")
endforeach()

# How the check names a file the compiler reached: src:<path under src/>,
# qt:<path in Qt's folders>, imagemagick:<path in ImageMagick's>, or
# other:<path>. Qt's and ImageMagick's files are those in the folders their
# packages put on the include path, beyond the compiler's own (as given, and
# as their real paths); a file is named from its package's widest folder.
# A file in the compiler's own folders is the system's; any other is named
# by its real path.
set(srcFolders "${srcReal}")
foreach(kind qt imagemagick)
  string(TOUPPER "${kind}" upper)
  set(${kind}Folders "")
  foreach(dir IN LISTS TORVEK_CHECK_${upper}_INCLUDE_DIRS)
    if(dir AND NOT dir IN_LIST TORVEK_CHECK_IMPLICIT_INCLUDE_DIRS AND EXISTS "${dir}")
      file(REAL_PATH "${dir}" real)
      list(APPEND ${kind}Folders "${dir}" "${real}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES ${kind}Folders)
  list(SORT ${kind}Folders)
endforeach()
set(systemFolders ${TORVEK_CHECK_IMPLICIT_INCLUDE_DIRS})
foreach(kind src qt imagemagick system)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" escaped "${${kind}Folders}")
  string(REPLACE ";" "|" escaped "${escaped}")
  set(${kind}Pattern "^(${escaped})/(.*)$")
  if(NOT escaped)
    set(${kind}Pattern "^$")
  endif()
endforeach()

# Sets out to the name of the file the compiler opened at path.
function(torvek_reached path out)
  if(NOT path MATCHES "/\\.\\.?/")
    if(path MATCHES "${qtPattern}")
      set(${out} "qt:${CMAKE_MATCH_2}" PARENT_SCOPE)
      return()
    elseif(path MATCHES "${imagemagickPattern}")
      set(${out} "imagemagick:${CMAKE_MATCH_2}" PARENT_SCOPE)
      return()
    elseif(path MATCHES "${systemPattern}")
      set(${out} "other:${path}" PARENT_SCOPE)
      return()
    endif()
  endif()
  file(REAL_PATH "${path}" real)
  foreach(kind src qt imagemagick)
    if(real MATCHES "${${kind}Pattern}")
      set(${out} "${kind}:${CMAKE_MATCH_2}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "other:${real}" PARENT_SCOPE)
endfunction()

# The compiled file: one of src/, the precompiled header of a library, or
# one of the build's own.
file(REAL_PATH "${TORVEK_SOURCE}" sourceReal)
set(root "other:${sourceReal}")
set(precompiled FALSE)
if(TORVEK_PRECOMPILED_AS AND NOT TORVEK_PRECOMPILED_AS STREQUAL "-" AND sourceReal MATCHES "/cmake_pch[^/]*$")
  set(root "src:${TORVEK_PRECOMPILED_AS}")
  get_filename_component(library "${TORVEK_PRECOMPILED_AS}" NAME_WE)
  set(rootName "the precompiled header of ${library}")
  set(precompiled TRUE)
elseif(sourceReal MATCHES "${srcPattern}")
  set(root "src:${CMAKE_MATCH_2}")
  set(rootName "src/${CMAKE_MATCH_2}")
endif()

# Every file the compiler opened answers for what it reached through the
# files it included: a violation is told of the deepest file of src/ on the
# way to it that may not reach it, so a header answers for its own includes,
# seen as they were compiled (with the macros its includer defined first).
# Each file's message names the include that starts the way, once.
set(problems "")
set(answered "")
function(torvek_judge_reached chain)
  list(GET chain -1 reached)
  list(LENGTH chain length)
  math(EXPR step "${length} - 2")
  while(step GREATER_EQUAL 0)
    list(GET chain ${step} includer)
    if(includer MATCHES "^src:(.*)")
      torvek_include_rule("${CMAKE_MATCH_1}" "${reached}" rule)
      if(rule)
        break()
      endif()
    endif()
    math(EXPR step "${step} - 1")
  endwhile()
  if(step LESS 0)
    return()
  endif()
  math(EXPR next "${step} + 1")
  list(GET chain ${next} first)
  if("${includer}|${first}" IN_LIST answered)
    return()
  endif()
  set(answered ${answered} "${includer}|${first}" PARENT_SCOPE)
  if(includer STREQUAL root)
    set(name "${rootName}")
  else()
    torvek_include_shown("${includer}" name)
    set(name "src/${name}")
  endif()
  torvek_include_shown("${reached}" shownReached)
  math(EXPR last "${length} - 1")
  if(next EQUAL last)
    string(APPEND problems "\n  ${name} includes ${shownReached}: ${rule}")
  else()
    torvek_include_shown("${first}" shownFirst)
    string(APPEND problems "\n  ${name} includes ${shownFirst}, which brings in ${shownReached}: ${rule}")
  endif()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# The tree: a line for each file opened, as many dots before it as it
# stands deep, those of the forced includes first, as they were opened. A file of Qt's or ImageMagick's that one of the same package
# includes is judged as that one is, and what a system header includes from
# the system's folders is the system's: such lines below a file of Qt's,
# ImageMagick's or the system's are passed over as they come (most of a
# window's tree).
set(lines "")
if(TORVEK_FORCED)
  file(STRINGS "${TORVEK_FORCED}" lines)
endif()
file(STRINGS "${TORVEK_TREE}" compiled)
list(APPEND lines ${compiled})
set(chain "${root}")
set(skipBelow 1000000)
set(skipPattern "^$")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^(\\.+) (.*)$")
    continue()
  endif()
  set(path "${CMAKE_MATCH_2}")
  string(LENGTH "${CMAKE_MATCH_1}" depth)
  if(depth GREATER skipBelow AND NOT path MATCHES "/\\.\\.?/"
     AND (path MATCHES "${skipPattern}" OR path MATCHES "${systemPattern}"))
    continue()
  endif()
  set(skipBelow 1000000)
  list(SUBLIST chain 0 ${depth} chain)
  list(LENGTH chain length)
  while(length LESS depth)
    list(APPEND chain "other:")
    math(EXPR length "${length} + 1")
  endwhile()
  list(GET chain -1 parent)
  torvek_reached("${path}" reached)
  # The header CMake writes for a precompiled header, which its source
  # includes, is that precompiled header.
  if(depth EQUAL 1 AND precompiled AND path MATCHES "/cmake_pch[^/]*$")
    set(reached "${root}")
  endif()
  list(APPEND chain "${reached}")
  if(reached MATCHES "^(qt|imagemagick):")
    set(skipBelow ${depth})
    set(skipPattern "${${CMAKE_MATCH_1}Pattern}")
    if(parent MATCHES "^${CMAKE_MATCH_1}:")
      continue()
    endif()
  elseif(reached MATCHES "^other:")
    if(path MATCHES "${systemPattern}")
      set(skipBelow ${depth})
      set(skipPattern "^$")
    endif()
    continue()
  endif()
  torvek_judge_reached("${chain}")
endforeach()

if(problems)
  if(NOT rootName)
    set(rootName "${TORVEK_SOURCE}")
  endif()
  message(FATAL_ERROR "Include check failed in the compile of ${rootName}:${problems}")
endif()

# The object depends on the check's own files, so that a change of the
# rules judges it again: they join the first rule of its dependency file,
# the one rule every generator reads.
if(TORVEK_DEPFILE AND EXISTS "${TORVEK_DEPFILE}")
  file(READ "${TORVEK_DEPFILE}" depends)
  string(FIND "${depends}" ": " colon)
  if(colon GREATER 0)
    math(EXPR colon "${colon} + 2")
    string(SUBSTRING "${depends}" 0 ${colon} target)
    string(SUBSTRING "${depends}" ${colon} -1 depends)
    foreach(file IN LISTS checkFiles)
      string(REPLACE "$" "$$" file "${file}")
      string(REGEX REPLACE "([ #])" "\\\\\\1" file "${file}")
      string(APPEND target "${file} \\\n ")
    endforeach()
    file(WRITE "${TORVEK_DEPFILE}" "${target}${depends}")
  endif()
endif()
