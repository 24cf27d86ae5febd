# Builds a target of a copy of the include check's fixture project, whose
# plain header includes platform/Extra.h once there is one; then adds that
# header, where the target's source opens it before the plain header does,
# so that only the plain header's judgment on its own, kept from the first
# build, can see the include. After clean the build judges it afresh and
# fails saying MESSAGE.
#   cmake -DPROJECT=<fixture project> -DBINARY=<scratch folder> -DTORVEK_CMAKE=<cmake/ folder>
#         -DGENERATOR=<generator> -DCXX=<compiler> -DMESSAGE=<what the build says> -P IncludeCheckClean.cmake
cmake_minimum_required(VERSION 3.22)
set(target judged_before_a_header_existed)
file(REMOVE_RECURSE ${BINARY})
file(COPY ${PROJECT}/ DESTINATION ${BINARY}/project)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${BINARY}/project -B ${BINARY}/build -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DTORVEK_CMAKE=${TORVEK_CMAKE} -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The fixture project does not configure:\n${said}")
endif()
function(build)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}/build ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(status "${status}" PARENT_SCOPE)
  set(said "${said}" PARENT_SCOPE)
endfunction()

build(--target ${target})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${target} does not build at first:\n${said}")
endif()
file(WRITE ${BINARY}/project/src/platform/Extra.h "#pragma once\n// Made after the first build.\nint torvekExtra();\n")
build(--target clean)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clean fails:\n${said}")
endif()
build(--target ${target})
if(status EQUAL 0 OR NOT said MATCHES "${MESSAGE}")
  message(FATAL_ERROR "${target} does not fail with \"${MESSAGE}\" after clean:\n${said}")
endif()
