# The include check in the build (CheckIncludes.cmake judges, with the rules
# of IncludeRules.cmake). Each object of every target is compiled through
# CompileCheckingIncludes.sh, which judges what that compile included, and
# each file of src/ it reached in a compile of its own, so a forbidden
# include fails the compile that made it, with its rule, and nothing waits
# for a check of its own. What src/ holds (links, code out of place) is
# judged whenever the build is configured, which a new file or folder there
# makes it be.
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
  # The judgments of files on their own that the check keeps (see
  # CheckIncludes.cmake) go with clean, so that a build after it judges
  # every file afresh.
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY ADDITIONAL_CLEAN_FILES
    ${CMAKE_BINARY_DIR}/include-check/on-its-own)

  # The launcher the targets' compiles go through, before the one the
  # developer chose (ccache, say), which it runs; its further arguments are
  # the tree judged, the path a precompiled header is judged at and how many
  # words the chosen launcher has.
  set(launcher sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CompileCheckingIncludes.sh ${CMAKE_COMMAND}
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckIncludes.cmake ${config})
  set_property(GLOBAL PROPERTY TORVEK_INCLUDE_CHECK_LAUNCHER "${launcher}")
  set(TORVEK_INCLUDE_CHECK_LAUNCHER "${launcher}" PARENT_SCOPE)
  # Once the whole project is configured, every target that is not judged
  # yet (tests, benchmarks, fuzz targets, any new program) is judged too.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL torvek_check_every_target)
endfunction()

# Judges every compile of the targets. A library's precompiled header is
# seen by each of its files, so it is judged as a file of its lowest folder:
# PRECOMPILED_AS names it (files/ for the plain library, core/ui/ for the
# GUI one).
function(torvek_check_includes)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PRECOMPILED_AS" "TARGETS")
  if(NOT arg_PRECOMPILED_AS)
    set(arg_PRECOMPILED_AS -)
  endif()
  get_property(check GLOBAL PROPERTY TORVEK_INCLUDE_CHECK_LAUNCHER)
  foreach(target IN LISTS arg_TARGETS)
    foreach(lang C CXX)
      get_target_property(launcher ${target} ${lang}_COMPILER_LAUNCHER)
      if(NOT launcher)
        set(launcher "")
      endif()
      list(LENGTH launcher words)
      set_property(TARGET ${target} PROPERTY ${lang}_COMPILER_LAUNCHER
        ${check} ${CMAKE_SOURCE_DIR}/src ${arg_PRECOMPILED_AS} ${words} ${launcher})
    endforeach()
    set_property(TARGET ${target} PROPERTY TORVEK_INCLUDES_CHECKED TRUE)
  endforeach()
endfunction()

# Judges the compiles of every target of the project that compiles code and
# is not judged yet: the files of src/ any of them reaches answer for their
# includes; a file outside src/ (a test's own) is free.
function(torvek_check_every_target)
  set(folders ${CMAKE_SOURCE_DIR})
  set(targets "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(inner DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    get_property(made DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND folders ${inner})
    list(APPEND targets ${made})
  endwhile()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(checked ${target} TORVEK_INCLUDES_CHECKED)
    if(NOT checked AND type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      torvek_check_includes(TARGETS ${target})
    endif()
  endforeach()
endfunction()
