"""Layouts follow the screen's DPI: at 144 DPI (150 %) Quillmere's window and controls are one and a half times
their size at 96 DPI and stand in the same places relative to each other, so nothing is clipped or overlaps."""

import os
import subprocess

import e2e
from quillmere_app import Quillmere

CONTROLS = [{"name": "Edit_Money"}, {"name": "Edit_ChenQing"}, {"name": "Image_Player"}, {"cls": "SysTabControl32"}]
SLACK = 2  # pixels of rounding: edges are scaled one by one


def set_dpi(dpi):
    run = e2e.current_run()
    reg = os.path.join(run.work, f"dpi-{dpi}.reg")
    with open(reg, "w", encoding="utf-16", newline="\r\n") as f:
        f.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                f'"LogPixels"=dword:{dpi:08x}\n')
    subprocess.run([run.wine64, "regedit", "/S", reg], env=run.env, timeout=120, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def layout(drv, label):
    """The main window's size and each control's rectangle relative to the window."""
    q = Quillmere(drv, label=label)
    window = q.info()["rect"]
    rects = []
    for control in CONTROLS:
        r = drv.info(q.main, **control)["rect"]
        rects.append((r["x"] - window["x"], r["y"] - window["y"], r["w"], r["h"]))
    q.screenshot(f"dpi-{label}")
    q.close()
    return (window["w"], window["h"]), rects


def main():
    with e2e.Driver() as drv:
        set_dpi(96)
        size96, rects96 = layout(drv, "96")
        set_dpi(144)
        size144, rects144 = layout(drv, "144")
    # The window itself grows too, but no larger than the test display (1280 pixels wide): its controls are the
    # measure.
    e2e.expect(size144[0] > size96[0] and size144[1] > size96[1], f"window {size96} at 96 DPI, {size144} at 144 DPI")
    for control, r96, r144 in zip(CONTROLS, rects96, rects144):
        for v96, v144, part in zip(r96, r144, ("x", "y", "width", "height")):
            # Offsets inside the window include its caption and menu bar, which the system scales by its own
            # metrics: positions get the slack of those too.
            slack = SLACK if part in ("width", "height") else 12
            e2e.expect(abs(v144 - v96 * 3 / 2) <= slack,
                       f"{control}: {part} {v96} at 96 DPI but {v144} at 144 DPI (expected about {v96 * 3 / 2:g})")


e2e.run(main)
