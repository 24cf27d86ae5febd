#!/bin/sh
# The compiler launcher of every target (IncludeCheck.cmake): runs
# one compile of the build as given, then judges what it included
# (CheckIncludes.cmake), so what is judged is exactly what the compiler read
# with the build's own flags. A compile that breaks an include rule fails,
# and its object and dependency file are removed, so it fails again until
# mended. The dependency file of a compile that passes names the check's
# own files, so that a change of them judges it again.
#
#   CompileCheckingIncludes.sh <cmake> <CheckIncludes.cmake> <config> <src>
#       <precompiled header as, or -> <words of the chosen launcher>
#       <chosen launcher...> <compiler> <args...>
#
# The compile runs with -H as well: the tree of the files it opened goes to
# a file beside the object, for the check to tell who included what; the
# compiler's other messages go on to the standard error as they came.
cmake=$1 script=$2 config=$3 src=$4 as=$5
shift 6

depfile='' object='' source='' previous=''
for arg in "$@"; do
  case $previous in
    -MF) depfile=$arg ;;
    -o) object=$arg ;;
    -c) source=$arg ;;
  esac
  previous=$arg
done
if [ -z "$object" ] || [ -z "$source" ]; then
  exec "$@"   # not a compile to an object (a link, a query): nothing to judge
fi
tree=$object.includes
said=$object.said
if [ -z "$depfile" ]; then
  depfile=$object.judged.d
  set -- "$@" -MD -MF "$depfile"
fi

"$@" -H 2>"$said"
status=$?
# -H lines start with dots (or with ! and x for a precompiled header that
# was used or refused); GCC ends them with a list of headers that have no
# include guard, one path a line.
awk -v tree="$tree" '
  /^\.+ / { print > tree; next }
  /^[!x] .*\.(gch|pch)$/ { next }
  /^Multiple include guards may be useful for:$/ { guards = 1; next }
  guards && /^[^ :]+$/ { next }
  { guards = 0; print > "/dev/stderr" }
  END { close(tree) }' "$said"
touch "$tree"
rm -f "$said"
if [ "$status" -ne 0 ]; then
  rm -f "$tree"
  exit "$status"
fi

"$cmake" -DTORVEK_CHECK_CONFIG="$config" -DTORVEK_SRC="$src" -DTORVEK_PRECOMPILED_AS="$as" \
  -DTORVEK_SOURCE="$source" -DTORVEK_DEPFILE="$depfile" -DTORVEK_TREE="$tree" -DTORVEK_LAUNCHER="$0" -P "$script"
status=$?
rm -f "$tree"
if [ "$status" -ne 0 ]; then
  rm -f "$object" "$depfile"
  exit 1
fi
