#!/bin/sh
# Renders the gallery: the openings of three robot levels as PNGs at the runtime's size.
#   scripts/gallery.sh [OUT_DIR] [STEELWING]
# OUT_DIR defaults to docs/gallery, STEELWING to build/default/app/steelwing. Each shot is a
# headless run of the real scene with a save of its own, drawn offscreen (no display needed);
# the run fails when a shot does.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/gallery}
game=${2:-$root/build/default/app/steelwing}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# name  level  seconds in
shots="level01_training_street 0 13
level03_ambulance_breakdown 2 3
level19_harbour_battle 18 13"

echo "$shots" | while read -r name level at; do
    printf 'at %s screenshot %s/%s.png\nat %s expect scene GamePlay\n' "$at" "$out" "$name" "$at" > "$work/$name.script"
    SDL_VIDEODRIVER=offscreen "$game" --headless --seed 1 --save "$work/$name.db" --scene GamePlay --level "$level" \
        --script "$work/$name.script" > "$work/$name.log" 2>&1 || { cat "$work/$name.log"; echo "gallery: $name failed"; exit 1; }
    echo "gallery: $out/$name.png"
done
