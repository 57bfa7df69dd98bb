#!/usr/bin/env python3
"""Renders the gallery: every screen of both modes and each level's opening and a moment of action,
as small PNGs drawn by the game itself.

    scripts/gallery.py [--out DIR] [--game STEELWING] [--jobs N] [GROUP ...]

Each shot group is one input script in tests/gallery/ (GROUP is its name without ".script"; none
given: all of them). A group is one headless run of the real scenes with a fresh save of its own,
reached through the real buttons; its `screenshot NAME.png` lines write into DIR (default
docs/gallery) at 640x360, drawn offscreen (no display needed). A group's first lines may say how
its run starts:

    #! --scene GamePlay --level 3        the run's command-line options
    #! save int coins 5000               a value the save holds before the run (int, float, string)

The exit status is 1 when any group's run fails (its log and the failed line are printed, named
by the group), 2 for a bad command line.
"""
import argparse
import os
import shlex
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GROUPS = os.path.join(ROOT, "tests", "gallery")
SHOT_SIZE = "640x360"

# The save store's own layout (engine/save_store.cpp): one table, the kind column 0 int, 1 float,
# 2 text, and the schema version in user_version.
SAVE_KINDS = {"int": (0, int), "float": (1, float), "string": (2, str)}


class GroupError(Exception):
    pass


def read_group(path):
    """The run's options, the save's values and the shots a group's script writes."""
    options, saves, shots = [], [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = shlex.split(line[2:]) if line.startswith("#!") else []
            if words:
                if words[0] == "save":
                    if len(words) != 4 or words[1] not in SAVE_KINDS:
                        raise GroupError(f"{path}:{number}: expected '#! save int|float|string KEY VALUE'")
                    kind, convert = SAVE_KINDS[words[1]]
                    try:
                        saves.append((words[2], kind, convert(words[3])))
                    except ValueError:
                        raise GroupError(f"{path}:{number}: '{words[3]}' is no {words[1]}")
                else:
                    options += words
            parts = line.split()
            if len(parts) >= 4 and parts[0] == "at" and parts[2] == "screenshot":
                shots.append(parts[3])
    return options, saves, shots


def seed_save(path, values):
    db = sqlite3.connect(path)
    with db:
        db.execute("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
        db.execute("PRAGMA user_version = 1")
        db.executemany("INSERT INTO entries(key, kind, value) VALUES(?, ?, ?)", values)
    db.close()


def run_group(name, game, out):
    """Plays one group; returns (name, error text or None)."""
    script = os.path.join(GROUPS, name + ".script")
    try:
        options, saves, shots = read_group(script)
    except (OSError, GroupError) as e:
        return name, str(e)
    with tempfile.TemporaryDirectory(prefix="gallery-") as work:
        save = os.path.join(work, "save.db")
        if saves:
            seed_save(save, saves)
        for shot in shots:
            target = os.path.join(out, shot)
            if os.path.exists(target):
                os.remove(target)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        env.setdefault("LP_NUM_THREADS", "2")
        command = [game, "--headless", "--seed", "1", "--save", save, "--shot-size", SHOT_SIZE,
                   "--script", script] + options
        run = subprocess.run(command, cwd=out, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True, errors="replace")
    missing = [s for s in shots if not os.path.exists(os.path.join(out, s))]
    if run.returncode != 0 or missing:
        why = f"exit status {run.returncode}" if run.returncode != 0 else "no picture " + ", ".join(missing)
        return name, f"{run.stdout}\n{' '.join(shlex.quote(c) for c in command)}\n{why}"
    return name, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("groups", nargs="*", help="the groups to draw (default: all)")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "gallery"))
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "default", "app", "steelwing"))
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()
    every = sorted(f[:-len(".script")] for f in os.listdir(GROUPS) if f.endswith(".script"))
    unknown = [g for g in args.groups if g not in every]
    if unknown:
        parser.error("no shot group named " + ", ".join(unknown) + " (the groups: " + ", ".join(every) + ")")
    if not os.access(args.game, os.X_OK):
        parser.error(f"{args.game} is not a built game: build first (cmake --build --preset default)")
    owners = {}
    for g in every:
        try:
            shots = read_group(os.path.join(GROUPS, g + ".script"))[2]
        except (OSError, GroupError) as e:
            parser.error(str(e))
        for shot in shots:
            if shot in owners:
                parser.error(f"{shot} is shot by both {owners[shot]} and {g}: a picture belongs to one group")
            owners[shot] = g
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    groups = args.groups or every
    failed = 0
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for name, error in pool.map(lambda g: run_group(g, os.path.abspath(args.game), out), groups):
            if error:
                failed += 1
                print(f"gallery: {name} failed:\n{error}", file=sys.stderr)
            else:
                print(f"gallery: {name}")
    if not args.groups and not failed:
        for stale in sorted(set(f for f in os.listdir(out) if f.endswith(".png")) - set(owners)):
            os.remove(os.path.join(out, stale))
            print(f"gallery: removed {stale}, which no group draws any more")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
