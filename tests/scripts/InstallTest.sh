#!/usr/bin/env bash
# cmake --install puts the program, its desktop entry and its icon where the
# desktop's menus look for them. Usage: InstallTest.sh <build folder>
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
entry="$dest/share/applications/torvek.desktop"
for line in "Type=Application" "Exec=torvek" "Icon=torvek"; do
  grep -qx "$line" "$entry" || { echo "FAIL: the desktop entry lacks $line" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
