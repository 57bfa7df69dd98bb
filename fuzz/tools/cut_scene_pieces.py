#!/usr/bin/env python3
"""Cuts the game's big scene files into pieces for the scene fuzzer's corpus.

Each piece is a scene of its own: one top-level object (or, for an object too big, the object
with a share of its children), the lighting, and only the scene's assets that the piece names.
A fuzzer mutating a piece of a few kilobytes reaches the same loader and components as the whole
file, at a small part of the cost of a run.

    fuzz/tools/cut_scene_pieces.py scenes fuzz/corpus/scene [MAX_BYTES]
"""
import json
import pathlib
import sys

BIG_SCENES = ["gameplay", "gameplay_flying", "main_menu_flying"]
PARTS_PER_OBJECT = 3


def compact(value):
    return json.dumps(value, separators=(",", ":"))


def named_assets(assets, text):
    kept = {}
    for kind, entries in assets.items():
        if isinstance(entries, dict):
            chosen = {name: entry for name, entry in entries.items() if f'"{name}"' in text}
        elif isinstance(entries, list):
            chosen = [e for e in entries if isinstance(e, dict) and f'"{e.get("name")}"' in text]
        else:
            continue
        if chosen:
            kept[kind] = chosen
    return kept


def piece(scene, objects):
    text = compact(objects)
    out = {"assets": named_assets(scene.get("assets", {}), text), "objects": objects}
    if "lighting" in scene:
        out["lighting"] = scene["lighting"]
    return compact(out)


def split(obj, limit):
    """The object whole if it fits, else copies of it holding a share of its children each."""
    if len(compact(obj)) <= limit or not obj.get("children"):
        return [obj] if len(compact(obj)) <= limit else []
    shell = {k: v for k, v in obj.items() if k != "children"}
    parts, share = [], []
    for child in obj["children"]:
        for small in split(child, limit - len(compact(shell)) - 16):
            if share and len(compact(dict(shell, children=share + [small]))) > limit:
                parts.append(dict(shell, children=share))
                share = []
            share.append(small)
    if share:
        parts.append(dict(shell, children=share))
    return parts


def main():
    scenes, corpus = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else 6000
    for name in BIG_SCENES:
        scene = json.loads((scenes / f"{name}.scene.json").read_text())
        count = 0
        for obj in scene["objects"]:
            # A few parts of each object: the city's blocks are much alike.
            for part in split(obj, limit // 2)[:PARTS_PER_OBJECT]:
                text = piece(scene, [part])
                if len(text) > limit:
                    continue
                count += 1
                (corpus / f"{name}.{count:02d}.scene.json").write_text(text + "\n")
        print(f"{name}: {count} pieces")


if __name__ == "__main__":
    main()
