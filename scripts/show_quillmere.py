#!/usr/bin/env python3
"""The main job without a display: Quillmere on the demo game folder in a virtual display, the demo save
opened on the officer page, and a screenshot once every window has finished painting.

    show_quillmere.py DEMO_DIR SCREENSHOT.png

Needs the environment of the end-to-end tests (VELLUMRY_WIN64_DIR, VELLUMRY_S10, VELLUMRY_E2E_OUT, PYTHONPATH
with tests/e2e) and a session made by tests/e2e/session.py setup.
"""

import os
import shutil
import sys

import e2e
from quillmere_app import Quillmere


def main():
    demo, shot = sys.argv[1], sys.argv[2]
    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "main-job")
        q.open(os.path.join(demo, "Save001.s10"))
        q.page(2)
        shutil.copy(q.screenshot("main-job"), shot)
        q.close()


e2e.run(main, "show_quillmere")
