#!/usr/bin/env python3
"""Checks what WindowProbe wrote about Vantrel's window against the design.
Usage: window_check.py layout <probe file> <dpi>
       window_check.py centre <probe file>
       window_check.py resized <probe file>  (96 dpi, larger than designed)
Prints one line per check; exit status 1 if any failed."""
import os
import sys

# Windowed control: (class, left, top, width, height, tab stop, text) in the
# form's client area, at 96 and 144 dpi. Shapes, labels and the logo have no
# window: their parent draws them (window_test.sh checks their pixels).
TITLE = os.environ["VANTREL_WINDOW_TITLE"]  # set by wine-rig.sh
CONTROLS = {
    96: [
        ("Vantrel.Control", 1, 1, 474, 268, False, ""),      # Panel3
        ("Button", 17, 17, 217, 49, True, "800 x 600"),
        ("Button", 240, 17, 217, 49, True, "1024 x 768"),
        ("Button", 17, 72, 217, 49, True, "1280 x 720"),
        ("Button", 240, 72, 217, 49, True, "1280 x 1024"),
        ("Button", 17, 127, 217, 49, True, "1920 x 1080"),
        ("Button", 240, 127, 217, 49, True, "2560 x 1440"),
        ("Vantrel.Control", 2, 192, 472, 76, False, ""),     # Panel1
        ("Vantrel.Control", 69, 192, 405, 76, False, ""),    # Panel2
    ],
    144: [
        ("Vantrel.Control", 2, 2, 710, 401, False, ""),
        ("Button", 26, 26, 326, 74, True, "800 x 600"),
        ("Button", 361, 26, 326, 74, True, "1024 x 768"),
        ("Button", 26, 109, 326, 74, True, "1280 x 720"),
        ("Button", 361, 109, 326, 74, True, "1280 x 1024"),
        ("Button", 26, 191, 326, 74, True, "1920 x 1080"),
        ("Button", 361, 191, 326, 74, True, "2560 x 1440"),
        ("Vantrel.Control", 3, 288, 708, 114, False, ""),
        ("Vantrel.Control", 104, 288, 607, 114, False, ""),
    ],
}
CLIENT = {96: (476, 270), 144: (714, 405)}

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
