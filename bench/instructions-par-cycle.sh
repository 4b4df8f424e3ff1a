#!/usr/bin/env bash
# Instructions per scan of korvel-sim under callgrind, which the machine's
# load does not change: (run + cycle M) minus (run alone), divided by M, for
# the dense program and its powered variant.
#   bench/instructions-par-cycle.sh [BUILD_RELEASE [M]]   (build-rel, 2000)
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build-rel}"
m="${2:-2000}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$build/bench/korvel_ecrire_dense" "$tmp"
printf 'run\n' >"$tmp/run.txt"
printf 'run\ncycle %s\n' "$m" >"$tmp/cycles.txt"

# Instructions of one korvel-sim run: application, script.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$tmp/callgrind.out" "$build/korvel-sim" "$1" "$2" \
        >/dev/null 2>"$tmp/valgrind.log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/valgrind.log"
}

for programme in dense dense-alimente; do
    seul="$(instructions "$tmp/$programme.plw" "$tmp/run.txt")"
    avec="$(instructions "$tmp/$programme.plw" "$tmp/cycles.txt")"
    echo "$programme : $(((avec - seul) / m)) instructions par cycle ($m cycles)"
done
