"""Edit boxes keep their standard keys although the menu binds Ctrl+X to 退出(&X): with the focus in a number box,
Ctrl+A selects all, Ctrl+X cuts, Ctrl+V pastes and Ctrl+Z undoes, and the window stays open; the other
shortcuts still work from the box, and Ctrl+X elsewhere still closes the program."""

import time

import e2e
from quillmere_app import Quillmere

BOX = "Edit_Money"  # a number box on the player page, the page shown at start


def main():
    with e2e.Driver() as drv:
        q = Quillmere(drv, label="edit-keys")

        def text():
            return drv.get_text(q.main, name=BOX)

        def still_open(after):
            e2e.expect(q.app.running() and drv.info(q.main)["visible"], f"Quillmere closed after {after}")

        drv.set_text(q.main, "12345", name=BOX)

        # Ctrl+A, then typing: the typed text replaces all of the old.
        drv.key(q.main, "a", ctrl=True, name=BOX)
        drv.type(q.main, "777", append=True, name=BOX)
        drv.wait_text(q.main, "777", name=BOX)

        # Ctrl+Z: the typing is undone.
        drv.key(q.main, "z", ctrl=True, name=BOX)
        drv.wait_text(q.main, "12345", name=BOX)
        still_open("Ctrl+Z")

        # Ctrl+X cuts the selection and the program stays; Ctrl+V brings the cut text back.
        drv.key(q.main, "a", ctrl=True, name=BOX)
        drv.key(q.main, "x", ctrl=True, name=BOX)
        drv.wait_text(q.main, "", name=BOX)
        time.sleep(0.5)  # time for a close that should not come
        still_open("Ctrl+X in an edit box")
        drv.key(q.main, "v", ctrl=True, name=BOX)
        drv.key(q.main, "v", ctrl=True, name=BOX)
        drv.wait_text(q.main, "1234512345", name=BOX)

        # Ctrl+C copies: pasted over the selection it was copied from, the text stays (the clipboard still held
        # "12345" from the cut).
        drv.key(q.main, "a", ctrl=True, name=BOX)
        drv.key(q.main, "c", ctrl=True, name=BOX)
        drv.key(q.main, "v", ctrl=True, name=BOX)
        drv.wait_text(q.main, "1234512345", name=BOX)

        # The other shortcuts still work with the focus in the box: Ctrl+H shows the about box.
        drv.key(q.main, "h", ctrl=True, name=BOX)
        about = drv.wait_window(cls=q.about_class, pid=q.pid)
        drv.key(about, "escape")
        drv.wait_gone(about)
        e2e.expect_equal(text(), "1234512345", "the box after Ctrl+H")

        # Outside an edit box Ctrl+X is 退出(&X) again.
        drv.key(q.main, "x", ctrl=True, cls="SysTabControl32")
        e2e.expect_equal(q.app.wait_exit(timeout=15), 0, "exit code after Ctrl+X on the tabs")


e2e.run(main)
