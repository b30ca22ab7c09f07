#!/usr/bin/env python3
"""The main job without a display, for any of the six programs: the program on the demo game folder in a virtual
display, showing what its app class's showcase() opens (Quillmere: the demo save on the officer page), and a
screenshot once every window has finished painting.

    show_program.py PROGRAM DEMO_DIR SCREENSHOT.png
    show_program.py --settings PROGRAM DEMO_DIR FOLDER   writes the program's settings file for DEMO_DIR into
                                                         FOLDER (for running it by hand) and prints its name

Needs the environment of the end-to-end tests (VELLUMRY_WIN64_DIR, VELLUMRY_S10, VELLUMRY_E2E_OUT, PYTHONPATH
with tests/e2e) and, for the screenshot, a session made by tests/e2e/session.py setup.
"""

import importlib
import inspect
import os
import shutil
import sys

import e2e
from apps import ProgramUnderTest


def program_class(program):
    module = importlib.import_module(f"{program}_app")
    for _, cls in inspect.getmembers(module, inspect.isclass):
        if issubclass(cls, ProgramUnderTest) and cls is not ProgramUnderTest and cls.name == program:
            return cls
    sys.exit(f"no app class for {program} in tests/e2e/{program}_app.py")


def write_settings(program, demo, folder):
    cls = program_class(program)
    if not cls.settings_file:
        return
    contents = cls.settings(cls, demo)
    if contents is None:
        return
    with open(os.path.join(folder, cls.settings_file), "w", encoding="ascii", newline="") as f:
        f.write(contents)
    print(cls.settings_file)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--settings":
        write_settings(sys.argv[2], os.path.abspath(sys.argv[3]), sys.argv[4])
        return
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, demo, shot = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    cls = program_class(program)

    def show():
        with e2e.Driver() as drv:
            app = cls(drv, demo, "main-job")
            if hasattr(app, "showcase"):
                app.showcase()
            shutil.copy(app.screenshot("main-job-" + program), shot)
            app.close()

    e2e.run(show, "show_" + program)


if __name__ == "__main__":
    main()
