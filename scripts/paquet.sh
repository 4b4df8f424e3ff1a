#!/usr/bin/env bash
# Builds the Debian package korvel_<version>_<arch>.deb in build-paquet/.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh" dpkg-dev file
cmake -S "$racine" -B "$racine/build-paquet" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF
cmake --build "$racine/build-paquet"
(cd "$racine/build-paquet" && cpack -G DEB)
ls "$racine"/build-paquet/korvel_*.deb
