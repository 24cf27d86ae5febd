# Builds one target of the include check's fixture project (configuring its
# build folder first when it is new) and prints what the build said, for
# the test to match; fails when the build's result is not the one expected.
#   cmake -DPROJECT=<fixture project> -DBINARY=<build folder> -DTORVEK_CMAKE=<cmake/ folder>
#         -DGENERATOR=<generator> -DCXX=<compiler> -DTARGET=<target> -DEXPECT=<pass|fail>
#         [-DLAUNCHER=<compiler launcher> -DMARK=<file it makes>] -P IncludeCheckProject.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT EXISTS ${BINARY}/CMakeCache.txt)
  set(launcher "")
  if(LAUNCHER)
    set(launcher "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${BINARY} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                          -DTORVEK_CMAKE=${TORVEK_CMAKE} -DCMAKE_BUILD_TYPE=Release ${launcher}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The fixture project does not configure:\n${said}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
message("${said}")
if(EXPECT STREQUAL "pass" AND NOT status EQUAL 0)
  message(FATAL_ERROR "${TARGET} does not build")
elseif(EXPECT STREQUAL "fail" AND status EQUAL 0)
  message(FATAL_ERROR "${TARGET} builds")
endif()
if(MARK AND NOT EXISTS ${MARK})
  message(FATAL_ERROR "The chosen compiler launcher did not run")
endif()
