#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh" xvfb xauth
"$racine/scripts/verifier-inclusions.sh"
cmake -S "$racine" -B "$racine/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON -DKORVEL_WERROR=ON
cmake --build "$racine/build-test"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$racine/build-test" --output-on-failure -j2
# The Debian package: built, unpacked, its installed programs and files checked.
"$racine/scripts/paquet.sh"
"$racine/scripts/verifier-paquet.sh"
