# The include check in the build (CheckIncludes.cmake judges, with the rules
# of IncludeRules.cmake). Each object of the program's targets is compiled
# through CompileCheckingIncludes.sh, which judges what that compile
# included, so a forbidden include fails the compile that made it, with its
# rule, and nothing waits for a check of its own. What src/ holds (links,
# code out of place) is judged whenever the build is configured, which a new
# file or folder there makes it be.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake)

# Writes what the check needs to know of the build (where the compiler's own
# headers are, and Qt's and ImageMagick's) and judges the layout of src/. A
# build without the windows still knows where Qt's headers are, where Qt is
# installed, to tell them apart.
function(torvek_add_include_check)
  set(src ${CMAKE_SOURCE_DIR}/src)
  set(config ${CMAKE_BINARY_DIR}/include-check/config.cmake)
  file(GLOB_RECURSE everything CONFIGURE_DEPENDS LIST_DIRECTORIES true ${src}/*)
  torvek_include_check_layout(${src} problems)
  if(problems)
    message(FATAL_ERROR "Include check failed:${problems}")
  endif()

  if(NOT TARGET Qt6::Widgets)
    find_package(Qt6 QUIET COMPONENTS Widgets)
  endif()
  string(CONCAT content
    "set(TORVEK_CHECK_IMPLICIT_INCLUDE_DIRS [[${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}]])\n"
    "set(TORVEK_CHECK_IMAGEMAGICK_INCLUDE_DIRS [[${MAGICKWAND_INCLUDE_DIRS}]])\n")
  if(TARGET Qt6::Widgets)
    string(CONCAT content "${content}"
      "set(TORVEK_CHECK_QT_INCLUDE_DIRS [[$<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>]])\n")
  endif()
  file(GENERATE OUTPUT ${config} CONTENT "${content}")

  # The launcher the targets' compiles go through, before the one the
  # developer chose (ccache, say), which it runs; its further arguments are
  # the tree judged and the path a precompiled header is judged at.
  set(TORVEK_INCLUDE_CHECK_LAUNCHER sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CompileCheckingIncludes.sh ${CMAKE_COMMAND}
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckIncludes.cmake ${config} PARENT_SCOPE)
endfunction()

# Judges every compile of the targets. A library's precompiled header is
# seen by each of its files, so it is judged as a file of its lowest folder:
# TORVEK_PRECOMPILED_AS names it (core/ for the plain library, core/ui/ for
# the GUI one).
function(torvek_check_includes)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PRECOMPILED_AS" "TARGETS")
  if(NOT arg_PRECOMPILED_AS)
    set(arg_PRECOMPILED_AS -)
  endif()
  foreach(target IN LISTS arg_TARGETS)
    get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
    if(NOT launcher)
      set(launcher "")
    endif()
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      ${TORVEK_INCLUDE_CHECK_LAUNCHER} ${CMAKE_SOURCE_DIR}/src ${arg_PRECOMPILED_AS} ${launcher})
  endforeach()
endfunction()
