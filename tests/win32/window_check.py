#!/usr/bin/env python3
"""Checks what WindowProbe wrote about Vantrel's window against the design.
Usage: window_check.py layout <probe file> <dpi>
       window_check.py centre <probe file>
       window_check.py resized <probe file>  (96 dpi, larger than designed)
Prints one line per check; exit status 1 if any failed."""
import os
import shlex
import sys

TITLE = os.environ["VANTREL_WINDOW_TITLE"]  # set by wine-rig.sh


def design():
    """The window as designed (window_controls.txt, which FormWindowTest.cpp
    compiles in): {dpi: (width, height)} of the client area, and {dpi: [(class,
    left, top, width, height, tab stop, text)]} of the windowed controls."""
    client, controls = {}, {}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_controls.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            row = shlex.split(line, comments=True)
            if row and row[0] == "client":
                client[int(row[1])] = (int(row[2]), int(row[3]))
            elif row and row[0] == "control":
                controls.setdefault(int(row[1]), []).append(
                    (row[2], *map(int, row[3:7]), row[7] == "1", row[8]))
    return client, controls


CLIENT, CONTROLS = design()

failures = 0


def check(what, got, expected):
    global failures
    if got == expected:
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAIL: {what}: expected {expected!r}, got {got!r}")


def read(path):
    facts, children = {}, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, rest = line.rstrip("\n").partition(" ")
            if key == "child":
                parts = rest.split(" ", 5)
                tabstop = parts[5].startswith("tabstop")
                text = parts[5][len("tabstop "):] if tabstop else parts[5]
                children.append((parts[0], *map(int, parts[1:5]), tabstop, text.strip('"')))
            else:
                facts[key] = rest
    return facts, children


def ints(text):
    return tuple(int(v) for v in text.split())


def layout(path, dpi):
    facts, children = read(path)
    check("one window titled " + TITLE, facts.get("windows"), "1")
    check("client size", ints(facts.get("client", "0 0")), CLIENT[dpi])
    check("density", facts.get("dpi"), str(dpi))
    check("title bar: close box only, sizeable frame", facts.get("style"),
          "caption=1 sysmenu=1 thickframe=1 minimizebox=0 maximizebox=0")
    check("own taskbar button (no owner window)", facts.get("taskbar"), "owner=0 appwindow=1")
    check("nine windowed controls at their places", sorted(children), sorted(CONTROLS[dpi]))


def centre(path):
    facts, _ = read(path)
    wl, wt, wr, wb = ints(facts["work"])
    l, t, r, b = ints(facts["window"])
    # Integer halves: one pixel either way.
    check("centred across", abs((l - wl) - (wr - r)) <= 1, True)
    check("centred down", abs((t - wt) - (wb - b)) <= 1, True)


def resized(path):
    # The main panel fills the client area inside the frame, the bottom strip
    # (Panel1, and Panel2 filling it right of the logo) follows the lower
    # edge across the whole width; the buttons keep their places.
    facts, children = read(path)
    width, height = ints(facts.get("client", "0 0"))
    check("client larger than designed", width > CLIENT[96][0] and height > CLIENT[96][1], True)
    expected = [("Vantrel.Control", 1, 1, width - 2, height - 2, False, "")]
    expected += [c for c in CONTROLS[96] if c[0] == "Button"]
    expected += [("Vantrel.Control", 2, height - 78, width - 4, 76, False, ""),
                 ("Vantrel.Control", 69, height - 78, width - 71, 76, False, "")]
    check("strip at the lower edge, buttons in place", sorted(children), sorted(expected))


if sys.argv[1] == "layout":
    layout(sys.argv[2], int(sys.argv[3]))
elif sys.argv[1] == "centre":
    centre(sys.argv[2])
elif sys.argv[1] == "resized":
    resized(sys.argv[2])
sys.exit(1 if failures else 0)
