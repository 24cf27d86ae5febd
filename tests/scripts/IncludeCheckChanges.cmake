# Builds a target of the include check's fixture project whose includes the
# rules allow, with a copy of the check's cmake/ folder; then changes each
# of the check's files in the copy in turn: the incremental build judges the
# target again and fails, and passes again once the file is as it was.
#   cmake -DPROJECT=<fixture project> -DBINARY=<scratch folder> -DTORVEK_CMAKE=<cmake/ folder>
#         -DGENERATOR=<generator> -DCXX=<compiler> -DTARGET=<target> -P IncludeCheckChanges.cmake
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${BINARY})
file(COPY ${TORVEK_CMAKE}/ DESTINATION ${BINARY}/cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${BINARY}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                        -DTORVEK_CMAKE=${BINARY}/cmake -DCMAKE_BUILD_TYPE=Release
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The fixture project does not configure:\n${said}")
endif()

# Builds the target and fails unless the build passes (no message) or
# fails saying message.
function(build_expecting message)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}/build --target ${TARGET}
                  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT message AND NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} does not build ${when}:\n${said}")
  elseif(message AND (status EQUAL 0 OR NOT said MATCHES "${message}"))
    message(FATAL_ERROR "${TARGET} does not fail with \"${message}\" ${when}:\n${said}")
  endif()
endfunction()

set(when "at first")
build_expecting("")
# Each file, a change that makes the check refuse the target's include, and
# what the build then says.
set(changes
  TorvekSources.cmake "list(REMOVE_ITEM TORVEK_FOLDER_ORDER dialogs)\nlist(PREPEND TORVEK_FOLDER_ORDER dialogs)"
    "src/dialogs/UsesLayer.cpp includes platform/Layer.h: dialogs/ stands below platform/"
  IncludeRules.cmake "function(torvek_include_rule rel reached out)\n  set(\${out} \"a stricter rule\" PARENT_SCOPE)\nendfunction()"
    "src/dialogs/UsesLayer.cpp includes platform/Layer.h: a stricter rule"
  CheckIncludes.cmake "message(FATAL_ERROR \"the check judged again\")" "the check judged again"
  CompileCheckingIncludes.sh "echo 'the launcher judged again' >&2\nexit 1" "the launcher judged again")
while(changes)
  list(POP_FRONT changes file change message)
  set(path ${BINARY}/cmake/${file})
  file(READ ${path} before)
  file(APPEND ${path} "\n${change}\n")
  set(when "after a change of ${file}")
  build_expecting("${message}")
  file(WRITE ${path} "${before}")
  set(when "once ${file} is as it was")
  build_expecting("")
endwhile()
