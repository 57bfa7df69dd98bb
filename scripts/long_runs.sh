#!/bin/sh
# The long reliability runs, one command each (docs/reliability.md records their figures):
#   scripts/long_runs.sh monkey [EVENTS]   random play, EVENTS in all (default a million) over every scene
#   scripts/long_runs.sh fuzz [RUNS [TARGET[:WORKERS]...]]
#                                          each fuzz target (or those named, on WORKERS processes
#                                          each) for RUNS runs (default ten million), side by side;
#                                          FUZZ_SECONDS=N stops each target after N s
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

# The longest input a fuzz target makes, from fuzz/max_len.
fuzz_max_len() {
    awk -v name="$1" '$1 == name { print "-max_len=" $2 }' "$root/fuzz/max_len"
}

case "${1:-}" in
monkey)
    total=${2:-1000000}
    seed=1
    left_scenes=6
    all_events=0
    failures=0
    started=$(date +%s)
    for scene in $scenes; do
        each=$((total / left_scenes))
        total=$((total - each))
        left_scenes=$((left_scenes - 1))
        # A run ends early when a quit button is tapped or a check fails: seeds follow each other
        # until the scene has had its share of events.
        done_events=0
        while [ "$done_events" -lt "$each" ]; do
            rm -f "$out/monkey.db" "$out/monkey.db-wal"
            status=0
            output=$(cd "$out" && "$build/app/steelwing" --headless --scene "$scene" --monkey $((each - done_events)) \
                --seed $seed --save "$out/monkey.db" 2>&1) || status=$?
            line=$(echo "$output" | grep 'monkey:' | tail -n 1)
            echo "$scene seed $seed: exit $status: $line"
            events=$(echo "$line" | sed -n 's/^monkey: \([0-9]*\) events.*/\1/p; s/.*monkey: after \([0-9]*\) events.*/\1/p')
            [ "$status" = 0 ] || failures=$((failures + 1))
            [ "${events:-0}" -gt 0 ] || events=1 # a run that did nothing still moves on
            done_events=$((done_events + events))
            seed=$((seed + 1))
        done
        all_events=$((all_events + done_events))
    done
    seconds=$(($(date +%s) - started))
    [ "$seconds" -gt 0 ] || seconds=1
    echo "monkey: $all_events events, $((seed - 1)) runs, in $seconds s, $((all_events / seconds)) events/s, $failures failed"
    [ "$failures" = 0 ]
    ;;
fuzz)
    runs=${2:-10000000}
    [ $# -ge 2 ] && shift 2 || shift $#
    # TARGET[:WORKERS]: a target spread over WORKERS processes (libFuzzer's -jobs), each making
    # its share of the runs and all adding to one folder of found inputs.
    targets=${*:-$fuzzers}
    cmake -DSOURCE_DIR="$root" -DBUILD_DIR="$build/fuzz-build" -P "$root/fuzz/build_fuzzers.cmake" >/dev/null
    started=$(date +%s)
    for target in $targets; do
        name=${target%%:*}
        workers=1
        [ "$name" != "$target" ] && workers=${target#*:}
        dir=$out/fuzz-$name
        rm -rf "$dir"
        mkdir -p "$dir/found"
        jobs=""
        [ "$workers" -gt 1 ] && jobs="-jobs=$workers -workers=$workers"
        limit=""
        [ -n "${FUZZ_SECONDS:-}" ] && limit="-max_total_time=$FUZZ_SECONDS"
        (cd "$dir" && "$build/fuzz-build/fuzz/${name}_fuzzer" -runs=$((runs / workers)) $jobs $limit $(fuzz_max_len "$name") -artifact_prefix="$dir/" -timeout=20 \
            -rss_limit_mb=4096 -print_final_stats=1 "$dir/found" "$root/fuzz/corpus/$name" \
            > "$dir/log.txt" 2>&1 && echo 0 > "$dir/status" || echo $? > "$dir/status") &
    done
    wait
    seconds=$(($(date +%s) - started))
    [ "$seconds" -gt 0 ] || seconds=1
    for target in $targets; do
        name=${target%%:*}
        dir=$out/fuzz-$name
        # One process writes its stats to log.txt; several write theirs each to fuzz-<job>.log,
        # which log.txt may repeat.
        logs=$(ls "$dir"/fuzz-*.log 2>/dev/null || echo "$dir/log.txt")
        total=$(cat $logs | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{n += $1} END {print n + 0}')
        crashes=$(ls "$dir" | grep -cE '^(crash|leak|timeout|oom|slow-unit)-' || true)
        verdict="no failure"
        [ "$(cat "$dir/status")" = 0 ] && [ "$crashes" = 0 ] || verdict="FAILED ($crashes inputs kept in $dir)"
        echo "$name: $total runs in ${seconds} s, $((total / seconds)) runs/s, $verdict"
    done
    ;;
kills)
    started=$(date +%s)
    "$build/tests/reliability/save_crash_driver" "$out/kills.db" "${2:-1000}" 1
    echo "kills: ${2:-1000} in $(($(date +%s) - started)) s"
    ;;
*)
    sed -n '2,11p' "$0"
    exit 2
    ;;
esac
