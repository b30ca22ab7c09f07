"""Limnery edits the demo's appended-portrait archive: a face imported from an SXF file is appended, one face's
small-left picture is flipped and its frame dragged into the far corner (only those two entries change), a
merged archive's faces are added and the whole is saved packed, every face still exporting as before. Then the
historical archives in the panel: one face's large picture flipped, and "保存所有" stores only the large one."""

import json
import os
import struct

import e2e
from limnery_app import LARGE, Limnery, SMALL_LEFT, SMALL_RIGHT, TAB_LARGE, TAB_SMALL

CLOSE_APPENDED_FIRST = "追加头像文件还开着：请先关闭它，再切换到史实头像。"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def entries(path):
    """The container's entries: (record without its offset, stored bytes)."""
    data = read(path)
    count = struct.unpack_from("<i", data, 12)[0]
    out = []
    for i in range(count):
        at = 276 + 24 * i
        width, height, size, stor, offset = struct.unpack_from("<5I", data, at)
        tags = data[at + 20:at + 24]
        out.append(((width, height, size, stor, tags), data[offset:offset + stor]))
    return out


def grp_list(path):
    return json.loads(e2e.s10("grp", "list", path).stdout)


def export_faces(archive, numbers, folder):
    """Each face as an SXF file's bytes, by number."""
    os.makedirs(folder, exist_ok=True)
    out = {}
    for number in numbers:
        target = os.path.join(folder, f"{number}.SXF")
        e2e.s10("sxf", "export", archive, number, target)
        out[number] = read(target)
    return out


def main():
    demo = e2e.make_demo(e2e.scratch_dir("appended-demo"))
    archive = os.path.join(demo, "GRP", "GrpAFace.s10")
    exchange = os.path.join(demo, "exchange")
    work = e2e.scratch_dir("appended-work")
    with e2e.Driver() as drv:
        app = Limnery(drv, demo, "appended")
        e2e.expect_equal(app.caption(), Limnery.start_caption, "caption at start")
        app.open(archive)
        e2e.expect_equal(app.cell_label(24), "2023", "the last face's number")
        e2e.expect(app.cell_enabled(25) and app.cell_label(25) == "", "cell 25 is the append position")
        e2e.expect(not app.cell_enabled(26), "cell 26 is unused")

        # A face from the demo SXF file, appended.
        app.select_cell(25)
        app.import_sxf(os.path.join(exchange, "Face.SXF"))
        e2e.expect(app.apply_enabled(), "the import made the face pending")
        app.apply()
        app.store()
        app.idle()
        e2e.expect_equal(grp_list(archive)["FaceCount"], 25, "faces after the append")
        e2e.expect_equal(export_faces(archive, [2024], os.path.join(work, "appended"))[2024],
                         read(os.path.join(exchange, "Face.SXF")), "face 2024 exported")

        # Face 2003: flip its small-left picture from the popup, drag the frame past the far corner.
        before = entries(archive)
        app.select_cell(4)
        app.open_popup("EImage3")
        drv.wait_window(cls="#32768", pid=app.pid)
        e2e.screenshot("limnery-image-popup")
        drv.call("popup_menu", hwnd=app.main["hwnd"], path=["水平翻转(&H)"])
        app.drag_frame([(120, 120), (200, 200), (400, 400)])
        app.screenshot("limnery-small-tab")
        app.apply()
        app.store()
        app.idle()
        after = entries(archive)
        changed = [i for i in range(len(after)) if after[i] != before[i]]
        e2e.expect_equal(changed, [15, 17], "entries changed by the flip and the frame")
        e2e.expect_equal(tuple(after[15][0][4][2:]), (79, 59), "the frame in entry 15")

        # Merge the demo's extra faces, save as a new file packed: every face exports as before.
        app.menu(app.menu_merge, expect_dialog=True)
        app.answer_file_dialog(os.path.join(exchange, "MoreFaces.s10"))
        app.idle()
        plain = os.path.join(work, "merged.s10")
        app.save_as(plain)
        faces = grp_list(plain)["FaceCount"]
        e2e.expect_equal(faces, 28, "faces after the merge")
        numbers = list(range(2000, 2000 + faces))
        expected = export_faces(plain, numbers, os.path.join(work, "plain"))
        app.menu(app.menu_save_packed)
        packed = os.path.join(work, "packed.s10")
        app.save_as(packed)
        e2e.expect(os.path.getsize(packed) < os.path.getsize(plain), "the packed file is smaller")
        listing = grp_list(packed)
        for entry in listing["Entries"]:
            if entry["Index"] % 5 == 1:
                e2e.expect(not entry["Packed"], f"small image entry {entry['Index']} is packed")
        e2e.expect_equal(export_faces(packed, numbers, os.path.join(work, "packed")), expected,
                         "every face of the packed file")

        app.tab(TAB_LARGE)
        app.scroll_to(1)
        app.select_cell(2)
        app.screenshot("limnery-large-tab")
        info = app.scroll_info()
        e2e.expect_equal((info["max"], info["position"]), (14, 1), "the large tab's scroll bar")
        app.tab(TAB_SMALL)
        app.menu(app.menu_save_packed)  # off again: the historical archives keep their entries as stored

        # Historical mode: refused while the appended archive is open; then the three archives in the panel,
        # one face's large picture flipped (its small-left and small-right copied so the face is whole).
        app.menu(app.menu_historical, expect_dialog=True)
        app.expect_message(CLOSE_APPENDED_FIRST)
        app.menu(app.menu_close_file)
        app.menu(app.menu_historical, expect_dialog=None)  # the panel appears beside the window
        e2e.wait_until(lambda: drv.info(app.panel())["visible"], "the panel did not appear")
        grp = os.path.join(demo, "GRP")
        names = {"L": "GrpFaceL.s10", "S": "GrpFaceS.s10", "T": "GrpFaceT.s10"}
        originals = {row: read(os.path.join(grp, name)) for row, name in names.items()}
        for row, name in names.items():
            app.panel_open(row, os.path.join(grp, name))
        app.select_cell(3)
        app.image_popup(LARGE, "水平翻转(&H)")
        app.image_popup(SMALL_LEFT, "复制小头像(&O)")
        app.image_popup(SMALL_RIGHT, "复制小头像(&O)")
        app.apply()
        e2e.expect(app.pending_message() is None, f"Apply said {app.pending_message()}")
        e2e.screenshot("limnery-panel")
        app.panel_button("btnSaveAll")
        app.idle()
        e2e.expect(read(os.path.join(grp, names["L"])) != originals["L"], "the large archive was stored")
        for row in ("S", "T"):
            e2e.expect_equal(read(os.path.join(grp, names[row])) == originals[row], True,
                             f"the unchanged {names[row]} kept its bytes")
        listing = grp_list(os.path.join(grp, names["L"]))
        e2e.expect_equal(listing["FaceCount"], 1541, "historical large faces after the store")

        app.about(screenshot="limnery-about")
        app.close()


e2e.run(main)
