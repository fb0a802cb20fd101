#!/usr/bin/env python3
"""Turns the JSON output of the benchmarks (Google Benchmark) into one Markdown table:
operation, ours, floor, ratio, peak memory.

A benchmark labelled "floor=NAME" is compared with the benchmark NAME of the same run;
the ratio is our wall time over the floor's. On the embedded engine, where all the work
is done in the measured process (or, for a floor, in the child it runs, whose time a
"cpu_s" counter gives), the processor-time ratio is shown too: it depends less on what
else the machine runs. Benchmarks run with repetitions report their median.
    report.py RESULT.json...
"""
import json
import re
import sys

SUFFIXES = re.compile(r"/(iterations:\d+|real_time|manual_time|repeats:\d+|min_time:[\d.]+s?)")
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def seconds(run):
    return run["real_time"] * UNITS[run.get("time_unit", "ns")]


def cpu_seconds(run):
    if "cpu_s" in run:
        return run["cpu_s"]
    return run["cpu_time"] * UNITS[run.get("time_unit", "ns")]


def shown(value):
    if value >= 1:
        return f"{value:.2f} s"
    if value >= 1e-3:
        return f"{value * 1e3:.1f} ms"
    if value >= 1e-6:
        return f"{value * 1e6:.1f} µs"
    return f"{value * 1e9:.0f} ns"


def runs(paths):
    """Every benchmark once, in run order: the median of repeated ones."""
    found = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            print(f"{path}: {e}", file=sys.stderr)
            continue
        for run in data.get("benchmarks", []):
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            name = SUFFIXES.sub("", run.get("run_name", run["name"]))
            if run.get("run_type") == "iteration" and name in found and \
                    found[name].get("run_type") == "iteration":
                continue  # a repetition without aggregates: the first stands
            found[name] = run
    return found


def main(paths):
    found = runs(paths)
    rows = ["| operation | ours | floor | ratio | CPU ratio | peak MiB |",
            "|---|---:|---:|---:|---:|---:|"]
    for name, run in found.items():
        peak = run.get("peak_MiB")
        peak = f"{peak:.0f}" if isinstance(peak, (int, float)) else "—"
        if run.get("error_occurred"):
            rows.append(f"| {name} | failed: {run.get('error_message', '')} | | | | {peak} |")
            continue
        label = run.get("label", "")
        if name.split("/")[-1].startswith("floor: "):
            rows.append(f"| {name} | — | {shown(seconds(run))} | | | {peak} |")
            continue
        floor_time, ratio, cpu_ratio = "—", "—", "—"
        if label.startswith("floor="):
            floor = found.get(label[len("floor="):])
            if floor and not floor.get("error_occurred"):
                floor_time = shown(seconds(floor))
                ratio = f"{seconds(run) / seconds(floor):.2f}×"
                if name.startswith("embedded/") and cpu_seconds(floor) > 0:
                    cpu_ratio = f"{cpu_seconds(run) / cpu_seconds(floor):.2f}×"
        rows.append(f"| {name} | {shown(seconds(run))} | {floor_time} | {ratio} | {cpu_ratio} "
                    f"| {peak} |")
    print("\n".join(rows))


if __name__ == "__main__":
    main(sys.argv[1:])
