#!/usr/bin/env python3
"""Turns the raw benchmark outputs into the table tools/bench.sh prints.

report.py HARNESS_OUTPUT RSRC_SIZES LAUNCHER_EXE HOVER_JSON RESOURCE_SCRIPT SKIN_JSON SUBMENU_JSON
"""

import json
import os
import re
import sys

ARTWORK_TYPES = ("RT_BITMAP", "RT_RCDATA", "RT_ICON", "RT_GROUP_ICON")

# Start-up breakdown: each step adds one piece of the launcher's start-up work
# to the bare window (see bare_window.cpp).
STEPS = [
    ("bare", "bare window (floor)"),
    ("steps", "+ launcher's manifest (DPI awareness, supported systems; no comctl32 v6 dependency)"),
    ("comctl", "+ comctl32 loaded, InitCommonControlsEx"),
    ("shell32", "+ shell32.dll loaded"),
    ("toolbar", "+ tool bar with glyph image lists"),
    ("tips", "+ tool-tip control, 4 tools"),
    ("text", "+ fonts, title and 4 captions, off-screen buffer"),
    ("launcher", "launcher.exe, example menu"),
]
# Not a step: what the same work costs done after the first frame.
LATE = ("late", "what-if: the steps above, comctl32 work after the first frame")

EXITS = [
    ("empty", "empty program (floor)"),
    ("nodestroy", "bare window shown, process ends with the window still there"),
    ("quit", "bare window shown, then destroyed (DestroyWindow), then exit"),
    ("noconfig", "launcher.exe, no start.ini"),
]


def harness_results(path):
    results = {}
    for line in open(path, encoding="utf-8", errors="replace"):
        fields = line.split()
        if not fields or fields[0] != "result":
            continue
        values = dict(f.split("=", 1) for f in fields[2:])
        results[fields[1]] = {k: (float(v) if k not in ("mode",) else v) for k, v in values.items()}
    return results


def round_ratios(path, name, floor, key):
    """Per round, name's figure over the floor's from the same round (the two ran one after the other, so
    a load on the machine hits both alike); the median of those ratios, or None."""
    runs = {}
    for line in open(path, encoding="utf-8", errors="replace"):
        fields = line.split()
        if len(fields) < 3 or fields[0] != "run" or fields[1] not in (name, floor):
            continue
        values = dict(f.split("=", 1) for f in fields[3:])
        runs.setdefault(fields[2], {})[fields[1]] = float(values.get(key, 0))
    ratios = sorted(r[name] / r[floor] for r in runs.values() if r.get(name, 0) > 0 and r.get(floor, 0) > 0)
    if not ratios:
        return None
    middle = len(ratios) // 2
    return ratios[middle] if len(ratios) % 2 else (ratios[middle - 1] + ratios[middle]) / 2


def kb(n):
    return f"{n / 1024:,.0f} KB"


def mb(n):
    return f"{n / (1024 * 1024):.1f} MB"


def ratio(a, b):
    return a / b if b else float("nan")


def verdict(ok):
    return "met" if ok else "**missed**"


def artwork_files(script):
    """The picture files the resource script embeds (icons, bitmaps, data)."""
    folder = os.path.dirname(script)
    names = re.findall(r'^\s*\w+\s+(?:ICON|BITMAP|RCDATA)\s+"([^"]+)"', open(script).read(), re.M)
    return [(n, os.path.getsize(os.path.join(folder, n))) for n in names]


def main(harness_path, rsrc_path, exe_path, hover_path, resource_script, skin_path, submenu_path):
    r = harness_results(harness_path)
    rsrc = dict(line.split() for line in open(rsrc_path))
    rsrc = {k: int(v) for k, v in rsrc.items()}
    hover = {b["name"]: b for b in json.load(open(hover_path))["benchmarks"]}
    exe_size = os.path.getsize(exe_path)
    artwork = sum(rsrc.get(kind, 0) for kind in ARTWORK_TYPES)
    files = artwork_files(resource_script)

    launcher, bare = r.get("launcher", {}), r.get("bare", {})
    noconfig, empty = r.get("noconfig", {}), r.get("empty", {})
    runs = int(launcher.get("ok", 0))
    rows = []

    def row(figure, ours, floor, rat, target, met):
        rows.append(f"| {figure} | {ours} | {floor} | {rat} | {target} | {met} |")

    def spread(x, key="paint_ms", low="min_ms", high="max_ms"):
        return f"{x.get(key, 0):.1f} ms ({x.get(low, 0):.0f}-{x.get(high, 0):.0f})"

    def start_up(figure, key, target, name="launcher", floor="bare", idle=None):
        # The ratio of the medians, and the median of the ratios round by round: the second holds
        # when other work loads the machine for part of the run.
        ours, base = r.get(name, {}), r.get(floor, {})
        if not ours or not base:
            return
        by_round = round_ratios(harness_path, name, floor, key)
        rat = ratio(ours.get(key, 0), base.get(key, 0))
        both = f"{rat:.2f}x" + (f" (by round {by_round:.2f}x)" if by_round else "")
        best = by_round if by_round else rat
        keys = idle or (key, "min_ms", "max_ms")
        row(figure, spread(ours, *keys), spread(base, *keys), both, f"within {target:.2f}x",
            verdict(best <= target))

    idle = ("interactive_ms", "interactive_min_ms", "interactive_max_ms")
    # The pointer in the screen's corner, then resting over a row when the window appears (row 1 has a
    # tip, row 3 none); the floor is the bare window with the pointer at the same place.
    for name, floor, where in (("launcher", "bare", "pointer in the corner"),
                               ("launcher-row", "bare-row", "pointer resting on row 1 (a tip)"),
                               ("launcher-notip", "bare-row", "pointer resting on row 3 (no tip)")):
        start_up(f"start-up to first complete frame, {where}, median of {int(r.get(name, {}).get('ok', 0))} "
                 f"(min-max)", "paint_ms", 1.05, name, floor)
        start_up(f"start-up to interactive (WaitForInputIdle after the first frame), {where}, median (min-max)",
                 "interactive_ms", 1.05, name, floor, idle)
    e_l, e_b = noconfig.get("exit_ms", 0), empty.get("exit_ms", 0)
    row("missing configuration: start to exit, median", f"{e_l:.1f} ms", f"{e_b:.1f} ms (empty program)",
        f"{ratio(e_l, e_b):.2f}x", "-", "-")
    p_l, p_b = launcher.get("peak_ws", 0), bare.get("peak_ws", 0)
    row("peak working set after start-up", mb(p_l), mb(p_b), f"{ratio(p_l, p_b):.2f}x", "within 1.25x",
        verdict(ratio(p_l, p_b) <= 1.25))
    v_l, v_b = launcher.get("private", 0), bare.get("private", 0)
    row("private bytes after start-up", mb(v_l), mb(v_b), f"{ratio(v_l, v_b):.2f}x", "-", "-")
    row("launcher.exe on disk, with the artwork", kb(exe_size), "-", "-", "under 300 KB",
        verdict(exe_size < 300 * 1024))
    row("  of which the artwork (" + " + ".join(k for k in ARTWORK_TYPES if k in rsrc) + ")", kb(artwork),
        "-", "-", "-", "-")
    row("  of which the rest (code, data, manifest, version)", kb(exe_size - artwork), "-", "-", "-", "-")
    row("  .rsrc section (objdump -h)", kb(rsrc.get(".rsrc", 0)), "-", "-", "-", "-")
    try:
        skin = {b["name"]: b for b in json.load(open(skin_path))["benchmarks"]}
        for name, label in (("BM_UnpackBuiltInSkin", "unpacking the built-in artwork (native, part of start-up)"),
                            ("BM_InflateZlib", "  of which inflating its stored rows, zlib (the launcher's)"),
                            ("BM_InflateLibdeflate", "  the same inflate with libdeflate (not for mingw in Debian)")):
            b = skin.get(name)
            if b and "error_message" not in b:
                row(label, f"{b['real_time']:.2f} {b.get('time_unit', 'ms')}", "-", "-", "-", "-")
    except (OSError, ValueError):
        pass
    for name, label, moves in (
            ("BM_BackgroundMove_NothingChanges", "hover: move over the background, nothing changes", 1),
            ("BM_BackgroundMove_NothingChanges_TwoLaunched", "hover: the same, two entries launched", 1),
            ("BM_EnterRowThenBackground_OneRowChanges", "hover: enter a row, then the background (2 moves)", 2),
            ("BM_ModelMove_Background", "hover: a move over the background through the input model", 1)):
        b = hover.get(name)
        if not b:
            continue
        per_move = b["real_time"] / moves
        unit = b.get("time_unit", "ns")
        if "repaints/move" not in b:
            row(label, f"{per_move:.0f} {unit}", "-", "-", "-", "-")
            continue
        repaints = b["repaints/move"]
        target, met = ("0 repaints", verdict(repaints == 0)) if moves == 1 else ("-", "-")
        row(label, f"{per_move:.0f} {unit}/move, {repaints:g} repaints/move", "-", "-", target, met)

    key = hover.get("BM_KeyDown_MovesTheHotRow")
    if key and "rows repainted/press" in key:
        rows_repainted = key["rows repainted/press"]
        row("keys: Down moves the hot row (native)",
            f"{key['real_time']:.0f} {key.get('time_unit', 'ns')}/press, {rows_repainted:g} rows repainted/press",
            "-", "-", "2 rows", verdict(rows_repainted == 2))

    # Opening a menu of ten rows from a row: the logic natively, the frame under Wine.
    try:
        opening = next(b for b in json.load(open(submenu_path))["benchmarks"]
                       if b["name"] == "BM_OpenTenRowMenuThenBack")
        if "error_message" not in opening:
            scale = {"ns": 1e-3, "us": 1, "ms": 1e3}.get(opening.get("time_unit", "ns"), 1e-3)
            per_opening = opening["real_time"] / opening.get("openings", 2) * scale
            row("menus: open a ten-row menu from a row, activation to the model of the frame (native)",
                f"{per_opening:.1f} \u00b5s/opening, {opening.get('control changes/opening', 0):g} control changes",
                "-", "-", "-", "-")
    except (OSError, ValueError, StopIteration):
        pass
    # Under Wine, from the input to the frame on the screen; the floor is the frame of a hover (one row
    # repainted), the least any input costs.
    switch = r.get("submenu", {})
    if switch.get("ok"):
        hover_ms = switch.get("hover_ms", 0)
        floor = f"{hover_ms:.1f} ms (a hover's frame)"
        for key, label in (("open_ms", f"menus: click on the row to the frame showing the ten-row menu (Wine), "
                                       f"median of {int(switch['ok'])} runs"),
                           ("back_ms", "menus: click on Retour to the frame of the first menu (Wine)")):
            ms = switch.get(key, 0)
            row(label, f"{ms:.1f} ms", floor, f"{ratio(ms, hover_ms):.1f}x", "-", "-")

    print("| Figure | launcher | floor | ratio | target | |")
    print("| --- | --- | --- | --- | --- | --- |")
    print("\n".join(rows))
    print()
    print("Artwork files embedded by " + os.path.basename(resource_script) + ": " +
          ", ".join(f"{n} ({kb(size)})" for n, size in files) + ".")
    print()
    print("Start-up breakdown (median ms from process start; each step adds to the one above):")
    print()
    print("| Program | window visible | first frame | interactive | fastest run | step | peak working set |")
    print("| --- | --- | --- | --- | --- | --- | --- |")
    previous = None
    for key, label in STEPS:
        x = r.get(key)
        if not x:
            continue
        step = f"{x['paint_ms'] - previous:+.1f} ms" if previous is not None else "-"
        print(f"| {label} | {x['window_ms']:.1f} | {x['paint_ms']:.1f} | {x.get('interactive_ms', 0):.1f} | "
              f"{x['min_ms']:.1f} | {step} | {mb(x['peak_ws'])} |")
        previous = x["paint_ms"]
    x = r.get(LATE[0])
    if x:
        print(f"| {LATE[1]} | {x['window_ms']:.1f} | {x['paint_ms']:.1f} | {x.get('interactive_ms', 0):.1f} | "
              f"{x['min_ms']:.1f} | - | {mb(x['peak_ws'])} |")
    print()
    print("Missing-configuration path (median ms from process start to exit):")
    print()
    print("| Program | start to exit |")
    print("| --- | --- |")
    for key, label in EXITS:
        if key in r:
            print(f"| {label} | {r[key]['exit_ms']:.1f} |")


if __name__ == "__main__":
    main(*sys.argv[1:8])
