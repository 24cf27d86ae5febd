#!/usr/bin/env bash
# Runs the Release tests that ./scripts/test.sh built and ran in build/ once
# more as an ordinary user (uid 65534, "nobody"), so that a test that passes
# only for root fails CI. Run as root from the checkout, after the test
# command. Nothing is built again.
#
# The stage changes nothing outside itself. The run sees the checkout at its
# own path, in a mount namespace of its own where
#   - build/ is a copy that the user owns (ctest and some tests write into
#     it, as into a build of the user's own), on a memory file system;
#   - a folder on the way to the checkout that the user may not search
#     (such as the mode 0700 folder mktemp -d makes) is covered by one it
#     may, which holds the checkout alone;
#   - /tmp is a memory file system of its own, with the user's home,
#     configuration and temporary files.
# The run is also the only content of a process namespace of its own, whose
# first process ends with this script: however the script ends, SIGKILL
# included, every process of the run ends with it, and with the last of
# them the namespaces and all they hold. A TERM or an INT is passed on to
# the run, and the script then ends as that signal ends a program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh

uid=65534
gid=65534
name="$(getent passwd "$uid" | cut -d: -f1)"
name="${name:-nobody}"
repo="$(pwd -P)"

as_user() { setpriv --reuid="$uid" --regid="$gid" --clear-groups -- "$@"; }

# The first process of the namespaces, as root: makes what the user's run
# sees, runs it and ends with it. $1: the jobs; TORVEK_STAGE: the script's
# process, which must still be there once each process between it and this
# one ends with the one before it.
inside() {
  local jobs="$1" signal="" status=0 run parent grandparent
  trap 'signal=TERM; kill -TERM -1 2>/dev/null' TERM
  trap 'signal=INT; kill -INT -1 2>/dev/null' INT
  # By the system's list of processes, which counts as the script's: this
  # process's parent (unshare) and its parent (the script's).
  read -r _ _ _ parent _ </proc/self/stat
  read -r _ _ _ grandparent _ </proc/"$parent"/stat
  if [ "$grandparent" != "${TORVEK_STAGE:-}" ]; then
    echo "The stage ended before its run began." >&2
    exit 1
  fi
  # The run's processes as the run numbers them.
  mount -t proc proc /proc

  # The checkout and its build/ as they are, held before anything covers
  # them.
  exec 3<"$repo" 4<"$repo/build"
  mount -t tmpfs -o mode=1777 torvek-user-tmp /tmp
  # Puts the checkout (descriptor 3) at its path again, below a folder
  # made for it.
  show_checkout() {
    mkdir -p "$repo"
    mount --no-canonicalize --bind /proc/self/fd/3 "$repo"
  }
  case "$repo/" in /tmp/*) show_checkout ;; esac
  local path="" part
  local -a parts
  IFS=/ read -ra parts <<<"${repo#/}"
  for part in "" "${parts[@]}"; do
    path="${path%/}/$part"
    [ "$path" != "$repo" ] || break
    as_user test -x "$path" && continue
    mount -t tmpfs -o mode=0755 torvek-user-path "$path"
    show_checkout
    break
  done
  cd "$repo"
  if ! as_user test -r scripts/build-steps.sh; then
    echo "The user $name may not read the checkout $repo (was it cloned under umask 077?)." >&2
    exit 1
  fi

  mount -t tmpfs -o "mode=0755,uid=$uid,gid=$gid" torvek-user-build "$repo/build"
  # Objects and libraries only served the build.
  tar -C /proc/self/fd/4 -c --exclude='*.o' --exclude='*.a' --owner="$uid" --group="$gid" --numeric-owner . |
    tar -C "$repo/build" -x --same-owner
  exec 3<&- 4<&-

  local home=/tmp/home
  mkdir -p "$home/tmp" "$home/.config" "$home/.cache" "$home/.local/share" "$home/runtime"
  chmod 0700 "$home" "$home/runtime"
  chown -R "$uid:$gid" "$home"
  # The user's environment: its own folders, root's path and language.
  local -a environment=(PATH="$PATH" HOME="$home" USER="$name" LOGNAME="$name" TMPDIR="$home/tmp"
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
    XDG_RUNTIME_DIR="$home/runtime")
  local variable
  for variable in LANG LC_ALL; do
    if [ -n "${!variable:-}" ]; then environment+=("$variable=${!variable}"); fi
  done

  ended_by_signal() {
    case "$signal" in
      TERM) exit 143 ;;
      INT) exit 130 ;;
    esac
  }
  ended_by_signal
  echo "The Release tests as the user $name ($uid):"
  as_user env -i --default-signal=INT "${environment[@]}" \
    bash -c 'source scripts/build-steps.sh && torvek_run_tests build "$1"' test-as-user "$jobs" &
  run=$!
  # A signal that came as the run was started.
  if [ -n "$signal" ]; then kill -"$signal" -1 2>/dev/null || true; fi
  # A signal passed on ends the wait; the run is waited for to its end.
  while :; do
    status=0
    wait "$run" || status=$?
    kill -0 "$run" 2>/dev/null || break
  done
  ended_by_signal
  exit "$status"
}

if [ "${1:-}" = --inside ]; then
  inside "$2"
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "The tests already ran as $(id -un), who is no root."
  exit 0
fi
if [ ! -f build/CTestTestfile.cmake ]; then
  echo "build/ holds no tests: run ./scripts/test.sh first." >&2
  exit 1
fi

# Passes signal $1 on to the first process of the namespaces, once it
# catches that signal (it ignores it before).
stage=""
signal=""
pass_on() {
  signal="$1"
  local first mask bit
  bit=$(( $(kill -l "$1") - 1 ))
  while kill -0 "$stage" 2>/dev/null; do
    first="$(cat "/proc/$stage/task/$stage/children" 2>/dev/null || true)"
    first="${first%% *}"
    if [ -n "$first" ]; then
      mask="$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$first/status" 2>/dev/null || true)"
      if [ -n "$mask" ] && (((0x$mask >> bit) & 1)); then
        kill -"$1" "$first" 2>/dev/null || true
        break  # (return, in a trap that ended a wait, would end the script)
      fi
    fi
    sleep 0.05
  done
}
# unshare ends with this script (its parent-death signal) and the first
# process of the namespaces with unshare (--kill-child), and the rest of
# the run with that one. What a script starts in the background ignores
# INT; the run takes it as a program does.
TORVEK_STAGE=$$ setpriv --pdeathsig KILL -- env --default-signal=INT \
  unshare --mount --pid --fork --kill-child=KILL -- bash "$0" --inside "$(torvek_jobs)" &
stage=$!
trap 'pass_on TERM' TERM
trap 'pass_on INT' INT
status=0
while :; do
  status=0
  wait "$stage" || status=$?
  kill -0 "$stage" 2>/dev/null || break
done
if [ -n "$signal" ]; then
  trap - "$signal"
  kill -"$signal" $$
fi
exit "$status"
