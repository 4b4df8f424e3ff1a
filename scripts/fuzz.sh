#!/usr/bin/env bash
# Fuzz campaign: builds the libFuzzer targets with clang and runs each for
# SECONDES seconds (60 by default) from its seeds. New corpus entries and
# crashes stay out of the repository, in build-fuzz/campagne/<target>/.
# EXECUTIONS=N stops each target after N executions, if sooner.
# A crash found: copy its file into fuzz/corpus/<target>/ once it is fixed,
# so that the tests replay it.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
secondes="${1:-60}"
"$racine/scripts/installer-dependances.sh" clang
construction="$racine/build-fuzz"
CC=clang CXX=clang++ cmake -S "$racine" -B "$construction" -G Ninja -DKORVEL_FUZZ=ON \
    -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$construction"
cibles=(application syntaxe reglages sequence jpeg banc image)
[ $# -gt 1 ] && cibles=("${@:2}")
echo "cible exécutions exécutions/s découvertes"
bilan=0
for cible in "${cibles[@]}"; do
    campagne="$construction/campagne/$cible"
    mkdir -p "$campagne/corpus" "$campagne/plantages"
    # One job per target: nothing else writes to its corpus, no need to reread it.
    options=(-max_total_time="$secondes" -artifact_prefix="$campagne/plantages/" -print_final_stats=1 -reload=0)
    [ -n "${EXECUTIONS:-}" ] && options+=(-runs="$EXECUTIONS")
    [ -f "$racine/fuzz/$cible.dict" ] && options+=(-dict="$racine/fuzz/$cible.dict")
    [ "$cible" = application ] && options+=(-max_len=200000)
    # The bench's files go into the temporary folder: keep them in memory.
    if ! TMPDIR=/dev/shm "$construction/fuzz/fuzz_$cible" "${options[@]}" \
            "$campagne/corpus" "$racine/fuzz/corpus/$cible" >"$campagne/journal.txt" 2>&1; then
        bilan=1
    fi
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$campagne/journal.txt" | grep -o '[0-9]*$' || echo 0)
    duree=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$campagne/journal.txt" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "$secondes")
    par_s=$(( execs / (duree > 0 ? duree : 1) ))
    nouveaux=$(ls "$campagne/corpus" | wc -l)
    plantages=$(ls "$campagne/plantages" | wc -l)
    echo "$cible $execs $par_s $nouveaux $([ "$plantages" -gt 0 ] && echo "PLANTAGES: $plantages")"
done
exit $bilan
