#!/usr/bin/env bash
# Runs the Release tests that ./scripts/test.sh built and ran in build/ once
# more as an ordinary user (uid 65534, "nobody"), so that a test that passes
# only for root fails CI. Run as root from the checkout, after the test
# command. Nothing is built again.
#
# For the length of the run the user owns build/, as a user who built it
# would (ctest and some tests write into it), and may search the folders
# above the checkout that it could not enter before (such as the mode 0700
# folder mktemp -d makes), through an ACL entry of its own. Both are put
# back afterwards, also when the tests fail. The user's home, configuration
# and temporary files lie in a folder of its own, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh

if [ "$(id -u)" -ne 0 ]; then
  echo "The tests already ran as $(id -un), who is no root."
  exit 0
fi

uid=65534
gid=65534
name="$(getent passwd "$uid" | cut -d: -f1)"
name="${name:-nobody}"
repo="$(pwd -P)"

as_user() { setpriv --reuid="$uid" --regid="$gid" --clear-groups -- "$@"; }

state="$(mktemp -d)"  # root's own: the saved ACLs
granted=()
given_build=false
home=""
put_back() {
  local i
  for ((i = ${#granted[@]} - 1; i >= 0; i--)); do
    setfacl --restore="$state/acl-$i" || echo "Could not put back the ACL of ${granted[$i]}" >&2
  done
  if [ "$given_build" = true ]; then
    chown -R --from="$uid:$gid" 0:0 build || echo "Could not give build/ back to root" >&2
  fi
  if [ -n "$home" ]; then rm -rf "$home"; fi
  rm -rf "$state"
}
trap put_back EXIT
trap 'exit 130' INT TERM

# Lets the user search every folder from / down to $1 (which must exist),
# granting search, and nothing else, where it may not.
let_user_reach() {
  local path="" part
  local -a parts
  IFS=/ read -ra parts <<<"${1#/}"
  for part in "" "${parts[@]}"; do
    path="${path%/}/$part"
    as_user test -x "$path" && continue
    command -v setfacl >/dev/null || ./scripts/install-deps.sh --ci
    getfacl --absolute-names "$path" >"$state/acl-${#granted[@]}"
    granted+=("$path")
    setfacl -m "u:$uid:x" "$path"
  done
}

let_user_reach "$repo"
if ! as_user test -r scripts/build-steps.sh; then
  echo "The user $name may not read the checkout $repo (was it cloned under umask 077?)." >&2
  exit 1
fi

home="$(mktemp -d)"
mkdir -p "$home/tmp" "$home/.config" "$home/.cache" "$home/.local/share" "$home/runtime"
chmod 0700 "$home/runtime"
chown -R "$uid:$gid" "$home"
let_user_reach "$home"

given_build=true
chown -R --from=0:0 "$uid:$gid" build

# The user's environment: its own folders, root's path and language.
environment=(PATH="$PATH" HOME="$home" USER="$name" LOGNAME="$name" TMPDIR="$home/tmp"
  XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
  XDG_RUNTIME_DIR="$home/runtime")
for variable in LANG LC_ALL; do
  if [ -n "${!variable:-}" ]; then environment+=("$variable=${!variable}"); fi
done

echo "The Release tests as the user $name ($uid):"
status=0
as_user env -i "${environment[@]}" \
  bash -c 'source scripts/build-steps.sh && torvek_run_tests build "$1"' test-as-user "$(torvek_jobs)" || status=$?
exit "$status"
