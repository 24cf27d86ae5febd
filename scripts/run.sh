#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
source scripts/build-steps.sh
torvek_configure_program build
cmake --build build --target torvek -j"$(torvek_jobs)"
exec ./build/torvek "$@"
