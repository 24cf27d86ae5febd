#!/usr/bin/env bash
# cmake --install puts the program, its desktop entry and its icon where the
# desktop's menus look for them, and the decoders where the installed
# program looks for them. Usage: InstallTest.sh <build folder> <the decoder's
# folder relative to the program's, as the program was built to look>
set -euo pipefail
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
cmake --install "$1" --prefix "$dest" >/dev/null
for file in bin/torvek share/applications/torvek.desktop share/icons/hicolor/scalable/apps/torvek.svg \
            share/icons/hicolor/16x16/apps/torvek.png share/icons/hicolor/48x48/apps/torvek.png \
            share/icons/hicolor/256x256/apps/torvek.png; do
  if [[ ! -s "$dest/$file" ]]; then
    echo "FAIL: $file is not installed" >&2
    exit 1
  fi
done
[[ -x "$dest/bin/torvek" ]] || { echo "FAIL: bin/torvek cannot be run" >&2; exit 1; }
# The program looks for the decoders beside itself, then in the folder it was
# built to look in from its own: that is where the decoders must be, under
# libexec.
for name in torvek-pict-decoder torvek-picture-decoder; do
  [[ -x "$dest/bin/$2/$name" ]] || { echo "FAIL: $name is not installed in bin/$2" >&2; exit 1; }
  [[ "$(cd "$(dirname "$dest/bin/$2/$name")" && pwd)" == "$dest/libexec/torvek" ]] ||
    { echo "FAIL: $name is not under libexec/torvek" >&2; exit 1; }
done
# The installed decoders answer (into a file, as into the editor's): a PICT
# file gives a picture ("TDA1", status 0), and so does a PPM file.
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
pict="$source_dir/tests/fixtures/pict/tiny.pct"
"$dest/bin/$2/torvek-pict-decoder" <"$pict" >"$dest/answer"
answer="$(head -c 5 "$dest/answer" | od -An -tx1 | tr -d ' \n')"
[[ "$answer" == 5444413100 ]] || { echo "FAIL: the installed PICT decoder gave no picture ($answer)" >&2; exit 1; }
ppm="$source_dir/tests/fixtures/pict/tiny.ppm"
"$dest/bin/$2/torvek-picture-decoder" ppm "$(stat -c %s "$ppm")" <"$ppm" >"$dest/answer"
answer="$(head -c 5 "$dest/answer" | od -An -tx1 | tr -d ' \n')"
[[ "$answer" == 5444413100 ]] || { echo "FAIL: the installed picture decoder gave no picture ($answer)" >&2; exit 1; }
entry="$dest/share/applications/torvek.desktop"
for line in "Type=Application" "Exec=torvek" "Icon=torvek"; do
  grep -qx "$line" "$entry" || { echo "FAIL: the desktop entry lacks $line" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
