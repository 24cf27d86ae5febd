# Compiles files of a fixture tree through the include check's compiler
# launcher, as the build compiles the program's files, and fails when any
# compile fails; what they said is printed for the test to match.
#   cmake -DTREE=<fixture src/> [-DFILES=<paths under it>] -DFLAGS=<response file of compile flags>
#         [-DOPTIONS=<further compile options>] [-DAS=<path under src>] -DOUT=<folder>
#         [-DBEFORE=<path under it> -DBEFORE_OPTIONS=<its compile options>]
#         -DLAUNCHER=<the launcher command> -DCXX=<compiler> -P IncludeCheckCompile.cmake
# Without FILES every code file of the tree is compiled. A header is
# compiled as a source of its own (-x c++). BEFORE is compiled first, with
# options of its own, as another target of the build (a test's) may be;
# its result does not count.
cmake_minimum_required(VERSION 3.22)
if(NOT FILES)
  include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/IncludeRules.cmake)
  file(GLOB_RECURSE FILES RELATIVE ${TREE} ${TREE}/*)
  list(FILTER FILES INCLUDE REGEX "${TORVEK_CODE_FILE_PATTERN}")
endif()
if(NOT AS)
  set(AS -)
endif()
file(MAKE_DIRECTORY ${OUT})
if(BEFORE)
  string(MAKE_C_IDENTIFIER "before ${BEFORE}" object)
  execute_process(COMMAND ${LAUNCHER} ${TREE} ${AS} 0 ${CXX} @${FLAGS} -I${TREE} ${BEFORE_OPTIONS} -x c++
                          -MD -MF ${OUT}/${object}.d -o ${OUT}/${object}.o -c ${TREE}/${BEFORE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${BEFORE}, before: ${said}")
endif()
set(failed FALSE)
foreach(file IN LISTS FILES)
  string(MAKE_C_IDENTIFIER "${file}" object)
  execute_process(COMMAND ${LAUNCHER} ${TREE} ${AS} 0 ${CXX} @${FLAGS} -I${TREE} ${OPTIONS} -x c++
                          -MD -MF ${OUT}/${object}.d -o ${OUT}/${object}.o -c ${TREE}/${file}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  message("${file}: ${said}")
  if(NOT status EQUAL 0)
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "A compile failed")
endif()
