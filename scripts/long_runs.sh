#!/bin/sh
# The long reliability runs, one command each (docs/reliability.md records their figures):
#   scripts/long_runs.sh monkey [EVENTS]   random play, EVENTS in all (default a million) over every scene
#   scripts/long_runs.sh fuzz [RUNS]       each fuzz target for RUNS runs (default ten million)
#   scripts/long_runs.sh kills [KILLS]     the save store killed KILLS times (default a thousand)
# They use the default build (cmake --preset default && cmake --build --preset default); the fuzz
# targets get a clang build of their own in build/default/fuzz-build. Output goes to
# build/default/long-runs/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/default
out=$build/long-runs
mkdir -p "$out"
scenes="Consent Splash GamePlay MainMenuFlying GamePlayFlyingCF Demo"
fuzzers="scene build_files input_script saved_texts command_line save_file"

case "${1:-}" in
monkey)
    total=${2:-1000000}
    seed=1
    left_scenes=6
    for scene in $scenes; do
        each=$((total / left_scenes))
        total=$((total - each))
        left_scenes=$((left_scenes - 1))
        # A run ends early when a quit button is tapped: seeds follow each other until the scene
        # has had its share of events.
        done_events=0
        while [ "$done_events" -lt "$each" ]; do
            rm -f "$out/monkey.db" "$out/monkey.db-wal"
            line=$(cd "$out" && "$build/app/steelwing" --headless --scene "$scene" --monkey $((each - done_events)) \
                --seed $seed --save "$out/monkey.db" | tail -n 1)
            echo "$scene seed $seed: $line"
            events=$(echo "$line" | sed -n 's/^monkey: \([0-9]*\) events.*/\1/p')
            done_events=$((done_events + ${events:-0}))
            seed=$((seed + 1))
        done
    done
    ;;
fuzz)
    runs=${2:-10000000}
    cmake -DSOURCE_DIR="$root" -DBUILD_DIR="$build/fuzz-build" -P "$root/fuzz/build_fuzzers.cmake"
    for name in $fuzzers; do
        extra=""
        [ "$name" = scene ] && extra="$root/scenes"
        [ "$name" = input_script ] && extra="$root/tests/scenarios"
        mkdir -p "$out/fuzz-$name/found"
        "$build/fuzz-build/fuzz/${name}_fuzzer" -runs="$runs" -artifact_prefix="$out/fuzz-$name/" -timeout=20 \
            -print_final_stats=1 "$out/fuzz-$name/found" "$root/fuzz/corpus/$name" $extra \
            > "$out/fuzz-$name/log.txt" 2>&1 &
    done
    wait
    for name in $fuzzers; do
        echo "$name: $(grep -E 'stat::number_of_executed_units' "$out/fuzz-$name/log.txt" || echo failed, see $out/fuzz-$name/log.txt)"
    done
    ;;
kills)
    "$build/tests/reliability/save_crash_driver" "$out/kills.db" "${2:-1000}" 1
    ;;
*)
    sed -n '2,8p' "$0"
    exit 2
    ;;
esac
