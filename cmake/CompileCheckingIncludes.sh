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
# compiler's other messages go on to the standard error as they came. -H
# shows no forced include (-include, and the header of a precompiled one),
# so those are preprocessed once more, as they came first, for their tree.
cmake=$1 script=$2 config=$3 src=$4 as=$5 chosen=$6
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

# The command that preprocesses alone: the compiler, without the chosen
# launcher, with the compile's flags but those naming its output, its
# dependency file, its source, its forced includes and its precompiled
# header, which are noted.
shift "$chosen"
compiler=$1
shift
forced='' lang='' skip=''
for arg do
  shift
  case $skip in
    drop) skip=''; continue ;;
    force) skip=''; forced="$forced$arg
"; continue ;;
    lang) skip=''; lang=${arg%-header} ;;
    clang)
      skip=''
      case $arg in
        -include-pch) skip=clangdrop; continue ;;
        -include) skip=clangforce; continue ;;
        -emit-pch) continue ;;
      esac
      set -- "$@" -Xclang ;;
    clangdrop) skip=drop; continue ;;
    clangforce) skip=force; continue ;;
    *)
      case $arg in
        -o|-c|-MF|-MT|-MQ) skip=drop; continue ;;
        -MD|-MMD|-MP) continue ;;
        -include|-imacros) skip=force; continue ;;
        -Xclang) skip=clang; continue ;;
        -x) skip=lang ;;
      esac ;;
  esac
  set -- "$@" "$arg"
done
if [ -z "$lang" ]; then
  case $source in
    *.c) lang=c ;;
    *) lang=c++ ;;
  esac
fi
# A precompiled header is judged where it is compiled (where its header is
# the source's forced include); in the files that use it, it is left out.
case $source in
  */cmake_pch*) ;;
  *) [ -z "$forced" ] || forced=$(printf '%s' "$forced" | grep -v '/cmake_pch[^/]*$') ;;
esac
forcedTree=''
if [ -n "$forced" ]; then
  printf '%s\n' "$forced" | while IFS= read -r file; do
    [ -n "$file" ] || continue
    case $file in
      /*) ;;
      *) [ -e "$file" ] && file=$PWD/$file ;;
    esac
    printf '#include "%s"\n' "$file"
  done >"$object.forced.in"
  # -M: all the preprocessor does, but no output.
  forcedTree=$object.forced
  "$compiler" "$@" -w -M -MF /dev/null -H -x "$lang" "$object.forced.in" 2>"$forcedTree" </dev/null
  rm -f "$object.forced.in"
fi

"$cmake" -DTORVEK_CHECK_CONFIG="$config" -DTORVEK_SRC="$src" -DTORVEK_PRECOMPILED_AS="$as" \
  -DTORVEK_SOURCE="$source" -DTORVEK_DEPFILE="$depfile" -DTORVEK_TREE="$tree" -DTORVEK_FORCED="$forcedTree" \
  -DTORVEK_LAUNCHER="$0" -P "$script"
status=$?
rm -f "$tree" "$forcedTree"
if [ "$status" -ne 0 ]; then
  rm -f "$object" "$depfile"
  exit 1
fi
