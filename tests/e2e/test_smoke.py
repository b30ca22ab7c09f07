"""Every program starts under Wine, shows its main window with its caption, and closes cleanly."""

import e2e
from quillmere_app import Quillmere

# program, main window class, caption
PROGRAMS = [
    ("rosterkin", "TForm_Main", "Rosterkin V1.6 三国志X新武将修改器"),
    ("bellwort", "TEditSaveFile", "BellwortV1.2.6"),
    ("limnery", "TfrmMain", "Limnery - [未命名.s10]"),
    ("tessaline", "TESSALINE", "Tessaline1.13全球版"),
    ("tidewatch", "CMainFrame", "Tidewatch v1.05(Build 1213) - Vellumry"),
]


def main():
    demo = e2e.make_demo(e2e.scratch_dir("smoke-demo"))
    with e2e.Driver() as drv:
        q = Quillmere(drv, demo, "smoke")
        e2e.expect_equal(q.caption(), "Quillmere V0.9.8f 三国志X存档修改器", "Quillmere's caption")
        e2e.screenshot("smoke-quillmere", drv.info(q.main))
        q.close()
        for name, cls, caption in PROGRAMS:
            with e2e.start(e2e.program(name)) as app:
                win = drv.wait_window(cls=cls, exe=app.exe_name, timeout=20000)
                e2e.expect_equal(win["text"], caption, f"{name}'s caption")
                e2e.screenshot(f"smoke-{name}", win)
                result = drv.close(win)
                e2e.expect(result.get("exited"), f"{name} did not exit")
                e2e.expect_equal(result.get("exit_code"), 0, f"{name}'s exit code")


e2e.run(main)
