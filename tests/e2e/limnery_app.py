"""Limnery under Wine: it keeps no settings file."""

from apps import ProgramUnderTest


class Limnery(ProgramUnderTest):
    name = "limnery"
    exe = "Limnery.exe"
    main_class = "TfrmMain"
    start_caption = "Limnery - [未命名.s10]"
