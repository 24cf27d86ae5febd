#!/bin/sh
# The compiler launcher of every target (IncludeCheck.cmake): runs one
# compile of the build as given, then judges what it included
# (CheckIncludes.cmake), so what is judged is exactly what the compiler read
# with the build's own flags. A compile that breaks an include rule fails,
# and its object and dependency file are removed, so it fails again until
# mended.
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
#
# A file a compile opened once is not opened again (an include guard,
# #pragma once, a precompiled header, a unity build's earlier source), so the
# tree misses what a later include of it would have shown. Each file of
# src/ the compile reached is therefore also judged in a compile of its
# own: preprocessed alone with the same flags, without forced or precompiled
# headers. The check keeps such a judgment beside the config until a file it
# read changes, so each file of src/ is preprocessed so about once a build
# for each kind of target; a compile that finds another judging the same
# file waits for that judgment rather than making it twice.
cmake=$1 script=$2 config=$3 src=$4 as=$5 chosen=$6
shift 6

depfile='' object='' source='' previous=''
for arg do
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

# Passes on what compiles wrote with -H (the file given, or the files own.1
# to own.<files>): the lines of its tree (they start with dots) to the file
# tree names, or else to the file read with .tree added, and its other
# messages to the standard error, or else with the tree. A line below a
# header of Qt's, ImageMagick's or the system's that the check passes over
# as it comes (see CheckIncludes.cmake) is left out already, told by the
# folders the config names, as they are given.
thin='
  BEGIN {
    while ((getline line < config) > 0)
      if (line ~ /^set\(TORVEK_CHECK_[A-Z]+_INCLUDE_DIRS \[\[/) {
        kind = line
        sub(/^set\(TORVEK_CHECK_/, "", kind)
        sub(/_INCLUDE_DIRS.*/, "", kind)
        sub(/^[^[]*\[\[/, "", line)
        sub(/\]\]\).*$/, "", line)
        folders[kind] = line
      }
    n = split(folders["IMPLICIT"], listed, ";")
    for (i = 1; i <= n; i++)
      isImplicit[listed[i]] = 1
    for (kind in folders) {
      n = split(folders[kind], listed, ";")
      for (i = 1; i <= n; i++)
        if (listed[i] != "" && (kind == "IMPLICIT" || !(listed[i] in isImplicit)))
          folder[kind, ++count[kind]] = listed[i] "/"
    }
    for (i = 1; i <= files; i++)
      ARGV[ARGC++] = own "." i
  }
  function under(path, kind,   i) {
    for (i = 1; i <= count[kind]; i++)
      if (index(path, folder[kind, i]) == 1)
        return 1
    return 0
  }
  function kindOf(path) {
    if (path ~ /\/\.\.?\//) return ""
    if (under(path, "QT")) return "QT"
    if (under(path, "IMAGEMAGICK")) return "IMAGEMAGICK"
    if (under(path, "IMPLICIT")) return "IMPLICIT"
    return ""
  }
  FNR == 1 {
    below = 1000000
    guards = 0
    if (out != "")
      close(out)
    out = tree != "" ? tree : FILENAME ".tree"
    printf "" > out
  }
  /^\.+ / {
    depth = index($0, " ") - 1
    kind = kindOf(substr($0, depth + 2))
    if (depth > below && kind != "" && (kind == skip || kind == "IMPLICIT"))
      next
    below = 1000000
    if (kind != "") {
      below = depth
      skip = kind == "IMPLICIT" ? "" : kind
    }
    print > out
    next
  }
  # A precompiled header used or refused, and what GCC ends the tree with:
  # a list of headers without an include guard, a path a line.
  /^[!x] .*\.(gch|pch)$/ { next }
  /^Multiple include guards may be useful for:$/ { guards = 1; next }
  guards && /^[^ :]+$/ { next }
  { guards = 0; print > (tree != "" ? "/dev/stderr" : out) }'

"$@" -H 2>"$said"
status=$?
awk -v config="$config" -v tree="$tree" "$thin" "$said"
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
  "$compiler" "$@" -w -M -MF /dev/null -H -x "$lang" "$object.forced.in" 2>"$object.forced" </dev/null
  awk -v config="$config" "$thin" "$object.forced"
  rm -f "$object.forced.in" "$object.forced"
  forcedTree=$object.forced.tree
fi

printf '%s\n' "$compiler" "$lang" "$@" >"$object.flags"
seen=$object.seen
asked=$object.asked
own=$object.own
: >"$seen"
"$cmake" -DTORVEK_CHECK_CONFIG="$config" -DTORVEK_SRC="$src" -DTORVEK_SOURCE="$source" -DTORVEK_LAUNCHER="$0" \
  -DTORVEK_FLAGS="$object.flags" -DTORVEK_SEEN="$seen" -DTORVEK_ASKED="$asked" -DTORVEK_RUN=$$ \
  -DTORVEK_TREE="$tree" -DTORVEK_FORCED="$forcedTree" -DTORVEK_PRECOMPILED_AS="$as" \
  -DTORVEK_DEPFILE="$depfile" -P "$script"
status=$?
rm -f "$tree" "$forcedTree"

# Each file of src/ asked for is preprocessed on its own (-M: all the
# preprocessor does, but no output), and what those reached in turn, until
# none is left. A file another compile is judging (its claim lies beside
# the judgment) is left to that one, and its judgment looked at once that is
# done, or gone; a file waited for once is judged here if it is asked for
# again.
tab=$(printf '\t')
again='' waitedFor=$tab
while [ "$status" -eq 0 ] && { [ -s "$asked" ] || [ -n "$again" ]; }; do
  : >"$own.began"
  n=0 claimed='' waited='' moved=''
  {
    while IFS=$tab read -r file judgment; do
      [ -d "${judgment%/*}" ] || mkdir -p "${judgment%/*}"
      if mkdir "$judgment.claim" 2>/dev/null; then
        echo $$ >"$judgment.claim/by"
        claimed="$claimed$judgment.claim$tab"
      else
        case $waitedFor in
          *"$tab$file$tab"*) ;;
          *)
            waited="$waited$file$tab$judgment
"
            waitedFor="$waitedFor$file$tab"
            continue ;;
        esac
      fi
      n=$((n + 1))
      printf '#include "%s"\n' "$file" >"$own.in"
      # What Q_MOC_INCLUDE names is included by the file moc writes for
      # this one (in the build folder, the build's own): it is included
      # after the file, and counts as the file's own include.
      mocIncludes=$(sed -n '/^[[:space:]]*\/\//d
        s/.*Q_MOC_INCLUDE[[:space:]]*([[:space:]]*\(["<][^">]*[">]\)[[:space:]]*).*/#include \1/p' "$file")
      if [ -n "$mocIncludes" ]; then
        printf '%s\n' "$mocIncludes" >>"$own.in"
        moved="$moved $n"
      fi
      "$compiler" "$@" -w -M -MF /dev/null -H -x "$lang" "$own.in" 2>"$own.$n" </dev/null
      printf '%s\t%s\t%s\n' $? "$own.$n.tree" "$file"
    done <"$asked"
    printf '%s\n' "$again" | while IFS= read -r file; do
      [ -z "$file" ] || printf 'again\t-\t%s\n' "$file"
    done
  } >"$own"
  if [ "$n" -gt 0 ]; then
    awk -v config="$config" -v own="$own" -v files="$n" "$thin"
    # The files Q_MOC_INCLUDE named, which stand after the file's tree,
    # are moved under the file.
    for i in $moved; do
      awk '/^\. / { top++ } top > 1 && /^\.+ / { $0 = "." $0 } { print }' "$own.$i.tree" >"$own.$i.moved" &&
        mv "$own.$i.moved" "$own.$i.tree"
    done
  fi
  "$cmake" -DTORVEK_CHECK_CONFIG="$config" -DTORVEK_SRC="$src" -DTORVEK_SOURCE="$source" -DTORVEK_LAUNCHER="$0" \
    -DTORVEK_FLAGS="$object.flags" -DTORVEK_SEEN="$seen" -DTORVEK_ASKED="$asked" -DTORVEK_RUN=$$ \
    -DTORVEK_ON_ITS_OWN="$own" -DTORVEK_BEGAN="$own.began" -P "$script"
  status=$?
  (IFS=$tab; set -f; rm -rf $claimed)
  while [ "$n" -gt 0 ]; do
    rm -f "$own.$n" "$own.$n.tree"
    n=$((n - 1))
  done
  # Waits for the claims of others; one whose compile has ended, or that
  # has stood for a minute, is stale.
  again=$(printf '%s' "$waited" | while IFS=$tab read -r file judgment; do
    polls=0
    while [ -d "$judgment.claim" ]; do
      by=''
      read -r by 2>/dev/null <"$judgment.claim/by"
      if { [ -n "$by" ] && ! kill -0 "$by" 2>/dev/null; } || [ "$polls" -ge 1200 ]; then
        rm -rf "$judgment.claim"
      else
        polls=$((polls + 1))
        sleep 0.05
      fi
    done
    printf '%s\n' "$file"
  done)
done
rm -f "$object.flags" "$seen" "$asked" "$own" "$own.in" "$own.began"
if [ "$status" -ne 0 ]; then
  rm -f "$object" "$depfile"
  exit 1
fi
