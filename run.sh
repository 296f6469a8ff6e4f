#!/usr/bin/env bash
# Installs what is missing, builds Kormelis and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORMELIS_WERROR=OFF
cmake --build build --target kormelis
exec ./build/kormelis "$@"
