#!/bin/sh
# Walks the game's screens through their real buttons and shoots each one, on every screen size
# given, to look at a layout from 4:3 to 21:9:
#   scripts/screen_walk.sh [OUT_DIR] [WxH ...]     (default /tmp/steelwing_screens, 960x720 1280x720 1680x720)
# Each size gets a folder of PNGs; a walk that fails prints its log and the script stops.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${STEELWING:-$root/build/default/app/steelwing}
out=${1:-/tmp/steelwing_screens}
[ $# -gt 0 ] && shift
sizes=${*:-960x720 1280x720 1680x720}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/robot.walk" <<'WALK'
at 0.5 screenshot OUT/main_menu.png
at 0.6 click MainMenu/SettingsButton
at 0.9 screenshot OUT/settings.png
at 1 click MainMenu/SettingsDialog/BackButton
at 1.5 click MainMenu/AboutUsButton
at 1.8 screenshot OUT/about.png
at 2 click MainMenu/AboutUsDialog/BackButton
at 2.3 screenshot OUT/rate_us.png
at 2.5 click MainMenu/RateUsDialog/NotNowButton
at 3 click MainMenu/PlayButton
at 3.3 screenshot OUT/level_selection.png
at 3.5 press LevelSelection/ContractsTab
at 3.5 release LevelSelection/ContractsTab
at 3.8 screenshot OUT/contracts.png
at 4 click LevelSelection/LevelsTab
at 4.2 click LevelSelection/SimpleLevels/LevelCards/Level0
at 4.6 screenshot OUT/robot_selection.png
at 4.7 click RobotSelection/BuyButton
at 5 screenshot OUT/confirmation.png
at 5.1 click RobotSelection/ConfirmationDialog/YesButton
at 5.4 screenshot OUT/purchase_successful.png
at 5.5 click RobotSelection/PurchaseSuccessfulDialog/OkButton
at 5.7 click RobotSelection/RightArrow
at 6.2 screenshot OUT/robot_selection_2.png
at 6.3 click RobotSelection/BuyButton
at 6.5 click RobotSelection/ConfirmationDialog/YesButton
at 6.8 screenshot OUT/not_enough_coins.png
at 6.9 click RobotSelection/NotEnoughCoinsDialog/OkButton
at 7 click RobotSelection/LeftArrow
at 7.2 click RobotSelection/SelectButton
at 18.5 screenshot OUT/objective.png
at 18.6 click HUD/ObjectiveDialog/OkButton
at 20 screenshot OUT/hud.png
at 20.2 click HUD/PauseButton
at 20.5 screenshot OUT/pause.png
at 20.6 click HUD/PauseDialog/ResumeButton
at 21 call HUD GpUiManager ShowLevelCompleteDialogue
at 21.5 screenshot OUT/level_complete.png
at 21.6 quit
WALK
cat > "$work/flying_menu.walk" <<'WALK'
at 0.5 screenshot OUT/flying_menu.png
at 0.6 click Canvas/MainMenu/GarageButton
at 1.2 screenshot OUT/garage.png
at 1.3 click Canvas/VehicleSelection/RightArrow
at 1.8 screenshot OUT/garage_locked.png
at 2.3 click Canvas/VehicleSelection/BackButton
at 2.6 click Canvas/MainMenu/ChaptersButton
at 3 screenshot OUT/chapters.png
at 3.1 click Canvas/ChapterSelection/LevelsButton
at 3.5 screenshot OUT/flying_levels.png
at 3.6 quit
WALK
cat > "$work/flying_hud.walk" <<'WALK'
at 1.5 screenshot OUT/flying_hud.png
at 1.6 click HUD/PlayerUI/PauseButton
at 1.9 screenshot OUT/flying_pause.png
at 2.0 click HUD/PauseDialog/ResumeButton
at 2.2 move Vehicles/Bike0 -60 0.5 60
at 6 screenshot OUT/flying_drowned.png
at 6.1 quit
WALK
cat > "$work/first.walk" <<'WALK'
at 0.3 screenshot OUT/consent.png
at 0.4 quit
WALK

for size in $sizes; do
    dir=$out/$size
    mkdir -p "$dir"
    for walk in robot:GamePlay flying_menu:MainMenuFlying flying_hud:GamePlayFlyingCF first:Consent; do
        name=${walk%%:*}
        sed "s#OUT#$dir#g" "$work/$name.walk" > "$work/$name.script"
        SDL_VIDEODRIVER=offscreen "$game" --headless --seed 1 --save "$work/$name-$size.db" --scene "${walk#*:}" \
            --size "$size" --script "$work/$name.script" > "$work/$name.log" 2>&1 ||
            { cat "$work/$name.log"; echo "screen_walk: $name at $size failed"; exit 1; }
    done
    echo "screen_walk: $dir"
done
