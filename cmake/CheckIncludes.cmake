# Checks the includes of the source tree TORVEK_SRC and fails with every
# offending file and include named; the rules are IncludeRules.cmake's.
# Each file is judged on what the compiler reaches from it: the compiler of
# the build preprocesses it on its own, with the build's include paths
# (TORVEK_CHECK_CONFIG, written by IncludeCheck.cmake), and reports every
# file it opens at its real path, whatever the include was written like:
# through a macro, after a comment, spliced, as include_next or import.
#
# The build judges the files of one name (Foo.cpp and Foo.h) in a step of
# their own, in parallel and again whenever they or a file of src/ they
# read change:
#   cmake -DTORVEK_SRC=... -DTORVEK_CHECK_CONFIG=... -DTORVEK_FILES=<paths
#         under TORVEK_SRC> -DTORVEK_OUTPUT=<file> -P CheckIncludes.cmake
# writes their problems to TORVEK_OUTPUT (and what they read beside it, as
# a depfile); a last step reads those that TORVEK_JUDGED lists and fails
# with them and with what the tree holds that it may not:
#   cmake -DTORVEK_SRC=... -DTORVEK_CHECK_CONFIG=... -DTORVEK_JUDGED=<file>
#         -P CheckIncludes.cmake
# Without TORVEK_OUTPUT the files' problems fail the run; without
# TORVEK_FILES and TORVEK_JUDGED the whole tree is judged in one run.
# TORVEK_FILE_AS judges one file from elsewhere (the precompiled header of a
# library) as if it lay at that path under src/, and TORVEK_FILE_NAME names
# it.
cmake_minimum_required(VERSION 3.22)
foreach(setting TORVEK_SRC TORVEK_CHECK_CONFIG)
  if(NOT ${setting})
    message(FATAL_ERROR "CheckIncludes.cmake: set ${setting}")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake)
include(${TORVEK_CHECK_CONFIG})
file(REAL_PATH "${TORVEK_SRC}" srcReal)

# How the check names the file the compiler reached, from its real path:
# src:<path under src/>, qt:<path in Qt's folders>, imagemagick:<path in
# ImageMagick's>, or other:<path>. Qt's and ImageMagick's files are those
# in the folders their packages put on the include path, beyond the
# compiler's own (as given, and as their real paths); a file is named from
# its package's widest folder.
set(reachedKinds src qt imagemagick)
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
foreach(kind IN LISTS reachedKinds)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" escaped "${${kind}Folders}")
  string(REPLACE ";" "|" escaped "${escaped}")
  set(${kind}Escaped "${escaped}")
  set(${kind}Pattern "^(${escaped})/(.*)$")
  if(NOT escaped)
    set(${kind}Pattern "")
  endif()
endforeach()

# A GUI file may reach any of Qt's headers, and the files they reach: of
# these lines of its tree only those of src/ and ImageMagick's count, and
# those that start a chain.
set(guiLinesPattern "(^|\n)(\\. |\\.+ (${srcEscaped}|${imagemagickEscaped})/)[^\n]*")

set(preprocess ${TORVEK_CHECK_STANDARD} -w -I${srcReal})
foreach(dir IN LISTS qtFolders)
  list(APPEND preprocess -isystem ${dir})
endforeach()
foreach(definition IN LISTS TORVEK_CHECK_QT_DEFINITIONS)
  list(APPEND preprocess -D${definition})
endforeach()
list(APPEND preprocess ${TORVEK_CHECK_QT_OPTIONS} ${TORVEK_CHECK_IMAGEMAGICK_OPTIONS})

# Sets tree to the files the compiler opens for the file at path, a line
# each, as many dots before it as it stands deep, and failed to whether it
# could not open all.
function(torvek_preprocess path tree failed)
  execute_process(COMMAND ${TORVEK_CHECK_CXX} ${preprocess} -M -MF /dev/null -H -x c++ ${path}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  set(${tree} "${said}" PARENT_SCOPE)
  if(status EQUAL 0)
    set(${failed} FALSE PARENT_SCOPE)
  else()
    set(${failed} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Sets out to what a file breaks by the files of its tree, judged as the
# file rel under src/ and named name.
#
# A file answers for everything it reaches, not only for what it names
# itself: ImageMagick may not reach a folder through pictdecoder/, nor the
# settings a platform/ header through core/. Where the chain to a forbidden
# file runs through a file of src/ that may not reach it either, that file
# answers for it instead (it is judged on its own); otherwise the message
# names the include that starts the chain, once. The compiler opens a file
# only once, so an include of a file already reached is not shown: it is
# judged where it was reached first.
function(torvek_judge_tree tree rel name out)
  torvek_include_traits("${rel}" f)
  if(f_gui)
    string(REGEX MATCHALL "${guiLinesPattern}" lines "${tree}")
  else()
    string(REGEX MATCHALL "(^|\n)\\.+ [^\n]*" lines "${tree}")
  endif()
  set(found "")
  set(chain "")
  set(answered "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^\n?(\\.+) (.*)$" line "${line}")
    string(LENGTH "${CMAKE_MATCH_1}" depth)
    file(REAL_PATH "${CMAKE_MATCH_2}" real)
    set(reached "other:${real}")
    foreach(kind IN LISTS reachedKinds)
      if(${kind}Pattern AND real MATCHES "${${kind}Pattern}")
        set(reached "${kind}:${CMAKE_MATCH_2}")
        break()
      endif()
    endforeach()
    math(EXPR above "${depth} - 1")
    list(SUBLIST chain 0 ${above} chain)
    list(LENGTH chain length)
    while(length LESS above)
      list(APPEND chain "other:")
      math(EXPR length "${length} + 1")
    endwhile()
    list(APPEND chain "${reached}")
    if(reached MATCHES "^other:")
      continue()
    endif()
    torvek_include_rule("${rel}" "${reached}" rule)
    list(GET chain 0 first)
    if(NOT rule OR first IN_LIST answered)
      continue()
    endif()
    set(through "")
    foreach(step IN LISTS chain)
      if(step STREQUAL reached)
        break()
      elseif(step MATCHES "^src:(.*)")
        torvek_include_rule("${CMAKE_MATCH_1}" "${reached}" stepRule)
        if(stepRule)
          set(through "${step}")
          break()
        endif()
      endif()
    endforeach()
    if(through)
      continue()
    endif()
    list(APPEND answered "${first}")
    torvek_include_shown("${reached}" shownReached)
    if(depth EQUAL 1)
      string(APPEND found "\n  ${name} includes ${shownReached}: ${rule}")
    else()
      torvek_include_shown("${first}" shownFirst)
      string(APPEND found "\n  ${name} includes ${shownFirst}, which brings in ${shownReached}: ${rule}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Judges the files at paths, named as files of src/ unless as and name are
# given, appends what they break to the variable problems and sets
# preprocessed to whether the compiler could open all they include. With a
# depfile, it also writes there the files of src/ they read, for target.
#
# A file that the compiler opens before anything else of another (Foo.h,
# which Foo.cpp includes first) is judged from the tree of that one: when
# nothing but blank lines and line comments stands before its include,
# the compiler reads it there as it reads it on its own.
function(torvek_judge_files paths as name depfile target)
  set(found "")
  set(read "")
  set(judged "")
  set(failures FALSE)
  # Sources first, as the files they include first need no run of their own.
  set(sources ${paths})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(REMOVE_ITEM paths ${sources})
  foreach(path IN LISTS sources paths)
    if(path IN_LIST judged)
      continue()
    endif()
    set(rel "${as}")
    set(shown "${name}")
    if(NOT as)
      file(RELATIVE_PATH rel "${srcReal}" "${path}")
      set(shown "src/${rel}")
    endif()
    torvek_preprocess("${path}" tree failed)
    if(failed)
      set(failures TRUE)
      string(REGEX REPLACE "(^|\n)\\.+ [^\n]*" "" said "${tree}")
      string(STRIP "${said}" said)
      string(REPLACE "\n" "\n      " said "${said}")
      string(APPEND found "\n  ${shown} cannot be preprocessed, so its includes cannot be judged:\n      ${said}")
    endif()
    torvek_judge_tree("${tree}" "${rel}" "${shown}" breaks)
    string(APPEND found "${breaks}")
    string(REGEX MATCHALL "(^|\n)\\.+ (${srcEscaped})/[^\n]*" reached "${tree}")
    list(APPEND read ${reached})

    # The first file the compiler opens, and the tree below it.
    set(first "")
    if(NOT failed AND tree MATCHES "^\\. ([^\n]*)\n")
      file(REAL_PATH "${CMAKE_MATCH_1}" first)
      string(LENGTH "${CMAKE_MATCH_0}" start)
      string(SUBSTRING "${tree}" ${start} -1 firstTree)
      string(FIND "${firstTree}" "\n. " end)
      string(SUBSTRING "${firstTree}" 0 ${end} firstTree)
    endif()
    if(first IN_LIST paths AND NOT first IN_LIST judged)
      file(READ "${path}" head LIMIT 4096)
      if(head MATCHES "^([ \t]*(//([^\r\n]*[^\\\r\n])?)?\r?\n)*#include \"[^\"\\]*\"[ \t]*\r?\n")
        file(RELATIVE_PATH firstRel "${srcReal}" "${first}")
        string(REPLACE "\n." "\n" firstTree "\n${firstTree}")
        torvek_judge_tree("${firstTree}" "${firstRel}" "src/${firstRel}" breaks)
        string(APPEND found "${breaks}")
        list(APPEND judged "${first}")
      endif()
    endif()
  endforeach()
  if(depfile)
    list(TRANSFORM read REPLACE "^\n?\\.+ " "")
    list(PREPEND read ${sources} ${paths})
    list(REMOVE_DUPLICATES read)
    list(TRANSFORM read REPLACE " " "\\\\ ")
    string(REPLACE " " "\\ " rule "${target}:")
    foreach(file IN LISTS read)
      string(APPEND rule " \\\n  ${file}")
    endforeach()
    list(TRANSFORM read APPEND ":")
    string(REPLACE ";" "\n" phony "${read}")
    file(WRITE ${depfile} "${rule}\n${phony}\n")
  endif()
  set(problems "${problems}${found}" PARENT_SCOPE)
  if(failures)
    set(preprocessed FALSE PARENT_SCOPE)
  else()
    set(preprocessed TRUE PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
if(TORVEK_FILES)
  set(paths "")
  foreach(file IN LISTS TORVEK_FILES)
    get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${srcReal}")
    list(APPEND paths "${path}")
  endforeach()
  set(depfile "")
  if(TORVEK_OUTPUT)
    get_filename_component(outputFolder "${TORVEK_OUTPUT}" DIRECTORY)
    file(MAKE_DIRECTORY "${outputFolder}")
    set(depfile "${TORVEK_OUTPUT}.d")
  endif()
  torvek_judge_files("${paths}" "${TORVEK_FILE_AS}" "${TORVEK_FILE_NAME}" "${depfile}" "${TORVEK_OUTPUT}")
  # A file that cannot be read wholly fails its own step, which runs again
  # until it can: what it will read once mended is not known yet.
  if(TORVEK_OUTPUT AND preprocessed)
    file(WRITE "${TORVEK_OUTPUT}" "${problems}")
    return()
  elseif(TORVEK_OUTPUT)
    file(REMOVE "${TORVEK_OUTPUT}")
  endif()
else()
  torvek_include_check_files("${srcReal}" "${TORVEK_CHECK_GUI}" files problems)
  if(TORVEK_JUDGED)
    file(STRINGS "${TORVEK_JUDGED}" judged)
    foreach(output IN LISTS judged)
      file(READ "${output}" fileProblems)
      string(APPEND problems "${fileProblems}")
    endforeach()
  else()
    list(TRANSFORM files PREPEND "${srcReal}/")
    torvek_judge_files("${files}" "" "" "" "")
  endif()
endif()

if(problems)
  message(FATAL_ERROR "Include check failed:${problems}")
endif()
