# Judges what one compile of the build included, by the rules of
# IncludeRules.cmake, and fails naming every offending file, what it
# includes and the rule. CompileCheckingIncludes.sh, the compiler launcher
# of every target, runs it after each compile, and again for the files of
# src/ that the compile reached, each preprocessed in a compile of its own:
#   cmake -DTORVEK_CHECK_CONFIG=<config> -DTORVEK_SRC=<src> -DTORVEK_SOURCE=<the compiled file>
#         -DTORVEK_LAUNCHER=<the launcher> -DTORVEK_FLAGS=<its compiler, language and flags, a line each>
#         -DTORVEK_SEEN=<files of src/ asked for so far> -DTORVEK_ASKED=<file for those to compile on their own next>
#         -DTORVEK_RUN=<a name of the launcher's run>
#   and for the compile itself
#         -DTORVEK_TREE=<its -H lines> [-DTORVEK_FORCED=<the -H lines of its forced includes>]
#         [-DTORVEK_PRECOMPILED_AS=<path under src>]
#         [-DTORVEK_DEPFILE=<its dependency file>]
#   or for the files of src/ compiled on their own
#         -DTORVEK_ON_ITS_OWN=<a line "<status><tab><their -H lines><tab><file>" for each, or
#                             "again<tab>-<tab><file>" for one another compile judged>
#         -DTORVEK_BEGAN=<a file made before they were compiled>
#   -P CheckIncludes.cmake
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
# what the build told it and the launcher): a judgment holds only while they
# are unchanged.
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

# Sets out to the name of the file the compiler opened at path, and
# reachedReal to its real path when it is no package's or the system's (a
# file of src/, the build's or a test's): the files whose change may change
# what a file of src/ reaches.
function(torvek_reached path out)
  set(reachedReal "" PARENT_SCOPE)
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
      if(kind STREQUAL "src")
        set(reachedReal "${real}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  set(${out} "other:${real}" PARENT_SCOPE)
  if(NOT real MATCHES "${systemPattern}")
    set(reachedReal "${real}" PARENT_SCOPE)
  endif()
endfunction()

# Every file the compiler opened answers for what it reached through the
# files it included: a violation is told of the deepest file of src/ on the
# way to it that may not reach it, so a header answers for its own includes,
# seen as they were compiled (with the macros its includer defined first).
# Each file's message names the include that starts the way, once in a run;
# failed is set for the tree judged whenever a rule is broken.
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
  set(failed TRUE PARENT_SCOPE)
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

# Judges the -H lines of one compile (a line for each file opened, as many
# dots before it as it stands deep) below root, the file compiled. A file of
# Qt's or ImageMagick's that one of the same package includes is judged as
# that one is, and what a system header includes from the system's folders
# is the system's: such lines below a file of Qt's, ImageMagick's or the
# system's are passed over as they come (most of a window's tree). Sets
# failed, and adds to reachedSrc the files of src/ reached below root and to
# read the real paths of the files that are no package's (see
# torvek_reached).
macro(torvek_judge_tree lines)
  set(failed FALSE)
  set(chain "${root}")
  set(skipBelow 1000000)
  set(skipPattern "^$")
  foreach(line IN LISTS ${lines})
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
      set(reachedReal "")
    endif()
    if(reachedReal)
      list(APPEND read "${reachedReal}")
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
    elseif(NOT reached STREQUAL root)
      list(APPEND reachedSrc "${reached}")
    endif()
    torvek_judge_reached("${chain}")
  endforeach()
endmacro()

# The name the messages give the compiled file.
file(REAL_PATH "${TORVEK_SOURCE}" sourceReal)
set(compiledName "${TORVEK_SOURCE}")
if(sourceReal MATCHES "${srcPattern}")
  set(compiledName "src/${CMAKE_MATCH_2}")
endif()

# A judgment of a file of src/ on its own is kept, for the compile's flags,
# in a folder of the judgments for them: the time its compile began, then
# the files it read beyond the packages' (and the check's own). It holds
# while none of them has changed since; a change of a package's headers is
# not looked for. The flags are told apart by all that may change what a
# file includes: the macros they define or undefine (as they stand after
# the last -D or -U of each), and all but their warnings and debug options
# and their folders: on the include path, a folder of src/ or of no package
# counts as itself, one of Qt's or ImageMagick's as the package, and one of
# the build (where the generated headers lie, the build's own) or of the
# project outside src/ (the tests' and benchmarks' own) not at all. So the
# targets of one kind (plain, Qt, ImageMagick) with the same macros share
# their judgments, and a macro only some targets define (the tests') is
# judged with them alone. The compile's forced includes are not among the
# flags: the file is compiled on its own without them.
file(STRINGS "${TORVEK_FLAGS}" flags)
get_filename_component(checkFolder "${TORVEK_CHECK_CONFIG}" DIRECTORY)
get_filename_component(buildFolder "${checkFolder}" DIRECTORY)
file(REAL_PATH "${buildFolder}" buildFolder)
get_filename_component(projectFolder "${srcReal}" DIRECTORY)
set(told "${srcReal}")
set(macros "")
set(option "")
foreach(flag IN LISTS flags)
  if(option)
    set(flag "${option}${flag}")
    set(option "")
  elseif(flag MATCHES "^(-I|-isystem|-iquote|-idirafter|-D|-U)$")
    set(option "${flag}")
    continue()
  endif()
  if(flag MATCHES "^-([DU])([A-Za-z_][A-Za-z0-9_]*)(.*)$")
    if(NOT "${CMAKE_MATCH_2}" IN_LIST macros)
      list(APPEND macros "${CMAKE_MATCH_2}")
    endif()
    set(macro_${CMAKE_MATCH_2} "-${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    continue()
  elseif(flag MATCHES "^(-I|-isystem|-iquote|-idirafter)(.+)$")
    set(folder "${CMAKE_MATCH_2}")
  elseif(flag MATCHES "^-[Wg]" AND NOT flag MATCHES "^-Wp,")
    continue()
  elseif(flag MATCHES "^@(.+)$" AND EXISTS "${CMAKE_MATCH_1}")
    file(READ "${CMAKE_MATCH_1}" content)
    list(APPEND told "${content}")
    continue()
  else()
    list(APPEND told "${flag}")
    continue()
  endif()
  file(REAL_PATH "${folder}" real)
  string(FIND "${real}/" "${buildFolder}/" inBuild)
  string(FIND "${real}/" "${projectFolder}/" inProject)
  if("${real}/" MATCHES "${srcPattern}")
    list(APPEND told "-I${real}")
  elseif(inBuild EQUAL 0 OR (inProject EQUAL 0 AND NOT projectFolder STREQUAL "/"))
  elseif("${real}/" MATCHES "${qtPattern}")
    list(APPEND told "qt")
  elseif("${real}/" MATCHES "${imagemagickPattern}")
    list(APPEND told "imagemagick")
  else()
    list(APPEND told "-I${real}")
  endif()
endforeach()
list(REMOVE_DUPLICATES told)
# Each macro as its last -D or -U left it, in the order of their names.
list(SORT macros)
foreach(macro IN LISTS macros)
  list(APPEND told "${macro_${macro}}")
endforeach()
string(MD5 key "${told}")
set(judgedFolder "${checkFolder}/on-its-own/${key}")

set(began "")
if(TORVEK_BEGAN)
  file(TIMESTAMP "${TORVEK_BEGAN}" began "%s.%f")
endif()
set(newest "")
set(known "")
function(torvek_kept rel out)
  set(${out} FALSE PARENT_SCOPE)
  set(judgment "${judgedFolder}/${rel}.judged")
  if(NOT EXISTS "${judgment}")
    return()
  endif()
  file(STRINGS "${judgment}" files)
  list(POP_FRONT files since)
  # The files this compile read are known to be no newer than the newest
  # of them.
  if(newest AND since VERSION_GREATER newest)
    list(REMOVE_ITEM files ${known})
  endif()
  foreach(file IN LISTS files)
    file(TIMESTAMP "${file}" time "%s.%f")
    if(NOT time OR NOT since VERSION_GREATER time)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

set(reachedSrc "")
set(read "")
if(NOT TORVEK_ON_ITS_OWN)
  # The compile itself: the compiled file, one of src/, the precompiled
  # header of a library, or one of the build's own or a test's, and what its
  # forced includes opened before it.
  set(root "other:${sourceReal}")
  set(rootName "${compiledName}")
  set(precompiled FALSE)
  if(TORVEK_PRECOMPILED_AS AND NOT TORVEK_PRECOMPILED_AS STREQUAL "-" AND sourceReal MATCHES "/cmake_pch[^/]*$")
    set(root "src:${TORVEK_PRECOMPILED_AS}")
    get_filename_component(library "${TORVEK_PRECOMPILED_AS}" NAME_WE)
    set(rootName "the precompiled header of ${library}")
    set(precompiled TRUE)
  elseif(sourceReal MATCHES "${srcPattern}")
    set(root "src:${CMAKE_MATCH_2}")
  endif()
  set(lines "")
  if(TORVEK_FORCED)
    file(STRINGS "${TORVEK_FORCED}" lines)
  endif()
  file(STRINGS "${TORVEK_TREE}" compiled)
  list(APPEND lines ${compiled})
  torvek_judge_tree(lines)
  if(problems)
    message(FATAL_ERROR "Include check failed in the compile of ${rootName}:${problems}")
  endif()
  # The files the compile read, and the newest of them.
  set(known ${read} ${checkFiles})
  if(sourceReal MATCHES "${srcPattern}")
    list(APPEND known "${sourceReal}")
  endif()
  list(REMOVE_DUPLICATES known)
  foreach(file IN LISTS known)
    file(TIMESTAMP "${file}" time "%s.%f")
    if(NOT newest OR time VERSION_GREATER newest)
      set(newest "${time}")
    endif()
  endforeach()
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
else()
  # Files of src/ compiled on their own: each answers for all it reaches,
  # whatever an includer opened before it. A file that does not preprocess
  # alone with the compile's flags cannot be judged, and fails.
  set(root "other:")
  set(rootName "")
  set(precompiled FALSE)
  file(STRINGS "${TORVEK_ON_ITS_OWN}" entries)
  set(again "")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([0-9]+|again)\t([^\t]*)\t(.*)$")
      continue()
    endif()
    set(status "${CMAKE_MATCH_1}")
    set(tree "${CMAKE_MATCH_2}")
    set(file "${CMAKE_MATCH_3}")
    file(REAL_PATH "${file}" real)
    if(NOT real MATCHES "${srcPattern}")
      continue()
    endif()
    set(rel "${CMAKE_MATCH_2}")
    if(status STREQUAL "again")
      list(APPEND again "${rel}")
      continue()
    endif()
    set(lines "")
    if(EXISTS "${tree}")
      file(STRINGS "${tree}" lines)
    endif()
    if(NOT status EQUAL 0)
      set(said "")
      foreach(line IN LISTS lines)
        if(line MATCHES "^Multiple include guards may be useful for:$")
          break()
        elseif(NOT line MATCHES "^\\.+ ")
          string(APPEND said "\n    ${line}")
        endif()
      endforeach()
      string(APPEND problems "\n  src/${rel} does not compile on its own with the flags of this compile:${said}")
      continue()
    endif()
    set(read "")
    torvek_judge_tree(lines)
    if(NOT failed)
      list(APPEND read ${checkFiles})
      list(REMOVE_DUPLICATES read)
      string(REPLACE ";" "\n" read "${read}")
      set(judgment "${judgedFolder}/${rel}.judged")
      file(WRITE "${judgment}.${TORVEK_RUN}" "${began}\n${read}\n")
      file(RENAME "${judgment}.${TORVEK_RUN}" "${judgment}")
    endif()
  endforeach()
endif()

# Asks for every file of src/ reached whose judgment on its own is not kept
# (nor asked for before in this run) to be compiled on its own next. A file
# whose judgment is kept vouches for none of the files it reached: they are
# looked at too.
set(seen "")
if(EXISTS "${TORVEK_SEEN}")
  file(STRINGS "${TORVEK_SEEN}" seen)
endif()
if(root MATCHES "^src:(.*)")
  list(APPEND seen "${CMAKE_MATCH_1}")
endif()
list(TRANSFORM reachedSrc REPLACE "^src:" "")
# A file another compile judged is looked at again, asked for before or not.
if(again)
  list(REMOVE_ITEM seen ${again})
  list(PREPEND reachedSrc ${again})
endif()
set(asked "")
while(reachedSrc)
  list(POP_FRONT reachedSrc rel)
  if(rel IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${rel}")
  torvek_kept("${rel}" kept)
  if(NOT kept)
    list(APPEND asked "${rel}")
  else()
    file(STRINGS "${judgedFolder}/${rel}.judged" files)
    foreach(file IN LISTS files)
      if(file MATCHES "${srcPattern}")
        list(APPEND reachedSrc "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endif()
endwhile()
set(seenText "")
set(askedText "")
foreach(rel IN LISTS asked)
  string(APPEND seenText "${rel}\n")
  string(APPEND askedText "${srcReal}/${rel}\t${judgedFolder}/${rel}.judged\n")
endforeach()
file(APPEND "${TORVEK_SEEN}" "${seenText}")
file(WRITE "${TORVEK_ASKED}" "${askedText}")

if(problems)
  message(FATAL_ERROR "Include check failed for files of src/ that the compile of ${compiledName} reached, "
                      "each compiled on its own:${problems}")
endif()
