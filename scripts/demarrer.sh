#!/usr/bin/env bash
# Sets up, builds (Release) and starts the program.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh"
cmake -S "$racine" -B "$racine/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF
cmake --build "$racine/build-release"
if [ -x "$racine/build-release/korvel" ]; then
    exec "$racine/build-release/korvel" "$@"
fi
exec "$racine/build-release/korvel-sim" --help
