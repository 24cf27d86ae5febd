# ImageMagick's MagickWand library, through pkg-config, for the PICT reader
# alone: its headers and flags go to that one source file, and the library
# is linked wherever the plain library is.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MAGICKWAND REQUIRED MagickWand)

# The options a file that includes ImageMagick's headers is compiled with.
# They name the quantum depth and HDRI setting the headers must match;
# -fopenmp is dropped, as the headers need no OpenMP (and clang would want
# its own OpenMP runtime).
function(torvek_imagemagick_options out)
  set(options ${MAGICKWAND_CFLAGS_OTHER})
  list(FILTER options EXCLUDE REGEX "openmp")
  foreach(dir IN LISTS MAGICKWAND_INCLUDE_DIRS)
    list(APPEND options "-isystem${dir}")
  endforeach()
  set(${out} ${options} PARENT_SCOPE)
endfunction()

function(torvek_use_imagemagick target source)
  torvek_imagemagick_options(options)
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS ${options})
  target_link_libraries(${target} PRIVATE ${MAGICKWAND_LINK_LIBRARIES})
endfunction()
