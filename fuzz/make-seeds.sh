#!/usr/bin/env bash
# Makes the fuzz targets' seed corpora in a fresh folder: the files the seed
# program writes, plus the regular tests' fixtures of the same kinds.
# Usage: make-seeds.sh <seed program> <folder>
set -euo pipefail
program="$1"
folder="$2"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$folder"
"$program" "$folder"
fixtures="$source_dir/tests/fixtures"
cp "$fixtures"/*.plist "$folder/preferences/"
cp "$fixtures"/archivetools/*.pix "$folder/pix_archive/"
cp "$fixtures"/archivetools/*.gdg "$folder/gdg_archive/"
mkdir -p "$folder/pict_picture"
cp "$fixtures"/pict/*.pct "$folder/pict_picture/"
# The StratMap target's first byte gives the reading window's version.
for file in "$fixtures"/stratmap/*.txt; do
  name="$(basename "$file" .txt)"
  { printf '\0'; cat "$file"; } >"$folder/stratmap/$name-read-as-v0.txt"
  { printf '\1'; cat "$file"; } >"$folder/stratmap/$name-read-as-v1.txt"
done
# Inputs a target once failed on stay in its seeds for good.
for found in "$source_dir"/fuzz/regressions/*/; do
  [ -d "$found" ] || continue
  target="$(basename "$found")"
  mkdir -p "$folder/$target"
  cp "$found"* "$folder/$target/" 2>/dev/null || true
done
