"""Every program starts under Wine from its own folder with its settings, shows its main window with its
caption, opens and closes its about box where it has one, and ends cleanly through its exit command (or,
without one, by closing its window)."""

import e2e
from bellwort_app import Bellwort
from limnery_app import Limnery
from quillmere_app import Quillmere
from rosterkin_app import Rosterkin
from tessaline_app import Tessaline
from tidewatch_app import Tidewatch


def main():
    demo = e2e.make_demo(e2e.scratch_dir("smoke-demo"))
    with e2e.Driver() as drv:
        for program in (Quillmere, Rosterkin, Bellwort, Limnery, Tessaline, Tidewatch):
            app = program(drv, demo, "smoke-" + program.name)
            e2e.expect_equal(app.caption(), program.start_caption, f"{program.name}'s caption")
            app.screenshot("smoke-" + program.name)
            if program.menu_about:
                app.about(screenshot=f"smoke-{program.name}-about")
            app.close(via_menu=program.menu_exit is not None)


e2e.run(main)
