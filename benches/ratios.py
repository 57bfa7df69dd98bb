#!/usr/bin/env python3
"""Reads Google Benchmark JSON on stdin and prints, per benchmark family, the median time of each
size and its ratio to the smallest size: linear growth shows as about 10x per 10x. With --cpu it
reads the CPU time instead of the wall time (steadier on a machine shared with other work)."""
import json
import sys
from collections import defaultdict

def main():
    clock = "cpu_time" if "--cpu" in sys.argv[1:] else "real_time"
    runs = json.load(sys.stdin)["benchmarks"]
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    if not medians:
        medians = [r for r in runs if r.get("run_type", "iteration") == "iteration"]
    families = defaultdict(list)
    for r in medians:
        name = r.get("run_name", r["name"])
        family, _, size = name.partition("/")
        families[family].append((int(size) if size.isdigit() else 0, r[clock], r["time_unit"]))
    for family, sizes in families.items():
        sizes.sort()
        base = sizes[0][1]
        for size, time, unit in sizes:
            ratio = f"  x{time / base:.2f}" if len(sizes) > 1 else ""
            label = f"{family}/{size}" if size else family
            print(f"{label:60s} {time:12.3f} {unit}{ratio}")

if __name__ == "__main__":
    main()
