# The include check in the build (CheckIncludes.cmake judges, with the rules
# of IncludeRules.cmake): every file of src/ is preprocessed and judged in a
# step for the files of its name, which runs again when they or a file of
# src/ they read change; a last step reports what the steps found and what
# src/ holds that it may not. The libraries wait for it, so a forbidden
# include fails the build with its rule before anything compiles.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake)

# Adds the step that judges files (paths under src/, or one from elsewhere)
# into output, run again when what it depends on changes or a file of src/
# they read; further arguments go to the script. It runs the script as
# torvek_add_include_check sets it up (src, config, script, rules).
function(torvek_include_check_step output files depends comment)
  string(REPLACE ";" "$<SEMICOLON>" group "${files}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DTORVEK_SRC=${src} -DTORVEK_CHECK_CONFIG=${config} "-DTORVEK_FILES=${group}"
            ${ARGN} -DTORVEK_OUTPUT=${output} -P ${script}
    DEPENDS ${depends} ${rules}
    DEPFILE ${output}.d
    COMMENT "${comment}"
    VERBATIM)
endfunction()

# Sets up the check of src/, and of the precompiled headers of its
# libraries: every file of a library sees them, so they are judged as a
# file of its lowest folder, core/ for the plain library and core/ui/ for
# the GUI one. A build without the windows (the plain library alone, or
# the fuzz targets) judges only the plain library's files.
function(torvek_add_include_check)
  set(src ${CMAKE_SOURCE_DIR}/src)
  set(dir ${CMAKE_BINARY_DIR}/include-check)
  set(config ${dir}/config.cmake)
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  set(rules ${script} ${CMAKE_SOURCE_DIR}/cmake/IncludeRules.cmake ${CMAKE_SOURCE_DIR}/cmake/TorvekSources.cmake
            ${config})
  set(gui ON)
  set(libraries torvek_model core torvek_gui core/ui)
  if(TORVEK_MODEL_ONLY OR TORVEK_FUZZ)
    set(gui OFF)
    set(libraries torvek_model core)
  endif()

  # The compiler and the include paths of the build. A build without the
  # windows still knows where Qt's headers are, where Qt is installed, to
  # tell them apart.
  if(NOT TARGET Qt6::Widgets)
    find_package(Qt6 QUIET COMPONENTS Widgets)
  endif()
  torvek_imagemagick_options(imageMagickOptions)
  string(CONCAT content
    "set(TORVEK_CHECK_CXX [[${CMAKE_CXX_COMPILER}]])\n"
    "set(TORVEK_CHECK_STANDARD [[${CMAKE_CXX20_STANDARD_COMPILE_OPTION}]])\n"
    "set(TORVEK_CHECK_GUI ${gui})\n"
    "set(TORVEK_CHECK_IMPLICIT_INCLUDE_DIRS [[${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}]])\n"
    "set(TORVEK_CHECK_IMAGEMAGICK_INCLUDE_DIRS [[${MAGICKWAND_INCLUDE_DIRS}]])\n"
    "set(TORVEK_CHECK_IMAGEMAGICK_OPTIONS [[${imageMagickOptions}]])\n")
  if(TARGET Qt6::Widgets)
    set(qt Qt6::Widgets)
    string(CONCAT content "${content}"
      "set(TORVEK_CHECK_QT_INCLUDE_DIRS [[$<TARGET_PROPERTY:${qt},INTERFACE_INCLUDE_DIRECTORIES>]])\n"
      "set(TORVEK_CHECK_QT_DEFINITIONS [[$<TARGET_PROPERTY:${qt},INTERFACE_COMPILE_DEFINITIONS>]])\n"
      "set(TORVEK_CHECK_QT_OPTIONS [[$<TARGET_PROPERTY:${qt},INTERFACE_COMPILE_OPTIONS>]])\n")
  endif()
  file(GENERATE OUTPUT ${config} CONTENT "${content}")

  # One step for the files of each name (a source and its header), and one
  # for each library's precompiled header. (A new file or folder configures
  # the build again.)
  file(GLOB_RECURSE everything CONFIGURE_DEPENDS LIST_DIRECTORIES true ${src}/[!.]*)
  torvek_include_check_files(${src} ${gui} files layout)
  set(names "")
  foreach(rel IN LISTS files)
    get_filename_component(folder "${rel}" DIRECTORY)
    get_filename_component(stem "${rel}" NAME_WE)
    set(name "${stem}")
    if(folder)
      set(name "${folder}/${stem}")
    endif()
    string(MAKE_C_IDENTIFIER "${name}" key)
    if(NOT DEFINED files_${key})
      list(APPEND names "${name}")
    endif()
    list(APPEND files_${key} "${rel}")
  endforeach()
  set(outputs "")
  foreach(name IN LISTS names)
    string(MAKE_C_IDENTIFIER "${name}" key)
    set(output ${dir}/judged/${name}.problems)
    set(sources ${files_${key}})
    list(TRANSFORM sources PREPEND ${src}/)
    torvek_include_check_step(${output} "${files_${key}}" "${sources}" "Judging the includes of src/${name}")
    list(APPEND outputs ${output})
  endforeach()
  if(TORVEK_PRECOMPILE_HEADERS)
    while(libraries)
      list(POP_FRONT libraries library lowest)
      set(precompiled ${dir}/precompiled/${library}.h)
      set(headers "$<TARGET_PROPERTY:${library},PRECOMPILE_HEADERS>")
      file(GENERATE OUTPUT ${precompiled}
        CONTENT "$<$<BOOL:${headers}>:#include $<JOIN:${headers},\n#include >\n>")
      set(output ${dir}/judged/precompiled/${library}.problems)
      torvek_include_check_step(${output} ${precompiled} ${precompiled} "Judging the precompiled header of ${library}"
        -DTORVEK_FILE_AS=${lowest}/${library}.h "-DTORVEK_FILE_NAME=the precompiled header of ${library}")
      list(APPEND outputs ${output})
    endwhile()
  endif()

  string(REPLACE ";" "\n" judged "${outputs}")
  file(CONFIGURE OUTPUT ${dir}/judged.txt CONTENT "${judged}\n")
  set(stamp ${dir}/checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTORVEK_SRC=${src} -DTORVEK_CHECK_CONFIG=${config} -DTORVEK_JUDGED=${dir}/judged.txt
            -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${outputs} ${dir}/judged.txt ${rules}
    COMMENT "Checking which folders include which"
    VERBATIM)
  add_custom_target(torvek_include_check DEPENDS ${stamp})
  add_dependencies(torvek_model torvek_include_check)
endfunction()
